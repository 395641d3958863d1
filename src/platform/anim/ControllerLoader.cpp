/*
 * Turns the JSON of a state machine into an AnimatorController, or into the first error found,
 * worded with the file and the place in it. Parameters are read first, then the states of all
 * layers, then the transitions, because the later stages store indexes into what the earlier ones
 * filled. One Parser carries the file name and the half-built controller through these stages, and
 * the controller is handed out only when all of them succeed. Unknown keys are errors, so a
 * misspelt optional field cannot silently fall back to its default.
 */
#include "platform/anim/ControllerLoader.hpp"

#include <cerrno>
#include <cfloat>
#include <cstdint>
#include <cmath>
#include <cstdlib>
#include <set>

namespace kl {

namespace {

// Strips spaces and tabs only. A blank string returns early, because substr with a start of npos
// would throw.
std::string trim(const std::string& s) {
  std::size_t a = s.find_first_not_of(" \t");
  if (a == std::string::npos) return {};
  std::size_t b = s.find_last_not_of(" \t");
  return s.substr(a, b - a + 1);
}

// Callers check that `obj` is an object before they call this, since it walks keys. It stops at
// the first key outside `allowed`.
Status check_keys(const Json& obj, const std::set<std::string>& allowed, const std::string& where) {
  for (auto it = obj.begin(); it != obj.end(); ++it)
    if (!allowed.count(it.key())) return Error{where + ": unknown key '" + it.key() + "'"};
  return {};
}

// Names the JSON type that was found, not the value. Places where the field may be missing
// altogether build their Error by hand, as there is no value to describe.
Error field_error(const std::string& where, const std::string& field, const std::string& expected, const Json& got) {
  return Error{where + ": field '" + field + "': expected " + expected + ", got " + json_type_name(got)};
}

// Good for one document. The stages share out_, and an error simply abandons what has been filled
// so far.
class Parser {
 public:
  explicit Parser(std::string file) : file_(std::move(file)) {}

  Result<std::shared_ptr<AnimatorController>> run(const Json& doc) {
    out_ = std::make_shared<AnimatorController>();
    if (!doc.is_object()) return Error{file_ + ": expected {\"parameters\": [...], \"layers\": [...]}"};
    Status s = check_keys(doc, {"parameters", "layers"}, file_);
    if (!s) return s.error();
    // Parameters are optional, but must be complete before any state is read: set_on_exit,
    // set_on_cycle and conditions look their names up in out_. Without the list, any such name is
    // an error.
    if (doc.contains("parameters")) {
      s = parameters(doc["parameters"]);
      if (!s) return s.error();
    }
    if (!doc.contains("layers") || !doc["layers"].is_array() || doc["layers"].empty())
      return Error{file_ + ": field 'layers': expected a non-empty array of layers"};
    // States first (transitions name states of their layer, in any order), then transitions.
    const Json& layers = doc["layers"];
    for (std::size_t i = 0; i < layers.size(); ++i) {
      s = layer_states(layers[i], i);
      if (!s) return s.error();
    }
    // Each successful layer_states call appended exactly one layer, so entry i of the JSON is
    // layer i of out_. The second pass relies on this, and on the first having proved that
    // "states" is an array of valid state objects.
    for (std::size_t i = 0; i < layers.size(); ++i) {
      s = layer_transitions(layers[i], i);
      if (!s) return s.error();
    }
    return out_;
  }

