#pragma once
#include <gtest/gtest.h>

#include <cctype>
#include <sstream>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>

namespace busker::test {

namespace case_name {
// Stands for any field when counting the fields of a case.
struct AnyField {
  template <class T>
  operator T() const;
};
template <class T, std::size_t... I>
constexpr bool TakesFields(std::index_sequence<I...>) {
  return requires { T{(static_cast<void>(I), AnyField{})...}; };
}
// How many fields an aggregate case has, up to eight; 0 for other types.
template <class T, std::size_t N = 8>
constexpr std::size_t FieldCount() {
  if constexpr (!std::is_aggregate_v<T>)
    return 0;
  else if constexpr (TakesFields<T>(std::make_index_sequence<N>()))
    return N;
  else if constexpr (N == 0)
    return 0;
  else
    return FieldCount<T, N - 1>();
}
// The fields of an aggregate case as a tuple of references.
template <class T>
auto Fields(const T& v) {
  constexpr std::size_t n = FieldCount<T>();
  if constexpr (n == 1) {
    const auto& [a] = v;
    return std::tie(a);
  } else if constexpr (n == 2) {
    const auto& [a, b] = v;
    return std::tie(a, b);
  } else if constexpr (n == 3) {
    const auto& [a, b, c] = v;
    return std::tie(a, b, c);
  } else if constexpr (n == 4) {
    const auto& [a, b, c, d] = v;
    return std::tie(a, b, c, d);
  } else if constexpr (n == 5) {
    const auto& [a, b, c, d, e] = v;
    return std::tie(a, b, c, d, e);
  } else if constexpr (n == 6) {
    const auto& [a, b, c, d, e, f] = v;
    return std::tie(a, b, c, d, e, f);
  } else if constexpr (n == 7) {
    const auto& [a, b, c, d, e, f, g] = v;
    return std::tie(a, b, c, d, e, f, g);
  } else {
    const auto& [a, b, c, d, e, f, g, h] = v;
    return std::tie(a, b, c, d, e, f, g, h);
  }
}
}  // namespace case_name

// Names a parameterised case after what it is: its `name` or `what` field;
// else a plain number, the start of a text, or the plain parts (numbers,
// switches, texts) of a tuple or a case struct, with its index since those
// may repeat once cleaned; the index alone otherwise. Characters a test name
// cannot hold become '_'.
struct CaseName {
  static std::string Clean(const std::string& s) {
    std::string out;
    for (char c : s) out += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return out.empty() ? "_" : out;
  }
  template <class V>
  static std::string Part(const V& v) {
    if constexpr (std::is_same_v<V, bool>)
      return v ? "true" : "false";
    else if constexpr (std::is_enum_v<V>)
      return Clean(std::to_string(static_cast<long long>(v)));
    else if constexpr (std::is_floating_point_v<V>) {
      std::ostringstream out;
      out << v;  // 0.5, not 0.500000
      return Clean(out.str());
    } else if constexpr (std::is_arithmetic_v<V>)
      return Clean(std::to_string(v));
    else if constexpr (std::is_convertible_v<V, std::string>)
      return Clean(std::string(v).substr(0, 24));
    else
      return "";
  }
  template <class Tuple>
  static std::string Parts(const Tuple& t) {
    std::string out;
    std::apply([&](const auto&... v) { ((out += Part(v).empty() ? "" : Part(v) + "_"), ...); }, t);
    return out.substr(0, 40);  // the index after it keeps the name unique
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
    else if constexpr (requires { std::tuple_size<T>::value; })
      return Parts(i.param) + index;
    else if constexpr (case_name::FieldCount<T>() > 0)
      return Parts(case_name::Fields(i.param)) + index;
    else
      return index;
  }
};

}  // namespace busker::test
