#pragma once
// A parameterised case in test names and failure messages: its own words, every character a test
// name cannot hold turned into '_', so a failure says which case failed.
#include <gtest/gtest.h>

#include <cctype>
#include <string>

namespace kl::test {

inline std::string case_name(std::string words) {
  for (char& c : words)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  return words;
}

// Names each case of a suite by its `what`.
struct NameByWhat {
  template <class P>
  std::string operator()(const ::testing::TestParamInfo<P>& info) const {
    return case_name(info.param.what);
  }
};

}  // namespace kl::test