 private:
  Status parameters(const Json& list) {
    if (!list.is_array()) return field_error(file_, "parameters", "an array of {\"name\", \"type\", \"default\"}", list);
    for (std::size_t i = 0; i < list.size(); ++i) {
      const Json& p = list[i];
      std::string where = file_ + ": parameters[" + std::to_string(i) + "]";
      if (!p.is_object()) return Error{where + ": expected {\"name\", \"type\", \"default\"}"};
      Status s = check_keys(p, {"name", "type", "default"}, where);
      if (!s) return s;
      if (!p.contains("name") || !p["name"].is_string() || p["name"].get<std::string>().empty())
        return Error{where + ": field 'name': expected a non-empty string"};
      AnimatorParameter param;
      param.name = p["name"].get<std::string>();
      where = file_ + ": parameter '" + param.name + "'";
      // The parameter is appended only at the end of the loop body, so this search sees just the
      // earlier ones. Unique names keep the index that a condition or write stores unambiguous.
      if (out_->find_parameter(param.name) >= 0) return Error{where + ": declared twice"};
      // A missing type and one that is not a string both become "", which ends in the error of the
      // last branch.
      std::string type = p.contains("type") && p["type"].is_string() ? p["type"].get<std::string>() : "";
      const Json* def = p.contains("default") ? &p["default"] : nullptr;
      if (type == "int") {
        param.type = ParameterType::integer;
        // Without a default the parameter keeps the struct's 0 (false for a bool, 0.0 for a
        // float). The two tests give separate messages: 1.5 is not whole, while a huge whole
        // number does not fit.
        if (def) {
          if (!def->is_number_integer()) return field_error(where, "default", "a whole number", *def);
          if (!json_to_int(*def, param.default_int)) return field_error(where, "default", "a whole number that fits an int", *def);
        }
      } else if (type == "bool") {
        param.type = ParameterType::boolean;
        if (def) {
          if (!def->is_boolean()) return field_error(where, "default", "true or false", *def);
          param.default_bool = def->get<bool>();
        }
      } else if (type == "float") {
        param.type = ParameterType::real;
        if (def) {
          if (!def->is_number()) return field_error(where, "default", "a number", *def);
          if (!json_to_float(*def, param.default_float)) return field_error(where, "default", "a number that fits a float", *def);
        }
      } else {
        return Error{where + ": field 'type': expected \"int\", \"bool\" or \"float\""};
      }
      out_->parameters.push_back(std::move(param));
    }
    return {};
  }

  // Works only for layers already in out_, so layer_states, which appends its layer last, builds
  // this text itself.
  std::string layer_where(std::size_t i) const {
    return file_ + ": layer '" + out_->layers[i].name + "'";
  }

  // First pass over a layer: its own fields and its states, without anything that names another
  // state. "default" is the exception, since it is resolved after all the layer's states are read.
  Status layer_states(const Json& l, std::size_t index) {
    std::string where = file_ + ": layers[" + std::to_string(index) + "]";
    if (!l.is_object()) return Error{where + ": expected a layer object"};
    Status s = check_keys(l, {"name", "weight", "mask", "default", "states", "any_state"}, where);
    if (!s) return s;
    AnimatorLayerInfo layer;
    if (l.contains("name")) {
      if (!l["name"].is_string() || l["name"].get<std::string>().empty())
        return field_error(where, "name", "a non-empty string", l["name"]);
      layer.name = l["name"].get<std::string>();
    } else if (index == 0) {
      // Only the first layer may go unnamed. The name matters beyond messages, as it becomes the
      // prefix of each state's full_name.
      layer.name = "Base Layer";
    } else {
      return Error{where + ": field 'name': every layer but the first needs a name"};
    }
    for (const auto& other : out_->layers)
      if (other.name == layer.name) return Error{file_ + ": layer '" + layer.name + "': declared twice"};
    where = file_ + ": layer '" + layer.name + "'";
    if (l.contains("weight")) {
      float w = -1.0f;
      if (!json_to_float(l["weight"], w) || w < 0.0f || w > 1.0f)
        return Error{where + ": field 'weight': expected a number from 0 to 1"};
      // The first layer may state its weight, but only as 1. Other layers may start anywhere from
      // 0 to 1, and at 1 if the field is left out.
      if (index == 0 && w != 1.0f) return Error{where + ": field 'weight': the first layer always weighs 1"};
      layer.weight = w;
    }
    if (l.contains("mask")) {
      const Json& m = l["mask"];
      if (!m.is_array()) return field_error(where, "mask", "an array of joint names", m);
      // The names are stored as written. No model is known here, so a joint that does not exist
      // cannot be noticed at this point.
      for (const Json& j : m) {
        if (!j.is_string()) return Error{where + ": field 'mask': expected joint names (strings)"};
        layer.mask.push_back(j.get<std::string>());
      }
    }
    if (!l.contains("states") || !l["states"].is_array() || l["states"].empty())
      return Error{where + ": field 'states': expected a non-empty array of states"};
    for (std::size_t i = 0; i < l["states"].size(); ++i) {
      auto st = state(l["states"][i], layer, where + ": states[" + std::to_string(i) + "]");
      if (!st) return st.error();
      // Names must be unique within the layer only, because transitions look a state up in their
      // own layer. Two layers may both have an "Idle".
      for (const auto& other : layer.states)
        if (other.name == st->name) return Error{where + ": state '" + st->name + "': declared twice"};
      layer.states.push_back(std::move(*st));
    }
    if (l.contains("default")) {
      const Json& d = l["default"];
      if (!d.is_string()) return field_error(where, "default", "a state name", d);
      // Without "default", default_state stays 0, the first state listed. The loop needs no break,
      // since the names were just proved unique.
      int found = -1;
      for (std::size_t i = 0; i < layer.states.size(); ++i)
        if (layer.states[i].name == d.get<std::string>()) found = static_cast<int>(i);
      if (found < 0) return Error{where + ": field 'default': no state '" + d.get<std::string>() + "' in this layer"};
      layer.default_state = found;
    }
    out_->layers.push_back(std::move(layer));
    return {};
  }

