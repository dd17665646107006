#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/Notifications.h"

namespace busker {

class Context;
class GameController;
class ScenarioRunner;

// The screen point of a super citizen who can still be made to look, with
// nobody in front of him; false when none is on screen.
bool SuperOnScreen(Context& ctx, GameController& gc, glm::vec2& at);

// The notification schedule as one JSON array: per entry its id, title,
// text, channel, icon, the local time it first fires ("firstAt"), how far
// that is from `now` in milliseconds ("inMs") and its repeat interval in
// milliseconds ("repeatMs", 0 for once).
std::string ScheduleJson(const std::vector<Notifications::Scheduled>& schedule, std::int64_t now);

// Script commands of the timed events:
//   notifications   the schedule the game left with the device, as above
//   events          one JSON line of the events' state: booster stage and
//                   seconds, auto-tap seconds, question countdown, which
//                   dialogs are up, the special button, the super citizen
//   coin-value      what a common citizen's coin is worth now
//   tap-super [S]   runs frames until a super citizen who can still be made
//                   to look is on screen (at most S seconds, default 60),
//                   then taps him; fails when none comes
void AddEventCommands(ScenarioRunner& runner);

}  // namespace busker
