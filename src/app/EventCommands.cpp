/*
 * Adds script commands that report the timed events of the running game and tap a super citizen.
 * Each handler checks its arguments first and, on failure, returns false with the reason in `e`;
 * those that report write one line to `out`, while tap-super writes nothing. SuperOnScreen does
 * the search for tap-super and also for the simulator's seat, so both tap by the same rule. The
 * handlers look up the controller or the services on each call and keep neither, so a relaunch
 * between two commands does no harm.
 */
#include "app/EventCommands.h"

#include <cmath>
#include <ostream>

#include <nlohmann/json.hpp>

#include "app/CoreCommands.h"
#include "app/GameHost.h"
#include "app/ScenarioRunner.h"
#include "app/ScriptNumbers.h"
#include "core/GameController.h"
#include "core/SceneHelpers.h"
#include "events/SpecialOffer.h"
#include "events/StreetQuestions.h"
#include "platform/Camera.h"
#include "platform/Context.h"
#include "platform/Physics.h"
#include "world/Citizen.h"
#include "world/WayController.h"
#include "platform/LocalClock.h"
#include "platform/Services.h"

namespace busker {

// Times in the schedule are whole seconds, hence the factors of 1000: an entry due 90 s after
// `now` gets inMs 90000, one already past gets a negative number. The keys keep the order written
// here, and an empty schedule gives [].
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

// Takes the first citizen that passes every test, in the order of the ways, not the one closest to
// the camera. The cheap checks come before the ray cast. `at` is written only on success.
bool SuperOnScreen(Context& ctx, GameController& gc, glm::vec2& at) {
  Camera* cam = gc.cam.get();
  if (!cam) return false;
  for (const auto& w : gc.ways) {
    WayController* way = w.get();
    if (!way) continue;
    for (const Weak<Citizen>& wc : way->citizens) {
      Citizen* c = wc.get();
      if (!c || !c->isSuper || !c->look) continue;
      glm::vec3 p = cam->WorldToScreenPoint(c->transform().TransformPoint({0, 0.9f, 0}));
      // A point behind the camera can also project into the screen area, so z must be positive.
      // The margins keep the tap off the edges: on a 1080 by 1920 screen x must lie strictly
      // between 20 and 1060, y between 120 and 1800.
      if (!(p.z > 0 && p.x > 20 && p.y > 120 && p.x < ctx.screen.size.x - 20 && p.y < ctx.screen.size.y - 120))
        continue;
      // A tap takes the nearest citizen under it: only one with nobody in front.
      Physics* physics = ctx.services.physics.get();
      if (!physics) continue;
      auto hits = physics->RaycastAll(cam->ScreenPointToRay({p.x, p.y}), 120);
      // The loop relies on no order among the hits and picks the smallest distance itself. With no
      // hit within 120 units nearest stays null and the citizen is passed over.
      const RaycastHit* nearest = nullptr;
      for (const auto& h : hits)
        if (!nearest || h.distance < nearest->distance) nearest = &h;
      if (nearest && nearest->gameObject.get() == c->gameObject()) {
        at = {p.x, p.y};
        return true;
      }
    }
  }
  return false;
}

void AddEventCommands(ScenarioRunner& runner) {
  runner.AddCommand("events", [&runner](const std::vector<std::string>& a, std::ostream& out, std::string& e) {
    if (!a.empty()) return e = "usage: events", false;
    GameController* gc = RunningController(runner, e);
    if (!gc) return false;
    const StreetQuestions* q = gc->questions.get();
    const SpecialOffer* o = gc->specialOffer.get();
    // A missing questions or offer object reads as false here rather than failing the command, so
    // the line has the same keys every time.
    nlohmann::ordered_json j = {{"boosterInt", gc->sv.boosterInt},
                                {"boosterTime", gc->sv.boosterTime},
                                {"autoTapTime", gc->sv.autoTapTime},
                                {"questionTime", gc->sv.questionTime},
                                {"questionOpened", q && q->questionOpened},
                                {"specialShown", scene::Showing(gc->SpecialPanel)},
                                {"adOfferOpened", o && o->adOfferOpened},
                                {"welcomeBackOpened", gc->welcomeBackOpened},
                                {"superCitizen", gc->superCitizen},
                                {"superWaiting", gc->superWaiting},
                                {"superDecision", gc->superDecision}};
    out << j.dump() << '\n';
    return true;
  });
  runner.AddCommand("coin-value", [&runner](const std::vector<std::string>& a, std::ostream& out, std::string& e) {
    if (!a.empty()) return e = "usage: coin-value", false;
    GameController* gc = RunningController(runner, e);
    if (!gc) return false;
    out << gc->GetCoinCost(1) << '\n';
    return true;
  });
  runner.AddCommand("tap-super", [&runner](const std::vector<std::string>& a, std::ostream&, std::string& e) {
    double limit = 60;
    if (a.size() > 1) return e = "usage: tap-super [SECONDS]", false;
    // Read as every other time limit: "5s" or "1e9" is a slip, not 5 s or thirty years.
    if (a.size() == 1 &&
        !ScriptNumbers::Within(a[0], 0, ScriptNumbers::kMaxWaitSeconds, "tap-super SECONDS", limit, e))
      return false;
    // The bound is inclusive, so even a limit of 0 looks once before giving up. Each round looks
    // first and steps afterwards: a citizen already in view is tapped without running a frame
    // first.
    for (long i = 0; i <= std::lround(limit / ScenarioRunner::kStep); ++i) {
      // Fetched again in every round, because the frame just run may have ended the game or
      // replaced its controller.
      GameController* gc = RunningController(runner, e);
      if (!gc) return false;
      glm::vec2 at;
      if (SuperOnScreen(runner.host().ctx(), *gc, at)) {
        runner.TapAt(at.x, at.y);
        return true;
      }
      runner.StepFrames(1);
    }
    return e = "no super citizen came on screen", false;
  });
  runner.AddCommand("notifications", [&runner](const std::vector<std::string>& a, std::ostream& out,
                                               std::string& e) {
    if (!a.empty()) return e = "usage: notifications", false;
    // Asks the host and not the controller, so the schedule can still be read after the game has
    // quit, from the services the host keeps.
    Services& s = runner.host().services();
    if (!s.notifications) return e = "this run has no notifications", false;
    // Without a clock `now` counts as 0, and inMs is then the firing time itself in milliseconds.
    out << ScheduleJson(s.notifications->List(), s.clock ? s.clock->Now() : 0) << '\n';
    return true;
  });
}

}  // namespace busker
