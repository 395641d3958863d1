/*
 * Turns test lambdas into scenes of probe objects, makes pictures in memory and feeds pointer
 * input to the engine. Loading registers the probe type, writes a scene named Main and starts it.
 * The pointer helpers only queue events, so a test has to run a frame before it can see their
 * effect; click() runs its own two.
 */
#include "gui/GuiTestSupport.hpp"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#include <stb_image_write.h>

namespace kl::test {

// The colour is read from the high byte down as red, green, blue, alpha: 0xff0000ff is opaque red.
std::string png_bytes(int width, int height, unsigned rgba) {
  std::vector<unsigned char> pixels(static_cast<std::size_t>(width * height * 4));
  for (std::size_t i = 0; i < pixels.size(); i += 4) {
    pixels[i] = static_cast<unsigned char>(rgba >> 24);
    pixels[i + 1] = static_cast<unsigned char>(rgba >> 16);
    pixels[i + 2] = static_cast<unsigned char>(rgba >> 8);
    pixels[i + 3] = static_cast<unsigned char>(rgba);
  }
  std::string out;
  // The writer hands over its output through a callback, which appends to `out`; the last argument
  // is the length of a row in bytes.
  stbi_write_png_to_func(
      [](void* ctx, void* data, int size) { static_cast<std::string*>(ctx)->append(static_cast<char*>(data), size); },
      &out, width, height, 4, pixels.data(), width * 4);
  return out;
}

void GuiHarness::load(const std::string& objects_json) {
  // Guarded so that a second load on the same harness does not register the type twice.
  if (!engine().registry().find(GuiProbe::kTypeName)) engine().registry().add<GuiProbe>();
  t_.write_scenes({{"Main", "{\"objects\": " + objects_json + "}"}});
  t_.start("Main");
}

// Three lambdas give Probe, Probe2 and Probe3. Both loops build the names by the same rule and
// have to stay in step. The lambdas are attached after the scene has started, which works because
// a probe without one draws nothing.
void GuiHarness::load_probes(std::vector<std::function<void(Gui&)>> draws) {
  std::string objects = "[";
  for (std::size_t i = 0; i < draws.size(); ++i)
    objects += std::string(i ? ", " : "") + "{\"name\": \"Probe" + (i ? std::to_string(i + 1) : "") +
               "\", \"components\": [{\"type\": \"GuiProbe\"}]}";
  load(objects + "]");
  for (std::size_t i = 0; i < draws.size(); ++i)
    t_.find("Probe" + (i ? std::to_string(i + 1) : ""))->get_component<GuiProbe>()->draw = draws[i];
}

void GuiHarness::mouse_move(float x, float y) {
  InputEvent e;
  e.kind = InputEvent::Kind::mouse_move;
  e.position = Vec2(x, y);
  engine().input().queue(e);
}

void GuiHarness::mouse_down(float x, float y) {
  mouse_move(x, y);
  InputEvent e;
  e.kind = InputEvent::Kind::mouse_down;
  e.position = Vec2(x, y);
  engine().input().queue(e);
}

void GuiHarness::mouse_up(float x, float y) {
  InputEvent e;
  e.kind = InputEvent::Kind::mouse_up;
  e.position = Vec2(x, y);
  engine().input().queue(e);
}

void GuiHarness::touch(int id, InputEvent::Kind kind, float x, float y) {
  InputEvent e;
  e.kind = kind;
  e.touch_id = id;
  e.position = Vec2(x, y);
  engine().input().queue(e);
}

void GuiHarness::click(float x, float y) {
  mouse_down(x, y);
  frames(1);
  mouse_up(x, y);
  frames(1);
}

// The pointers lead into the current frame's record, so use them before running another frame.
std::vector<const GuiElement*> GuiHarness::elements_of(GuiElementKind kind) {
  std::vector<const GuiElement*> out;
  for (const GuiElement& e : record().elements())
    if (e.kind == kind) out.push_back(&e);
  return out;
}

}  // namespace kl::test
