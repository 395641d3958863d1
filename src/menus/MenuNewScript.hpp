#pragma once
// The panel-based main menu and hero store: a menu panel and a garage showing one hero at a time
// with arrows, three stat bars, and a select button (owned) or a price, a lock and a buy button.
// Heroes 2 to 5 cost coins ("CashDB"); playing loads the hero's ladder in the background after a
// 3 s loading panel. The music and sound switches use "True" for on.
#include <memory>

#include "platform/audio.hpp"
#include "platform/core.hpp"
#include "platform/gui.hpp"

namespace kl {

class MenuNewScript : public Component {
 public:
  static constexpr const char* kTypeName = "MenuNewScript";
  static void reflect(TypeBuilder<MenuNewScript>& t);

  // One hero of the store: price 0 is always owned.
  struct StoreHero {
    int price;
    const char* price_label;
    float power, handling, braking;
  };
  static const StoreHero& store_hero(int n);

  // Fields in declaration order.
  Ref<SceneObject> MenuPanel;
  Ref<SceneObject> GaragePanel, CharacterSelectionPanel;
  Ref<SceneObject> LoadingPanel;
  int counter = 1;
  int LevelCounter = 1;
  Ref<SceneObject> Bike1, Bike2, Bike3, Bike4, Bike5;
  AssetRef<AudioClip> btn_click;
  Ref<SceneObject> BikeRightBtn, BikeLeftBtn;
  Ref<SceneObject> PriceText;
  Ref<PanelText> PriceTexttt;
  Ref<SceneObject> BikeSelectBtn, BikeBuyBtn;
  Ref<PanelImage> PowerScrollBar, HandlingScrollBar, BrakingScrollBar;
  Ref<PanelText> CashText;
  Ref<SceneObject> NotEnoughCash;
  Ref<SceneObject> LockImg;
  Ref<SceneObject> SondOffBtn, SondONBtn;
  Ref<SceneObject> MUSICOffBtn, MUSICONBtn;
  Ref<SceneObject> BackgroundMusic;

  // The garage refresh for hero `counter`.
  void BikeIns();
  void PlayClick_Click();
  void Play_BackClick_Click();
  void RightClick_Btn();
  void LeftClick_Btn();
  void BikeBuyBtn_Click();
  void PlayNowClick_Btn();
  Routine LoadNewScene();
  void SoundBtn_Click();
  void MusicBtn_Click();

  // The background load started by LoadNewScene (null before it starts): its progress, 0 to 1.
  const std::shared_ptr<const BackgroundLoad>& background_load() const { return load_; }

  void on_start() override;
  void on_update() override;

 private:
  bool owned(int n) const;
  void show_cash();
  void click_sound();
  void refresh_switches();
  std::shared_ptr<const BackgroundLoad> load_;
};

}  // namespace kl