  // Reads what a state can settle alone. Of `layer` only the name is used, as its list of states
  // is still growing. "transitions", "next" and an "any_state" array are checked for shape here
  // and resolved by layer_transitions, which then uses them without testing their type again.
  Result<AnimatorState> state(const Json& j, const AnimatorLayerInfo& layer, const std::string& at) {
    if (!j.is_object()) return Error{at + ": expected a state object"};
    if (!j.contains("name") || !j["name"].is_string() || j["name"].get<std::string>().empty())
      return Error{at + ": field 'name': expected a non-empty string"};
    AnimatorState st;
    st.name = j["name"].get<std::string>();
    st.full_name = layer.name + "." + st.name;
    std::string where = file_ + ": layer '" + layer.name + "': state '" + st.name + "'";
    Status s = check_keys(j, {"name", "clip", "tag", "speed", "loop", "any_state", "transitions", "next", "next_fade",
                              "set_on_exit", "set_on_cycle"}, where);
    if (!s) return s.error();
    if (j.contains("clip")) {
      if (!j["clip"].is_string()) return field_error(where, "clip", "a clip name", j["clip"]);
      st.clip = j["clip"].get<std::string>();
    }
    if (j.contains("tag")) {
      if (!j["tag"].is_string()) return field_error(where, "tag", "a string", j["tag"]);
      st.tag = j["tag"].get<std::string>();
    }
    if (j.contains("speed")) {
      if (!j["speed"].is_number()) return field_error(where, "speed", "a number", j["speed"]);
      if (!json_to_float(j["speed"], st.speed)) return field_error(where, "speed", "a number that fits a float", j["speed"]);
    }
    // Three outcomes: absent keeps -1 and leaves the choice to the clip, false gives 0 and true
    // gives 1.
    if (j.contains("loop")) {
      if (!j["loop"].is_boolean()) return field_error(where, "loop", "true or false", j["loop"]);
      st.loop = j["loop"].get<bool>() ? 1 : 0;
    }
    if (j.contains("any_state") && !j["any_state"].is_boolean() && !j["any_state"].is_array())
      return field_error(where, "any_state", "true, false or an array of state names", j["any_state"]);
    // Only the true or false form is stored now. With an array any_state stays true, and the names
    // wait for the second pass because they may belong to states further down the list.
    if (j.contains("any_state") && j["any_state"].is_boolean()) st.any_state = j["any_state"].get<bool>();
    if (j.contains("next") && !j["next"].is_string()) return field_error(where, "next", "a state name", j["next"]);
    // This value serves the check only; layer_transitions reads the field again. If "next_fade" is
    // absent, the transition keeps its own default fade of 0.1 seconds, not this 0.
    float next_fade = 0.0f;
    if (j.contains("next_fade") && (!json_to_float(j["next_fade"], next_fade) || next_fade < 0.0f))
      return Error{where + ": field 'next_fade': expected seconds (0 or more)"};
    if (j.contains("next_fade") && !j.contains("next")) return Error{where + ": field 'next_fade' without 'next'"};
    if (j.contains("transitions") && !j["transitions"].is_array())
      return field_error(where, "transitions", "an array of transitions", j["transitions"]);
    // Both fields have the same form, so one loop reads them. Parameters are complete by now,
    // which lets the names be turned into indexes at once.
    for (const char* key : {"set_on_exit", "set_on_cycle"}) {
      if (!j.contains(key)) continue;
      auto writes = parameter_writes(j[key], where + ": field '" + key + "'");
      if (!writes) return writes.error();
      (std::string(key) == "set_on_exit" ? st.set_on_exit : st.set_on_cycle) = *writes;
    }
    return st;
  }

