/*
 * Hands the game's component classes to the engine's registry, one call per class, in three
 * groups: fight, start-up and menus, and the move showcase. A new component needs its header
 * included above and a line in the matching group.
 */
#include "game/GameComponents.hpp"

#include "fight/AI_Bot.hpp"
#include "fight/Announcement.hpp"
#include "fight/ArenaAmbience.hpp"
#include "fight/BotCostume.hpp"
#include "fight/EffectLifetime.hpp"
#include "fight/FightDebugView.hpp"
#include "fight/Fix_XYZ.hpp"
#include "fight/IgnoreCollision.hpp"
#include "fight/OlderLadderUnlock.hpp"
#include "fight/PlayerRelativeControl.hpp"
#include "fight/PlayerRelativeControlMy.hpp"
#include "fight/PowerBar.hpp"
#include "fight/SmoothFollow.hpp"
#include "fight/SpecialMeterLink.hpp"
#include "fight/practicePlayer.hpp"
#include "menus/BackgroundSound.hpp"
#include "menus/Background_fx.hpp"
#include "menus/ExtrasMenu.hpp"
#include "menus/ExtrasPages.hpp"
#include "menus/ExtrasWayBack.hpp"
#include "menus/GUIDE.hpp"
#include "menus/GUI_Main.hpp"
#include "menus/GUI_MainMy.hpp"
#include "menus/GUI_MainScript.hpp"
#include "menus/LoadingProgress.hpp"
#include "menus/MainGUI.hpp"
#include "menus/MenuNewScript.hpp"
#include "menus/MusicSwitchGate.hpp"
#include "menus/NotEnoughCoinsScripttt.hpp"
#include "menus/PrivacyPolicy.hpp"
#include "menus/ScrollBar.hpp"
#include "menus/Splash.hpp"
#include "menus/StoreHeroName.hpp"
#include "menus/Turntable.hpp"
#include "platform/core.hpp"
#include "showcase/AnimatedGif1.hpp"
#include "showcase/ClicktoPlay.hpp"
#include "showcase/CustomCharacter.hpp"
#include "showcase/HandCollision.hpp"
#include "showcase/Joystick2dTouch.hpp"
#include "showcase/Joystick2dTouchTest.hpp"
#include "showcase/MainFlow.hpp"
#include "showcase/MyButtons.hpp"
#include "showcase/PlayerControlScript.hpp"
#include "showcase/RotateObject.hpp"
#include "showcase/ScrollViewButtons.hpp"
#include "showcase/ScrollViewButtonsScript.hpp"
#include "showcase/SpriteTexture1.hpp"
#include "showcase/cameraCapture.hpp"

namespace kl {

// Only the type is passed, with no name or field list. The components here carry both themselves,
// as `kTypeName` and a static `reflect`, so renaming a class does not change its registered text
// but editing `kTypeName` does.
void register_game_components(ComponentRegistry& registry) {
  registry.add<PowerBar>();
  registry.add<PlayerRelativeControl>();
  registry.add<PlayerRelativeControlMy>();
  registry.add<BotCostume>();
  registry.add<OlderLadderUnlock>();
  registry.add<AI_Bot>();
  registry.add<Announcement>();
  registry.add<SmoothFollow>();
  registry.add<Fix_XYZ>();
  // Reads the meter in PowerBar and passes it on to an animator as a bool, so it works between two
  // other components and draws nothing itself.
  registry.add<SpecialMeterLink>();
  registry.add<IgnoreCollision>();
  registry.add<EffectLifetime>();
  registry.add<FightDebugView>();
  registry.add<ArenaAmbience>();
  // Its reference fields point at two other entries of this list: PowerBar directly, and GUIDE
  // through the base class TutorialProgress.
  registry.add<practicePlayer>();
  // Start-up and menus.
  registry.add<Splash>();
  registry.add<PrivacyPolicy>();
  registry.add<GUI_MainScript>();
  registry.add<MenuNewScript>();
  registry.add<NotEnoughCoinsScripttt>();
  registry.add<LoadingProgress>();
  registry.add<Turntable>();
  registry.add<StoreHeroName>();
  registry.add<ExtrasMenu>();
  registry.add<ExtrasWayBack>();
  registry.add<ExtrasPages>();
  registry.add<MainGUI>();
  registry.add<GUI_Main>();
  registry.add<GUI_MainMy>();
  registry.add<MusicSwitchGate>();
  // TutorialProgress has no line of its own: it bears the type name "GUIDE", so a field that
  // refers to the base names this entry.
  registry.add<GUIDE>();
  registry.add<ScrollBar>();
  registry.add<Background_fx>();
  // Despite its name it plays nothing: it switches an object on or off by the stored music
  // setting.
  registry.add<BackgroundSound>();
  // The move showcase.
  registry.add<ScrollViewButtons>();
  registry.add<ScrollViewButtonsScript>();
  registry.add<MyButtons>();
  registry.add<ClicktoPlay>();
  registry.add<CustomCharacter>();
  registry.add<Joystick2dTouchTest>();
  registry.add<Joystick2dTouch>();
  registry.add<HandCollision>();
  registry.add<PlayerControlScript>();
  registry.add<AnimatedGif1>();
  registry.add<SpriteTexture1>();
  registry.add<RotateObject>();
  registry.add<cameraCapture>();
  registry.add<MainFlow>();
}

}  // namespace kl
