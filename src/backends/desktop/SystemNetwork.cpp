/*
 * Stores the offline setting, whose opposite IsReachable reports until SetOffline changes it.
 */
#include "backends/desktop/SystemNetwork.h"

namespace busker {

SystemNetwork::SystemNetwork(bool offlineSetting) : offline_(offlineSetting) {}

}  // namespace busker
