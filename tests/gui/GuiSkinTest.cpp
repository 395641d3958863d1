// Skin files: what a style holds, style references by name and index, faults named where they are,
// and the default skin behind controls that name no style.
#include <gtest/gtest.h>

#include "gui/GuiTestSupport.hpp"
#include "gui/HudFixture.hpp"

namespace kl::test {
namespace {

// The second custom style and Menu give almost nothing, which leaves them to the defaults. Pause
// is written before Menu on purpose of the name check: style_names() is expected in sorted order,
// not file order.
const char* kSkin = R"({
  "custom_styles": [
    {"normal": "assets/ui/box.png", "border": [4, 4, 6, 6], "padding": [2, 3, 4, 5], "font": "display",
     "font_size": 32, "text_color": [1, 0.5, 0, 1], "alignment": "middle-center", "image_scale": "fit"},
    {"normal": null}
  ],
  "styles": {
    "Pause": {"normal": "assets/ui/box.png", "pressed": "assets/ui/box_dark.png"},
    "Menu": {}
  }
})";

// Writes the skin and both pictures it names into the harness's project folder. Create it before
// anything loads s.json. It keeps no state, so only its constructor matters.
struct SkinFiles {
  explicit SkinFiles(GuiHarness& h) {
    h.write_png("assets/ui/box.png", 16, 16);
    h.write_png("assets/ui/box_dark.png", 16, 16);
    h.t().dir.write("assets/skins/s.json", kSkin);
  }
};

TEST(GuiSkin, StylesByIndexAndName) {
  GuiHarness h;
  SkinFiles files(h);
  auto skin = h.engine().assets().load<GuiSkin>("assets/skins/s.json");
  ASSERT_TRUE(skin) << skin.message();
  // The first star unwraps the load result, the second the asset reference. `s` is borrowed from
  // `skin`, which has to stay alive as long as `s` is used.
  const GuiSkin& s = **skin;
  ASSERT_EQ(s.custom_style_count(), 2);
  const SkinStyle& first = *s.custom_style(0);
  // A custom style has no name in the file, so it is named after its index.
  EXPECT_EQ(first.name, "#0");
  EXPECT_EQ(first.normal->path(), "assets/ui/box.png");
  EXPECT_EQ(first.normal->width(), 16);
  EXPECT_EQ(first.border, (std::array<int, 4>{4, 4, 6, 6}));
  // The four sides are all different, so two swapped sides would show.
  EXPECT_EQ(first.padding, (std::array<float, 4>{2, 3, 4, 5}));
  EXPECT_EQ(first.font, FontFace::display);
  EXPECT_EQ(first.font_size, 32.0f);
  EXPECT_EQ(first.text_color, Vec4(1, 0.5f, 0, 1));
  EXPECT_EQ(first.alignment, TextAlignment::middle_center);
  EXPECT_EQ(first.image_scale, ImageScale::fit);
  // Defaults of a style that gives nothing.
  const SkinStyle& menu = *s.style("Menu");
  EXPECT_EQ(menu.normal, nullptr);
  EXPECT_EQ(menu.font, FontFace::body);
  EXPECT_EQ(menu.font_size, 16.0f);
  EXPECT_EQ(menu.text_color, Vec4(1.0f));
  EXPECT_EQ(menu.alignment, TextAlignment::upper_left);
  EXPECT_EQ(menu.image_scale, ImageScale::stretch);
  // Pressed falls back to normal per state.
  const SkinStyle& pause = *s.style("Pause");
  // Pause gives no hover picture, so hover shows the normal one, while pressed has a picture of
  // its own.
  EXPECT_EQ(pause.background(ControlState::hover)->path(), "assets/ui/box.png");
  EXPECT_EQ(pause.background(ControlState::pressed)->path(), "assets/ui/box_dark.png");
  // With two custom styles the valid indices are 0 and 1. An index past the end, like an unknown
  // name below, gives null and not a failure.
  EXPECT_EQ(s.custom_style(2), nullptr);
  EXPECT_EQ(s.style("Fight"), nullptr);
  EXPECT_EQ(s.style_names(), (std::vector<std::string>{"Menu", "Pause"}));
  // A style reference is that same style of the same loaded skin.
  auto by_index = h.engine().assets().load<SkinStyle>("assets/skins/s.json#0");
  auto by_name = h.engine().assets().load<SkinStyle>("assets/skins/s.json#Pause");
  ASSERT_TRUE(by_index && by_name);
  EXPECT_EQ(by_index->get(), s.custom_style(0));
  EXPECT_EQ(by_name->get(), s.style("Pause"));
  // The style's path is the full reference, including the part after '#'.
  EXPECT_EQ((*by_name)->path(), "assets/skins/s.json#Pause");
}

