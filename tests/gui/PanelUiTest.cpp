// The panel UI: layouts that hold on any aspect ratio, the topmost element deciding who gets a touch,
// buttons calling operations of components, tap NAME, pressed looks and fill amounts.
#include <gtest/gtest.h>

#include <cmath>

#include "gui/GuiTestSupport.hpp"

namespace kl::test {
namespace {

// Receives the calls of the panel buttons.
class Recorder : public Component {
 public:
  static constexpr const char* kTypeName = "Recorder";
  // Only operations listed here can be named in a button's on_click. Count takes an int, so a call
  // to it needs an "argument"; the other two must not have one.
  static void reflect(TypeBuilder<Recorder>& t) {
    t.operation("Play", &Recorder::Play);
    t.operation("Count", &Recorder::Count);
    t.operation("HideMenu", &Recorder::HideMenu);
  }
  int plays = 0;
  // A sum and not a count of calls, so that different arguments can be told apart.
  int total = 0;
  void Play() { ++plays; }
  void Count(int n) { total += n; }
  // Needs a scene with an object at Canvas/Menu.
  void HideMenu() { engine().scene()->find_path("Canvas/Menu")->set_active(false); }
};

// Not valid JSON until scene() has replaced MATCH. Anchors and offsets run down from the top left:
// Play is anchored at y 1, the menu's bottom edge, and its offsets -80 and -20 put it 80 to 20
// units above that edge. Corner sits at the bottom right and Bar at the top left. The text over
// Play is itself a raycast target, so it covers the button for touches.
const char* kScene = R"([
  {"name": "Controller", "components": [{"type": "Recorder"}]},
  {"name": "Canvas", "components": [{"type": "PanelCanvas", "fields": {"match": MATCH}}], "children": [
    {"name": "Menu", "components": [
       {"type": "PanelRect", "fields": {"offset_min": [-200, -100], "offset_max": [200, 100]}},
       {"type": "PanelImage", "fields": {"sprite": "assets/ui/panel.png"}}],
     "children": [
       {"name": "Play", "components": [
          {"type": "PanelRect", "fields": {"anchor_min": [0.5, 1], "anchor_max": [0.5, 1],
                                           "offset_min": [-100, -80], "offset_max": [100, -20]}},
          {"type": "PanelImage", "fields": {"sprite": "assets/ui/button.png"}},
          {"type": "PanelButton", "fields": {"on_click": [{"target": "Controller", "operation": "Play"}],
                                             "pressed_sprite": "assets/ui/button_down.png"}}],
        "children": [{"name": "Label", "components": [
          {"type": "PanelText", "fields": {"text": "PLAY", "font": "display", "raycast_target": true}}]}]}
     ]},
    {"name": "Corner", "components": [
       {"type": "PanelRect", "fields": {"anchor_min": [1, 1], "anchor_max": [1, 1],
                                        "offset_min": [-220, -100], "offset_max": [-20, -20]}},
       {"type": "PanelImage", "fields": {"color": [1, 0, 0, 1]}},
       {"type": "PanelButton", "fields": {"on_click": [
          {"target": "Controller", "component": "Recorder", "operation": "Count", "argument": 5},
          {"target": "Controller", "operation": "Count", "argument": 2}]}}]},
    {"name": "Bar", "components": [
       {"type": "PanelRect", "fields": {"anchor_min": [0, 0], "anchor_max": [0, 0],
                                        "offset_min": [20, 20], "offset_max": [320, 50]}},
       {"type": "PanelImage", "fields": {"sprite": "assets/ui/bar.png", "fill_amount": 0.4}}]}
  ]}
])";

// Works on a copy, so kScene keeps its placeholder for the next call. `match` goes in as bare text
// and has to be a JSON number.
std::string scene(const char* match = "0.5") {
  std::string s = kScene;
  s.replace(s.find("MATCH"), 5, match);
  return s;
}

// Call it before loading: the scene names both the Recorder type and these pictures.
void prepare(GuiHarness& h) {
  h.engine().registry().add<Recorder>();
  for (const char* p : {"assets/ui/panel.png", "assets/ui/button.png", "assets/ui/button_down.png", "assets/ui/bar.png"})
    h.write_png(p, 8, 8);
}

