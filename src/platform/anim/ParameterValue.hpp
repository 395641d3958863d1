#pragma once
// The live value of one state machine parameter (the field its type uses).
namespace kl {

struct ParameterValue {
  int i = 0;
  bool b = false;
  float f = 0.0f;
};

}  // namespace kl
