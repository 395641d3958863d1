#pragma once
// The pages of the "Extras" list: one page of cards is up at a time, the arrows turn the pages and
// hide at the first and last, and a label shows the page's group and number. The pages are the
// children of `pages`, in order; the scene generator lays the cards out (one line of data per card).
#include <string>

#include "platform/core.hpp"
#include "platform/gui.hpp"

namespace kl {

class ExtrasPages : public Component {
 public:
  static constexpr const char* kTypeName = "ExtrasPages";
  static void reflect(TypeBuilder<ExtrasPages>& t);

  Ref<SceneObject> pages;               // holds the pages
  Ref<SceneObject> previous, next;      // the arrow buttons
  Ref<PanelText> counter;               // "2 / 4"
  int page = 0;                         // the page that is up

  void PreviousPage();
  void NextPage();
  // Starts a fight scene as the hero store does: a fresh match (round, wins and losses 0) at the
  // usual strike pace.
  void OpenFight(std::string scene);

  int page_count() const;
  void on_start() override;

 private:
  void show(int wanted);
};

}  // namespace kl