// One object can record several elements, as Play does with its picture and its button, so the
// path alone is not enough and the kind is compared too. Returns null when nothing of that kind
// was drawn there in the last frame.
const GuiElement* element(GuiHarness& h, GuiElementKind kind, const std::string& path) {
  for (const GuiElement& e : h.record().elements()) {
    const auto* d = h.record().drawer_of(e);
    if (e.kind == kind && d && d->path() == path) return &e;
  }
  return nullptr;
}

// The tolerance of a hundredth of a pixel leaves room for float rounding in the scaled layouts.
void expect_near(const Rect& r, float x, float y, float w, float h) {
  EXPECT_NEAR(r.x, x, 0.01f);
  EXPECT_NEAR(r.y, y, 0.01f);
  EXPECT_NEAR(r.width, w, 0.01f);
  EXPECT_NEAR(r.height, h, 0.01f);
}

TEST(PanelUi, AnchoredLayoutHoldsOnEveryAspectRatio) {
  struct Case {
    int w, h;
    const char* match;
  };
  // The three 2400 x 1080 rows differ only in match: 0 scales by the width alone, 1 by the height
  // alone and 0.5 mixes the two. 800 x 1280 covers a portrait screen.
  const Case cases[] = {{1280, 800, "0.5"}, {1920, 1080, "0.5"}, {2560, 1600, "0.5"}, {800, 1280, "0.5"},
                        {2400, 1080, "0.5"}, {2400, 1080, "0"},   {2400, 1080, "1"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h) + " match " + c.match);
    GuiHarness h(c.w, c.h);
    prepare(h);
    h.load(scene(c.match));
    h.frames(1);
    const float m = std::stof(c.match);
    const float W = static_cast<float>(c.w), H = static_cast<float>(c.h);
    // The two ratios are mixed as logarithms, which at match 0.5 is their geometric mean. For 2400
    // x 1080 they are 1.875 and 1.35, so s is about 1.591. For 800 x 1280 they are 0.625 and 1.6,
    // and s comes out as 1.
    const float s = std::exp2(std::log2(W / 1280.0f) * (1 - m) + std::log2(H / 800.0f) * m);
    // Centred panel, its button at the panel's bottom centre, a button 20 units in from the corner.
    const GuiElement* menu = element(h, GuiElementKind::panel_image, "Canvas/Menu");
    const GuiElement* play = element(h, GuiElementKind::panel_button, "Canvas/Menu/Play");
    const GuiElement* corner = element(h, GuiElementKind::panel_button, "Canvas/Corner");
    // Stops here if an element is missing, since the lines below read through the pointers.
    ASSERT_TRUE(menu && play && corner);
    expect_near(menu->rect, W / 2 - 200 * s, H / 2 - 100 * s, 400 * s, 200 * s);
    expect_near(play->rect, W / 2 - 100 * s, H / 2 + 20 * s, 200 * s, 60 * s);
    expect_near(corner->rect, W - 220 * s, H - 100 * s, 200 * s, 80 * s);
    // And a click at the corner button's centre reaches it on this screen.
    h.click(W - 120 * s, H - 60 * s);
    // Corner's two calls add 5 and 2, so 7 means that both ran, once each. The second names no
    // component and is found by its operation.
    EXPECT_EQ(h.t().find("Controller")->get_component<Recorder>()->total, 7);
  }
}

