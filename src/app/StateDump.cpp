/*
 * Builds one JSON tree from the current scene by walking its objects, then each object's
 * components, then the fields their type describes. Animators and legacy animations also get a
 * "live" entry from the two helpers, as part of their state lies outside those fields. Finished
 * parts are moved into their parent, so each must be complete before it is attached.
 */
#include "app/StateDump.hpp"

#include "platform/anim.hpp"
#include "platform/anim/LegacyAnimation.hpp"
#include "platform/core/Component.hpp"
#include "platform/core/ComponentType.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/FieldCodec.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/core/Trace.hpp"
#include "platform/wiring.hpp"

namespace kl {

namespace {

// What a state machine holds at run time beside its fields: every parameter's value by name, and the
// state each layer plays (null where a layer plays none).
OJson animator_live(const Animator& a) {
  // Without a controller both containers stay empty but are still written, so a reader finds the
  // same two keys either way.
  OJson parameters = OJson::object();
  OJson states = OJson::array();
  if (a.controller) {
    for (const AnimatorParameter& p : a.controller->parameters) {
      switch (p.type) {
        case ParameterType::integer: parameters[p.name] = a.get_int(p.name); break;
        case ParameterType::boolean: parameters[p.name] = a.get_bool(p.name); break;
        // Any type other than integer or boolean is read as a float.
        default: parameters[p.name] = a.get_float(p.name); break;
      }
    }
    for (int layer = 0; layer < a.layer_count(); ++layer) {
      LayerState s = a.current_state(layer);
      // The null keeps positions in step with layer numbers: if layer 0 plays nothing, layer 1's
      // state is still at index 1.
      states.push_back(s.state ? OJson(s.state->full_name) : OJson(nullptr));
    }
  }
  return OJson{{"parameters", std::move(parameters)}, {"states", std::move(states)}};
}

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
  // With no scene loaded this is null and "objects" becomes an empty array, so both keys are
  // present in every dump.
  out["scene"] = scene ? OJson{{"name", scene->name()}, {"index", scene->build_index()}} : OJson(nullptr);
  OJson objects = OJson::array();
  if (scene) {
    for (SceneObject* o : scene->all_objects()) {
      // Destroyed objects can still be in the scene's list and are left out; inactive ones stay,
      // marked by "active".
      if (o->is_destroyed()) continue;
      OJson jo;
      jo["path"] = o->path();
      jo["active"] = o->active_in_hierarchy();
      jo["tag"] = o->tag();
      jo["layer"] = o->layer();
      jo["position"] = FieldCodec<Vec3>::write(o->transform().position());
      Quat q = o->transform().rotation();
      // Copied part by part, which fixes the written order with w last.
      jo["rotation"] = FieldCodec<Vec4>::write(Vec4(q.x, q.y, q.z, q.w));
      jo["scale"] = FieldCodec<Vec3>::write(o->transform().lossy_scale());
      OJson comps = OJson::array();
      for (auto& c : o->components()) {
        OJson jc;
        jc["type"] = c->type().name();
        jc["enabled"] = c->enabled();
        OJson fields = OJson::object();
        // The type supplies the field list and each entry reads its value from this component, so
        // a newly described field appears here without a change.
        for (const FieldInfo& f : c->type().fields()) fields[f.name] = f.write(*c);
        jc["fields"] = std::move(fields);
        // The casts also match derived types; a component that is neither kind gets no "live" key
        // at all.
        if (const auto* a = dynamic_cast<const Animator*>(c.get())) jc["live"] = animator_live(*a);
        if (const auto* legacy = dynamic_cast<const LegacyAnimation*>(c.get()))
          jc["live"] = OJson{{"clips", legacy_clips(*legacy)}};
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