  // {"AnimNum": 1, "GetHitting": false}: each value of its parameter's type.
  Result<std::vector<ParameterWrite>> parameter_writes(const Json& j, const std::string& where) {
    if (!j.is_object()) return Error{where + ": expected {\"parameter\": value, ...}, got " + json_type_name(j)};
    std::vector<ParameterWrite> out;
    for (auto it = j.begin(); it != j.end(); ++it) {
      ParameterWrite w;
      w.parameter = out_->find_parameter(it.key());
      if (w.parameter < 0) return Error{where + ": no parameter '" + it.key() + "'"};
      const Json& v = it.value();
      // The declared type of the parameter decides which JSON type is accepted and which field of
      // the write is filled. The other fields keep their defaults, so whoever applies the write
      // must go by the parameter's type too.
      switch (out_->parameters[static_cast<std::size_t>(w.parameter)].type) {
        case ParameterType::integer:
          if (!v.is_number_integer()) return Error{where + ": '" + it.key() + "': expected a whole number, got " + json_type_name(v)};
          w.int_value = v.get<int>();
          break;
        case ParameterType::boolean:
          if (!v.is_boolean()) return Error{where + ": '" + it.key() + "': expected true or false, got " + json_type_name(v)};
          w.bool_value = v.get<bool>();
          break;
        case ParameterType::real:
          if (!v.is_number()) return Error{where + ": '" + it.key() + "': expected a number, got " + json_type_name(v)};
          w.float_value = v.get<float>();
          break;
      }
      out.push_back(w);
    }
    return out;
  }

  // Second pass over a layer: turns state names into indexes now that all its states exist, so a
  // state may lead to one listed after it. Neither the layers nor the states grow here, which
  // keeps the references `layer` and `st` valid while transitions are appended.
  Status layer_transitions(const Json& l, std::size_t index) {
    AnimatorLayerInfo& layer = out_->layers[index];
    std::string where = layer_where(index);
    const Json& states = l["states"];
    for (std::size_t i = 0; i < states.size(); ++i) {
      const Json& j = states[i];
      AnimatorState& st = layer.states[i];
      std::string sw = where + ": state '" + st.name + "'";
      if (j.contains("transitions")) {
        const Json& list = j["transitions"];
        for (std::size_t t = 0; t < list.size(); ++t) {
          auto tr = transition(list[t], layer, sw + ": transitions[" + std::to_string(t) + "]", false);
          if (!tr) return tr.error();
          st.transitions.push_back(*tr);
        }
      }
      if (j.contains("any_state") && j["any_state"].is_array()) {
        for (const Json& name : j["any_state"]) {
          // An entry that is not a string shares the -1 path with an unknown name; the message
          // below tells them apart. An empty array leaves any_state_only empty, which sets no
          // limit.
          int to = name.is_string() ? state_index(layer, name.get<std::string>()) : -1;
          if (to < 0)
            return Error{sw + ": field 'any_state': " +
                         (name.is_string() ? "no state '" + name.get<std::string>() + "' in this layer" : std::string("expected state names"))};
          st.any_state_only.push_back(to);
        }
      }
      // "next" is shorthand for a transition without conditions at the clip's end. It is appended
      // after the listed transitions, and since the first that holds is taken, those go before it.
      if (j.contains("next")) {
        AnimatorTransition tr;
        tr.to = state_index(layer, j["next"].get<std::string>());
        if (tr.to < 0) return Error{sw + ": field 'next': no state '" + j["next"].get<std::string>() + "' in this layer"};
        tr.has_exit_time = true;
        tr.exit_time = 1.0f;
        if (j.contains("next_fade")) tr.fade = j["next_fade"].get<float>();
        st.transitions.push_back(tr);
      }
    }
    if (l.contains("any_state")) {
      const Json& list = l["any_state"];
      if (!list.is_array()) return field_error(where, "any_state", "an array of transitions", list);
      for (std::size_t t = 0; t < list.size(); ++t) {
        auto tr = transition(list[t], layer, where + ": any_state[" + std::to_string(t) + "]", true);
        if (!tr) return tr.error();
        layer.any_state.push_back(*tr);
      }
    }
    return {};
  }