TEST(PanelUi, TopmostElementDecides) {
  GuiHarness h;
  prepare(h);
  // At 1280 x 800 the scale is 1, so units are pixels. Menu covers x 440 to 840 and y 300 to 500,
  // Play x 540 to 740 and y 420 to 480. The points used in this test rest on these numbers.
  h.load(scene());
  h.frames(1);
  Recorder* rec = h.t().find("Controller")->get_component<Recorder>();
  // The label over the Play button belongs to the button above it.
  h.click(640, 460);
  EXPECT_EQ(rec->plays, 1);
  // The menu's own picture (no button) takes a touch beside the button: nothing is called.
  h.click(640 - 180, 460);
  // x 460 is inside Menu but left of Play, which starts at 540.
  EXPECT_EQ(rec->plays, 1);
  // A finger pressed on the button and lifted beside it is no click.
  h.touch(4, InputEvent::Kind::touch_began, 640, 460);
  // The frame in between lets the press land on the button before the finger is lifted elsewhere.
  h.frames(1);
  // x 790 is past Play's right edge at 740 but still on the menu.
  h.touch(4, InputEvent::Kind::touch_ended, 640 + 150, 460);
  h.frames(1);
  EXPECT_EQ(rec->plays, 1);
  // A hidden panel takes nothing and shows nothing.
  h.t().find("Canvas/Menu")->set_active(false);
  // The same point that counted as a click at the start of the test.
  h.click(640, 460);
  EXPECT_EQ(rec->plays, 1);
  EXPECT_EQ(element(h, GuiElementKind::panel_button, "Canvas/Menu/Play"), nullptr);
}

TEST(PanelUi, TapNameReachesTheButtonsCentre) {
  GuiHarness h(1920, 1080);
  prepare(h);
  h.load(scene());
  h.frames(1);
  InputEvent tap;
  tap.kind = InputEvent::Kind::tap;
  // The event carries a name and no position; finding the button and its centre is left to the
  // engine.
  tap.target = "Play";
  h.engine().input().queue(tap);
  h.frames(2);
  Recorder* rec = h.t().find("Controller")->get_component<Recorder>();
  EXPECT_EQ(rec->plays, 1);
  // The click is reported for the button, although a label lies on top of it at its centre.
  auto clicks = h.t().events_of("gui-click");
  ASSERT_EQ(clicks.size(), 1u);
  EXPECT_EQ(clicks[0].fields["component"]["path"], "Canvas/Menu/Play");
  EXPECT_EQ(clicks[0].fields["component"]["type"], "PanelButton");
  // A name with no active button is an error of the script (the runner logs it), and taps nothing.
  std::vector<std::string> errors;
  // Set only now, so the list holds nothing from the successful tap above.
  h.engine().input().set_error_sink([&](const std::string& e) { errors.push_back(e); });
  h.t().find("Canvas/Menu")->set_active(false);
  h.engine().input().queue(tap);
  h.frames(2);
  EXPECT_EQ(rec->plays, 1);
  // Compares the whole list, so a repeated or additional error fails as well.
  EXPECT_EQ(errors, std::vector<std::string>{"tap Play: no active button of that name"});
}

TEST(PanelUi, PressedLookAndFillAmount) {
  GuiHarness h;
  prepare(h);
  h.load(scene());
  h.frames(1);
  // The picture is looked up and not the button, because the pressed look changes what the
  // PanelImage shows.
  const GuiElement* play = element(h, GuiElementKind::panel_image, "Canvas/Menu/Play");
  ASSERT_TRUE(play);
  EXPECT_EQ(h.record().element_json(*play)["picture"], "assets/ui/button.png");
  // No release is queued yet, so the button is still held while the next frame is checked.
  h.mouse_down(640, 460);
  h.frames(1);
  // Looked up again because the earlier pointer belongs to the record of the frame before.
  play = element(h, GuiElementKind::panel_image, "Canvas/Menu/Play");
  EXPECT_EQ(h.record().element_json(*play)["picture"], "assets/ui/button_down.png");
  EXPECT_EQ(h.record().element_json(*element(h, GuiElementKind::panel_button, "Canvas/Menu/Play"))["pressed"], true);
  h.mouse_up(640, 460);
  h.frames(1);
  // The stat bar: 40 % of its 300-unit picture, cut from the left.
  const GuiElement* bar = element(h, GuiElementKind::panel_image, "Canvas/Bar");
  // Compared with the double 0.4. A float 0.4 merely widened to double would differ from it, so
  // the record has to give the decimal as written in the scene.
  EXPECT_EQ(h.record().element_json(*bar)["fill_amount"], 0.4);
  // Without this flag the test would pass if the bar drew no quad.
  bool found = false;
  for (const Quad2D& q : h.gui_system().draw_list().quads())
    if (q.texture && q.texture->path() == "assets/ui/bar.png") {
      found = true;
      // 0.4 x 300 = 120 pixels at scale 1. The texture is cut at the same share, so the picture is
      // cropped and not squeezed.
      EXPECT_FLOAT_EQ(q.corners[1].x - q.corners[0].x, 120.0f);
      EXPECT_FLOAT_EQ(q.uv_max.x, 0.4f);
    }
  EXPECT_TRUE(found);
}

