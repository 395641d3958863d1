#include "app/StateDump.hpp"

#include "platform/anim/LegacyAnimation.hpp"
#include "platform/core/Component.hpp"
#include "platform/core/ComponentType.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/FieldCodec.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/core/Trace.hpp"

namespace kl {

namespace {

// The clips in a legacy animation's mix, in the order they were asked for.
OJson legacy_clips(const LegacyAnimation& legacy) {
  OJson out = OJson::array();
  for (const LegacyAnimation::ClipState& c : legacy.playing_clips())
    out.push_back(OJson{{"clip", c.name}, {"time", Trace::float_value(c.time)},
                        {"weight", Trace::float_value(c.weight)}, {"playing", c.running}});
  return out;
}

}  // namespace

nlohmann::ordered_json dump_state(Engine& engine) {
  OJson out;
  Scene* scene = engine.scene();
  out["scene"] = scene ? OJson{{"name", scene->name()}, {"index", scene->build_index()}} : OJson(nullptr);
  OJson objects = OJson::array();
  if (scene) {
    for (SceneObject* o : scene->all_objects()) {
      if (o->is_destroyed()) continue;
      OJson jo;
      jo["path"] = o->path();
      jo["active"] = o->active_in_hierarchy();
      jo["tag"] = o->tag();
      jo["layer"] = o->layer();
      jo["position"] = FieldCodec<Vec3>::write(o->transform().position());
      Quat q = o->transform().rotation();
      jo["rotation"] = FieldCodec<Vec4>::write(Vec4(q.x, q.y, q.z, q.w));
      jo["scale"] = FieldCodec<Vec3>::write(o->transform().lossy_scale());
      OJson comps = OJson::array();
      for (auto& c : o->components()) {
        OJson jc;
        jc["type"] = c->type().name();
        jc["enabled"] = c->enabled();
        OJson fields = OJson::object();
        for (const FieldInfo& f : c->type().fields()) fields[f.name] = f.write(*c);
        jc["fields"] = std::move(fields);
        if (const auto* legacy = dynamic_cast<const LegacyAnimation*>(c.get())) jc["clips"] = legacy_clips(*legacy);
        comps.push_back(std::move(jc));
      }
      jo["components"] = std::move(comps);
      objects.push_back(std::move(jo));
    }
  }
  out["objects"] = std::move(objects);
  return out;
}

}  // namespace kl
