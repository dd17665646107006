#include "backends/desktop/SystemNetwork.h"

#include <cstdlib>
#include <string>

namespace busker {

SystemNetwork::SystemNetwork(bool offlineSetting) : offline_(offlineSetting) {
  if (const char* env = std::getenv("BUSKER_OFFLINE")) {
    std::string v(env);
    if (v == "1" || v == "true" || v == "yes") offline_ = true;
    if (v == "0" || v == "false" || v == "no") offline_ = false;
  }
}

}  // namespace busker
