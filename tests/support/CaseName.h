#pragma once
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <type_traits>

namespace busker::test {

// Names a parameterised case after what it is: its `name` or `what` field,
// a plain number or the start of a text (with its index, as those may repeat
// once cleaned), the index otherwise. Characters a test name cannot hold
// become '_'.
struct CaseName {
  static std::string Clean(const std::string& s) {
    std::string out;
    for (char c : s) out += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return out.empty() ? "_" : out;
  }
  template <class T>
  std::string operator()(const ::testing::TestParamInfo<T>& i) const {
    const std::string index = std::to_string(i.index);
    if constexpr (requires { std::string(i.param.name); })
      return Clean(std::string(i.param.name));
    else if constexpr (requires { std::string(i.param.what); })
      return Clean(std::string(i.param.what));
    else if constexpr (std::is_arithmetic_v<T>)
      return Clean(std::to_string(i.param)) + "_" + index;
    else if constexpr (std::is_convertible_v<T, std::string>)
      return Clean(std::string(i.param).substr(0, 32)) + "_" + index;
    else
      return index;
  }
};

}  // namespace busker::test