TEST(GuiSkin, FaultsNameTheFileAndTheStyle) {
  // `message` is only a fragment that has to appear in the error, so a case can check the file
  // prefix, the place in the file or the expected values.
  struct Case {
    const char* skin;
    const char* message;
  };
  // Some values are chosen for their size. 1e39 is beyond the range of a float and would turn into
  // infinity, and 4294967296 is 2 to the 32nd, which would wrap to 0 in a 32-bit int and pass as a
  // valid border. A style called '7' is refused because '#7' in a reference means an index.
  const Case cases[] = {
      {R"({"styles": {}, "fonts": []})", "assets/skins/bad.json: unknown key 'fonts'"},
      {R"({"styles": {"Menu": {"colour": [1, 1, 1, 1]}}})", "assets/skins/bad.json: styles.Menu.colour: unknown key"},
      {R"({"styles": {"Menu": {"alignment": "centre"}}})", "styles.Menu.alignment: expected one of upper-left"},
      {R"({"custom_styles": [{"border": [1, 2, 3]}]})", "custom_styles[0].border: expected [left, right, top, bottom]"},
      {R"({"styles": {"Menu": {"border": [1.5, 0, 0, 0]}}})", "styles.Menu.border: expected four whole numbers"},
      {R"({"styles": {"Menu": {"text_color": [2, 0, 0, 1]}}})", "styles.Menu.text_color: expected [r, g, b, a]"},
      {R"({"styles": {"Menu": {"font": "serif"}}})", "styles.Menu.font: expected \"display\" or \"body\""},
      {R"({"styles": {"Menu": {"font_size": 0}}})", "styles.Menu.font_size: expected a size in pixels above 0"},
      {R"({"styles": {"Menu": {"font_size": 1e39}}})", "styles.Menu.font_size: expected a size in pixels above 0, up to 4096"},
      {R"({"styles": {"Menu": {"border": [4294967296, 0, 0, 0]}}})", "styles.Menu.border: expected four whole numbers from 0 to 4096"},
      {R"({"styles": {"Menu": {"font_scale_screen": [1280]}}})", "styles.Menu.font_scale_screen: expected [width, height]"},
      {R"({"styles": {"Menu": {"image_scale": "tile"}}})", "styles.Menu.image_scale: expected \"stretch\" or \"fit\""},
      {R"({"styles": {"Menu": {"normal": "assets/ui/missing.png"}}})", "styles.Menu.normal: assets/ui/missing.png"},
      {R"({"styles": {"Menu": {"normal": 3}}})", "styles.Menu.normal: expected a picture path or null"},
      {R"({"styles": {"7": {}}})", "styles: '7' cannot name a style"},
      {R"({"custom_styles": {}})", "custom_styles: expected an array"},
      {R"([1, 2])", "assets/skins/bad.json: expected {"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.skin);
    // Every case uses the same file name, so each gets a fresh engine and cannot meet a skin
    // loaded by the case before.
    GuiHarness h;
    h.t().dir.write("assets/skins/bad.json", c.skin);
    auto skin = h.engine().assets().load<GuiSkin>("assets/skins/bad.json");
    ASSERT_FALSE(skin);
    EXPECT_NE(skin.message().find(c.message), std::string::npos) << skin.message();
  }
}

TEST(GuiSkin, StyleReferenceFaults) {
  struct Case {
    const char* reference;
    const char* message;
  };
  // In order: an unknown name, which lists the names there are; index 2 where only 0 and 1 exist;
  // a reference without '#'; and a skin file that does not exist.
  const Case cases[] = {
      {"assets/skins/s.json#Fight", "has no style named 'Fight' (it has: Menu, Pause)"},
      {"assets/skins/s.json#2", "has 2 custom styles, no index 2"},
      {"assets/skins/s.json", "expected SKIN_FILE#StyleName or SKIN_FILE#index"},
      {"assets/skins/none.json#0", "none.json"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reference);
    GuiHarness h;
    SkinFiles files(h);
    auto style = h.engine().assets().load<SkinStyle>(c.reference);
    ASSERT_FALSE(style);
    EXPECT_NE(style.message().find(c.message), std::string::npos) << style.message();
  }
}

