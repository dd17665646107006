#pragma once
#include <string>

namespace busker {

// The fixed parts of the cross-promotion server's addresses. The server's base
// address and the sample video are settings of the build, read from the
// context each time, so a test or a relaunch with other settings is honoured.
struct CrossPromoConstants {
  // Scheme and host without a trailing "/"; empty when the build has none.
  static std::string ServerAdress();
  static constexpr const char* AdBranch = "ad/";
  static constexpr const char* ImpressionBranch = "cpm/";
  static constexpr const char* ClickBranch = "cpc/";
  static constexpr const char* EmptyBranch = "";
  static std::string TestVideoLink();
};

}  // namespace busker
