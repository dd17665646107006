#include "app/EventCommands.h"

#include <ostream>

#include <nlohmann/json.hpp>

#include "app/GameHost.h"
#include "app/ScenarioRunner.h"
#include "platform/LocalClock.h"
#include "platform/Services.h"

namespace busker {

std::string ScheduleJson(const std::vector<Notifications::Scheduled>& schedule, std::int64_t now) {
  auto list = nlohmann::ordered_json::array();
  for (const auto& n : schedule)
    list.push_back({{"id", n.id},
                    {"title", n.title},
                    {"text", n.text},
                    {"channel", n.channel},
                    {"icon", n.icon},
                    {"firstAt", LocalClock::Format(n.fireAt)},
                    {"inMs", (n.fireAt - now) * 1000},
                    {"repeatMs", n.repeatSeconds * 1000}});
  return list.dump();
}

void AddEventCommands(ScenarioRunner& runner) {
  runner.AddCommand("notifications", [&runner](const std::vector<std::string>& a, std::ostream& out,
                                               std::string& e) {
    if (!a.empty()) return e = "usage: notifications", false;
    Services& s = runner.host().services();
    if (!s.notifications) return e = "this run has no notifications", false;
    out << ScheduleJson(s.notifications->List(), s.clock ? s.clock->Now() : 0) << '\n';
    return true;
  });
}

}  // namespace busker