TEST(PanelUi, CallsThatChangeThePanelsShowInTheSameFrame) {
  GuiHarness h;
  prepare(h);
  std::string s = scene();
  // 19 is the length of the replaced text, quotes included. It occurs once in the scene, in Play's
  // on_click.
  s.replace(s.find("\"operation\": \"Play\""), 19, "\"operation\": \"HideMenu\"");
  h.load(s);
  h.frames(1);
  // The button fires in the second of click()'s two frames. No other frame runs before the checks,
  // so they see the record of the very frame in which the menu was hidden.
  h.click(640, 460);
  EXPECT_FALSE(h.t().find("Canvas/Menu")->active_self());
  EXPECT_EQ(element(h, GuiElementKind::panel_image, "Canvas/Menu"), nullptr);
}

// An object is one canvas: a second canvas on it neither lays out nor draws its panels again
// (a thousand of them cost a thousand times a thousand).
TEST(PanelUi, AnObjectWithManyCanvasesDrawsItsPanelsOnce) {
  GuiHarness h;
  prepare(h);
  std::string canvases;
  // Fifty canvas components on one object, joined with commas into a JSON list.
  for (int i = 0; i < 50; ++i) canvases += std::string(i ? ", " : "") + R"({"type": "PanelCanvas"})";
  h.load(R"([{"name": "Canvas", "components": [)" + canvases + R"(], "children": [
      {"name": "Img", "components": [{"type": "PanelImage", "fields": {"sprite": "assets/ui/panel.png"}}]}]}])");
  h.frames(1);
  // If each canvas drew the panels there would be 50 elements.
  EXPECT_EQ(h.elements_of(GuiElementKind::panel_image).size(), 1u);
}

TEST(PanelUi, BadCallsFailTheSceneLoad) {
  struct Case {
    const char* call;
    const char* message;
  };
  // Each case breaks one thing: the operation, the target, an argument left out, an argument too
  // many, the component type, or an unknown key.
  const Case cases[] = {
      {R"({"target": "Controller", "operation": "Jump"})", "has no component with an operation 'Jump'"},
      {R"({"target": "Nowhere", "operation": "Play"})", "no object at path 'Nowhere'"},
      {R"({"target": "Controller", "operation": "Count"})", "Count of Recorder takes an argument"},
      {R"({"target": "Controller", "operation": "Play", "argument": 1})", "Play of Recorder takes no argument"},
      {R"({"target": "Controller", "component": "PowerBar", "operation": "Play"})", "has no PowerBar component"},
      {R"({"target": "Controller", "operation": "Play", "when": "now"})", "unknown key 'when'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.call);
    GuiHarness h;
    prepare(h);
    // The call is spliced into the on_click list of an otherwise valid scene, so the load can fail
    // only because of it.
    h.t().write_scenes({{"Main", std::string(R"({"objects": [
        {"name": "Controller", "components": [{"type": "Recorder"}]},
        {"name": "Canvas", "components": [{"type": "PanelCanvas"}], "children": [
          {"name": "Btn", "components": [{"type": "PanelButton", "fields": {"on_click": [)") + c.call + "]}}]}]}]}"}});
    // Loaded directly and not through h.load(), which returns nothing; the Status is what this
    // test looks at.
    Status s = h.engine().scenes().load_now("Main");
    ASSERT_FALSE(s);
    // The message has to name the button's object and the field as well as the fault, so that it
    // can be found in a large scene.
    EXPECT_NE(s.message().find("Canvas/Btn"), std::string::npos) << s.message();
    EXPECT_NE(s.message().find("on_click"), std::string::npos) << s.message();
    EXPECT_NE(s.message().find(c.message), std::string::npos) << s.message();
  }
}

}  // namespace
}  // namespace kl::test
