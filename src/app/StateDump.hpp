#pragma once
// The state dump: {"scene": {"name", "index"}, "objects": [{path, active, tag, layer, position,
// rotation [x,y,z,w], scale, components: [{type, enabled, fields: {...}, live: {...}}]}]}; "live" holds
// what a component keeps at run time beside its fields (a state machine's parameters and states).
#include <nlohmann/json.hpp>

namespace kl {

class Engine;

nlohmann::ordered_json dump_state(Engine& engine);

}  // namespace kl