  // Searches the given layer alone, so a transition cannot lead into another layer.
  static int state_index(const AnimatorLayerInfo& layer, const std::string& name) {
    for (std::size_t i = 0; i < layer.states.size(); ++i)
      if (layer.states[i].name == name) return static_cast<int>(i);
    return -1;
  }

  // Reads one transition, from a state's list or from the layer's any-state list. Fields left out
  // keep the defaults of AnimatorTransition, such as a fade of 0.1 seconds.
  Result<AnimatorTransition> transition(const Json& j, const AnimatorLayerInfo& layer, const std::string& where,
                                        bool from_any_state) {
    if (!j.is_object()) return Error{where + ": expected a transition object"};
    std::set<std::string> keys = {"to", "when", "exit_time", "fade", "offset", "interrupt"};
    // Elsewhere "to_self" is refused as an unknown key, so the flag loop further down can look for
    // it without asking where the transition came from.
    if (from_any_state) keys.insert("to_self");
    Status s = check_keys(j, keys, where);
    if (!s) return s.error();
    AnimatorTransition tr;
    if (!j.contains("to") || !j["to"].is_string()) return Error{where + ": field 'to': expected a state name"};
    tr.to = state_index(layer, j["to"].get<std::string>());
    if (tr.to < 0) return Error{where + ": field 'to': no state '" + j["to"].get<std::string>() + "' in this layer"};
    if (j.contains("when")) {
      const Json& w = j["when"];
      // A single string and an array end up in the same list, so "Die" and ["Die"] mean the same.
      // An empty array adds no condition, and the transition then needs an exit time.
      std::vector<std::string> texts;
      if (w.is_string()) {
        texts.push_back(w.get<std::string>());
      } else if (w.is_array()) {
        for (const Json& c : w) {
          if (!c.is_string()) return Error{where + ": field 'when': expected a condition string or an array of them"};
          texts.push_back(c.get<std::string>());
        }
      } else {
        return field_error(where, "when", "a condition string or an array of them", w);
      }
      for (const std::string& text : texts) {
        auto c = condition(text);
        if (!c) return Error{where + ": field 'when': '" + text + "': " + c.message()};
        tr.conditions.push_back(*c);
      }
    }
    if (j.contains("exit_time")) {
      if (!json_to_float(j["exit_time"], tr.exit_time) || tr.exit_time < 0.0f)
        return Error{where + ": field 'exit_time': expected a normalized time (0 or more)"};
      // Writing the field is what switches the exit time on; there is no separate flag. Without it
      // exit_time holds 1 but has_exit_time stays false.
      tr.has_exit_time = true;
    }
    if (!tr.has_exit_time && tr.conditions.empty())
      return Error{where + ": a transition needs 'when' or 'exit_time' (it would fire at once, every frame)"};
    if (j.contains("fade")) {
      if (!json_to_float(j["fade"], tr.fade) || tr.fade < 0.0f) return Error{where + ": field 'fade': expected seconds (0 or more)"};
    }
    if (j.contains("offset")) {
      if (!json_to_float(j["offset"], tr.offset) || tr.offset < 0.0f || tr.offset > 1.0f)
        return Error{where + ": field 'offset': expected a normalized time from 0 to 1"};
    }
    for (const char* flag : {"interrupt", "to_self"}) {
      if (!j.contains(flag)) continue;
      if (!j[flag].is_boolean()) return field_error(where, flag, "true or false", j[flag]);
      (std::string(flag) == "interrupt" ? tr.interrupt : tr.to_self) = j[flag].get<bool>();
    }
    return tr;
  }

