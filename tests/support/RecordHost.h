#pragma once
#include <cstdint>

#include "app/GameHost.h"
#include "app/HeadlessServices.h"
#include "core/Save.h"
#include "events/AFKTime.h"
#include "platform/LocalClock.h"
#include "platform/PrefsStore.h"

namespace busker::test {

// Host options for the real game, headless, quiet and in memory, whose store
// already holds the given record: a test starts where a player would be.
inline HostOptions FromRecord(const Save& start, std::uint64_t seed = 1) {
  HostOptions o;
  o.quietLog = true;
  o.logToFile = false;
  o.seed = seed;
  o.installServices = [start](Services& s, const HostOptions& opt) {
    HeadlessServices::InstallInMemory(s, opt);
    s.prefs->SetString(kRecordKey, SaveToJson(start));
    // Left a moment ago: no welcome-back payment unless a test asks for one.
    if (s.clock) s.prefs->SetString("at", AFKTime::At(s.clock->Now()).ToJson());
  };
  return o;
}

}  // namespace busker::test