TEST(GuiSkin, SceneFieldWithABadStyleFailsTheLoad) {
  GuiHarness h;
  SkinFiles files(h);
  // The type has to be registered before the load, or the scene would fail on the unknown
  // component and never reach the field under test.
  h.engine().registry().add<HudFixture>();
  // `gui` is a valid skin, so the only fault in the scene is the style name.
  h.t().write_scenes({{"Hud", R"({"objects": [{"name": "Match", "components": [{"type": "HudFixture",
      "fields": {"gui": "assets/skins/s.json", "gui_style": "assets/skins/s.json#Clock"}}]}]})"}});
  Status s = h.engine().scenes().load_now("Hud");
  ASSERT_FALSE(s);
  // The error has to lead from the object to the field and on to the missing style; the three
  // checks follow that path.
  EXPECT_NE(s.message().find("Match"), std::string::npos) << s.message();
  EXPECT_NE(s.message().find("gui_style"), std::string::npos) << s.message();
  EXPECT_NE(s.message().find("no style named 'Clock'"), std::string::npos) << s.message();
}

TEST(GuiSkin, DefaultSkinServesControlsWithoutAStyle) {
  GuiHarness h;
  h.write_png("assets/ui/plate.png", 32, 32);
  h.t().dir.write("assets/skins/default.json", R"({"styles": {
      "button": {"normal": "assets/ui/plate.png", "border": [8, 8, 8, 8], "alignment": "middle-center"},
      "label": {}, "box": {}, "selection_grid": {}, "slider": {}, "slider_thumb": {}, "scroll_view": {}}})");
  // None of the three calls passes a style, so each control takes the default skin's style for its
  // kind.
  h.load_probes({[&](Gui& gui) {
    gui.button(Rect(10, 10, 100, 40), "Kick1");
    gui.label(Rect(10, 60, 100, 40), "Label");
    gui.horizontal_slider(Rect(10, 110, 100, 20), 0.0f, 0.0f, 1.0f);
  }});
  h.frames(1);
  auto doc = h.dump()["elements"];
  EXPECT_EQ(doc[0]["style"], "button");
  EXPECT_EQ(doc[1]["style"], "label");
  EXPECT_EQ(doc[2]["style"], "slider");
  // The 9-slice background: 9 quads of the plate under the text.
  int plate_quads = 0;
  // A border of 8 cuts the 100 x 40 button into columns of 8, 84 and 8 and rows of 8, 24 and 8,
  // which makes 3 x 3 quads. Counting by texture path leaves out the glyph quads, and the label
  // and slider styles have no picture to add.
  for (const Quad2D& q : h.gui_system().draw_list().quads())
    if (q.texture && q.texture->path() == "assets/ui/plate.png") ++plate_quads;
  EXPECT_EQ(plate_quads, 9);
  // A default skin that has all the styles gives no cause for a message, unlike the missing file
  // in the next test.
  EXPECT_TRUE(h.t().events_of("log").empty());
  EXPECT_TRUE(h.t().events_of("error").empty());
}

TEST(GuiSkin, WithoutTheDefaultSkinFileControlsStillWork) {
  GuiHarness h;  // a project without assets/skins/default.json
  int clicks = 0;
  h.load_probes({[&](Gui& gui) {
    if (gui.button(Rect(10, 10, 100, 40), "OK")) ++clicks;
  }});
  h.frames(2);
  // The point lies inside the button, which spans x 10 to 110 and y 10 to 50.
  h.click(50, 30);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(h.dump()["elements"][0]["style"], "button");
  auto logs = h.t().events_of("log");
  // Four frames have run by now, two above and two inside click(), and each of them drew the
  // button.
  ASSERT_EQ(logs.size(), 1u);  // said once
  EXPECT_NE(logs[0].fields.dump().find("default skin"), std::string::npos);
}

TEST(GuiSkin, MissingNamedStyleIsReportedOnce) {
  GuiHarness h;
  SkinFiles files(h);
  auto skin = *h.engine().assets().load<GuiSkin>("assets/skins/s.json");
  // Starts from a style of the default skin and not from null, so the null expected at the end has
  // to come from the lambda.
  const SkinStyle* seen = Gui::of(h.engine()).default_skin().style("button");
  h.load_probes({[&](Gui& gui) { seen = gui.style(skin, "Fight"); }});
  h.frames(3);
  EXPECT_EQ(seen, nullptr);
  // The lambda asks for the missing style in each of the three frames, yet one error is expected.
  // Other errors are not counted.
  int errors = 0;
  for (auto& e : h.t().events_of("error"))
    if (e.fields.dump().find("no style named 'Fight'") != std::string::npos) ++errors;
  EXPECT_EQ(errors, 1);
}

}  // namespace
}  // namespace kl::test
