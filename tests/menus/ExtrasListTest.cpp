// The Extras list of the hero store: its pages, arrows and counter, and every card reaching its scene.
#include <gtest/gtest.h>

#include "menus/ExtrasPages.hpp"
#include "menus/MenuTestSupport.hpp"
#include "platform/core/SceneObject.hpp"

namespace kl::test {
namespace {

constexpr const char* kPanel = "Canvas/ExtrasPanel/";

class ExtrasList : public ::testing::Test {
 protected:
  void SetUp() override { open(m); }
  static void open(MenuScenes& s) {
    s.prefs().set_int("PolicyCheckDB", 1);
    s.start("Main");
    s.frames(1);
    s.tap("ShowExtras");
  }
  ExtrasPages& pages() { return m.component<ExtrasPages>("Extras"); }
  std::string counter() { return m.component<PanelText>(std::string(kPanel) + "PageCounter").text; }
  // Names of the cards (the children with a button) on the page that is up.
  std::vector<std::string> cards_up() {
    std::vector<std::string> out;
    for (SceneObject* page : m.find(std::string(kPanel) + "Pages")->children())
      if (page->active_self())
        for (SceneObject* c : page->children())
          if (c->get_component<PanelButton>()) out.push_back(c->name());
    return out;
  }
  MenuScenes m;
};

TEST_F(ExtrasList, ArrowsTurnThePagesAndHideAtTheEnds) {
  const int count = pages().page_count();
  ASSERT_GE(count, 2);
  EXPECT_FALSE(m.shown(std::string(kPanel) + "PreviousPage"));
  EXPECT_TRUE(m.shown(std::string(kPanel) + "NextPage"));
  EXPECT_EQ(counter(), "1 / " + std::to_string(count));
  for (int i = 1; i < count; ++i) m.tap("NextPage");
  EXPECT_EQ(pages().page, count - 1);
  EXPECT_EQ(counter(), std::to_string(count) + " / " + std::to_string(count));
  EXPECT_FALSE(m.shown(std::string(kPanel) + "NextPage"));
  EXPECT_TRUE(m.shown(std::string(kPanel) + "PreviousPage"));
  pages().NextPage();  // past the end: stays on the last page
  EXPECT_EQ(pages().page, count - 1);
  m.tap("PreviousPage");
  EXPECT_EQ(pages().page, count - 2);
  // Exactly one page is up at any time, and it holds one to three cards.
  int up = 0;
  for (SceneObject* page : m.find(std::string(kPanel) + "Pages")->children()) up += page->active_self();
  EXPECT_EQ(up, 1);
  EXPECT_GE(cards_up().size(), 1u);
  EXPECT_LE(cards_up().size(), 3u);
}

TEST_F(ExtrasList, EveryCardOnEveryPageOpensASceneOfTheCatalogue) {
  std::vector<std::pair<int, std::string>> cards;
  for (int page = 0; page < pages().page_count(); ++page) {
    for (auto& name : cards_up()) cards.emplace_back(page, name);
    if (page + 1 < pages().page_count()) m.tap("NextPage");
  }
  ASSERT_GE(cards.size(), 3u);
  for (auto& [page, name] : cards) {
    MenuScenes s;
    open(s);
    for (int i = 0; i < page; ++i) s.tap("NextPage");
    s.tap(name);
    EXPECT_NE(s.scene(), "Main") << name;
    EXPECT_FALSE(s.scene().empty()) << name;
  }
}

TEST_F(ExtrasList, AFightFromTheListStartsAFreshMatchAtTheUsualPace) {
  m.prefs().set_int("Lose", 2);
  m.prefs().set_int("Round", 2);
  m.prefs().set_float("AttackTime", 0.5f);
  pages().OpenFight("Levela0");
  m.frames(2);
  EXPECT_EQ(m.scene(), "Levela0");
  EXPECT_EQ(m.prefs().get_int("Lose", -1), 0);
  EXPECT_EQ(m.prefs().get_int("Win", -1), 0);
  EXPECT_EQ(m.prefs().get_int("Round", -1), 0);
  EXPECT_FLOAT_EQ(m.prefs().get_float("AttackTime", 0), 2.5f);
}

}  // namespace
}  // namespace kl::test
