/*
 * Equips an engine to draw: the component types go into its registry, the texture loader into its
 * assets, and a RenderSystem is added last. Types and loader already present are kept, while the
 * system is added on every call.
 */
#include "platform/render/InstallRender.hpp"

#include <memory>

#include "platform/core/Engine.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/Light.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/render/RenderSystem.hpp"
#include "platform/render/ScreenImage.hpp"
#include "platform/render/Texture.hpp"

namespace kl {

namespace {

template <class T>
void add_type(Engine& engine) {
  // Looked up by name first, so an earlier registration stays.
  if (!engine.registry().find(T::kTypeName)) engine.registry().add<T>();
}

}  // namespace

void install_render(Engine& engine, bool headless) {
  (void)headless;  // the same service either way: a window runner later gives it a GPU backend
  add_type<Camera>(engine);
  add_type<Light>(engine);
  add_type<MeshRenderer>(engine);
  add_type<ScreenImage>(engine);
  if (!engine.assets().has_loader(Texture::kKind)) engine.assets().register_loader(Texture::kKind, &Texture::load);
  engine.add_system(std::make_unique<RenderSystem>());
}

}  // namespace kl