  // "AnimNum == 7", "AnimNum != 1", "Speed > 0.1", "Die", "!Win", "Skip == false".
  Result<AnimatorCondition> condition(const std::string& raw) const {
    // Splits the text into name, operator and value, then lets the parameter's type decide which
    // operators and values are allowed. Errors carry no place, as transition() puts the place and
    // the condition's text in front.
    std::string text = trim(raw);
    if (text.empty()) return Error{"empty condition"};
    std::string name, op, value;
    // Two-character operators come first: if ">" were tried before ">=", "AnimNum >= 7" would
    // split into "AnimNum" and "= 7". For "AnimNum != 1" the operator is found at 8, leaving the
    // name "AnimNum" and the value "1". An operator at position 0 has no name before it and does
    // not count.
    for (const char* candidate : {"==", "!=", ">=", "<=", ">", "<"}) {
      std::size_t at = text.find(candidate);
      if (at != std::string::npos && at > 0) {
        name = trim(text.substr(0, at));
        op = candidate;
        value = trim(text.substr(at + std::string(candidate).size()));
        break;
      }
    }
    bool negated = false;
    // No operator means a bare name, with or without "!". The text is not empty here, so reading
    // its first character is valid. The second trim allows "! Win".
    if (op.empty()) {
      name = text;
      if (name[0] == '!') {
        negated = true;
        name = trim(name.substr(1));
      }
    }
    int p = out_->find_parameter(name);
    if (p < 0) return Error{"no parameter '" + name + "'"};
    const AnimatorParameter& param = out_->parameters[static_cast<std::size_t>(p)];
    AnimatorCondition c;
    c.parameter = p;
    // These are recognised above only to be refused with a hint. For an int, "AnimNum >= 7" is
    // written "AnimNum > 6".
    if (op == ">=" || op == "<=") return Error{"use > or < (for ints, > n-1 or < n+1)"};
    switch (param.type) {
      case ParameterType::boolean: {
        if (op.empty()) {
          c.op = negated ? AnimatorCondition::Op::is_false : AnimatorCondition::Op::is_true;
          return c;
        }
        if ((op != "==" && op != "!=") || (value != "true" && value != "false"))
          return Error{"bool parameter '" + name + "' is tested as '" + name + "', '!" + name + "', '== true' or '== false'"};
        // "!=" flips the wanted value. "Skip != false" compares false with false, which gives
        // true, so it becomes is_true; "Skip == false" compares false with true and becomes
        // is_false.
        bool want = (value == "true") == (op == "==");
        c.op = want ? AnimatorCondition::Op::is_true : AnimatorCondition::Op::is_false;
        return c;
      }
      case ParameterType::integer: {
        if (op.empty()) return Error{"int parameter '" + name + "' needs ==, !=, > or < and a whole number"};
        char* end = nullptr;
        // strtol sets errno on overflow but does not clear it on success, so an older error would
        // otherwise reject a good number.
        errno = 0;
        long v = std::strtol(value.c_str(), &end, 10);
        // An empty value needs its own test, because strtol then stops at the terminator as if all
        // had been read. "7x" stops at the x. The range test matters where long is wider than int:
        // 3000000000 parses there without an error.
        if (value.empty() || *end != '\0' || errno != 0 || v < INT32_MIN || v > INT32_MAX)
          return Error{"'" + value + "' is not a whole number that fits an int"};
        c.int_value = static_cast<int>(v);
        // Only four operators can reach this point, so the last branch is "<".
        c.op = op == "==" ? AnimatorCondition::Op::equals
             : op == "!=" ? AnimatorCondition::Op::not_equals
             : op == ">"  ? AnimatorCondition::Op::greater
                          : AnimatorCondition::Op::less;
        return c;
      }
      case ParameterType::real: {
        if (op != ">" && op != "<") return Error{"float parameter '" + name + "' is tested with > or <"};
        char* end = nullptr;
        double v = std::strtod(value.c_str(), &end);
        // strtod also accepts "inf" and "nan", and turns 1e400 into infinity; isfinite stops all
        // three. 1e39 is finite as a double but above FLT_MAX, and converting it to float would be
        // undefined.
        if (value.empty() || *end != '\0' || !std::isfinite(v) || std::fabs(v) > FLT_MAX)
          return Error{"'" + value + "' is not a number that fits a float"};
        c.float_value = static_cast<float>(v);
        c.op = op == ">" ? AnimatorCondition::Op::greater : AnimatorCondition::Op::less;
        return c;
      }
    }
    return c;
  }

  std::string file_;
  std::shared_ptr<AnimatorController> out_;
};

}  // namespace

// `file` is used only as the start of error messages. The result shares ownership of the
// controller, so it outlives the temporary Parser.
Result<std::shared_ptr<AnimatorController>> ControllerLoader::parse(const Json& doc, const std::string& file) {
  return Parser(file).run(doc);
}

}  // namespace kl
