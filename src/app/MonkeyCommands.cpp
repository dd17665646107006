#include "app/MonkeyCommands.h"

#include <memory>
#include <ostream>

#include "app/GameHost.h"
#include "app/MonkeyPlayer.h"
#include "app/ScenarioRunner.h"
#include "app/ScriptNumbers.h"

namespace busker {

namespace {
// A million steps is hours headless; more is a typo.
constexpr std::int64_t kMaxSteps = 1000000;
}  // namespace

void AddMonkeyCommands(ScenarioRunner& runner) {
  // One player for the whole script, so a second `monkey` line goes on with
  // the steps and the draws where the first stopped.
  auto monkey = std::make_shared<std::unique_ptr<MonkeyPlayer>>();
  runner.AddCommand("monkey", [&runner, monkey](const std::vector<std::string>& a, std::ostream& out,
                                                std::string& e) {
    std::int64_t steps;
    if (a.empty() || a.size() > 2 || (a.size() == 2 && a[1] != "trace"))
      return e = "usage: monkey STEPS [trace]", false;
    if (!ScriptNumbers::Whole(a[0], 0, kMaxSteps, "monkey STEPS", steps, e)) return false;
    if (!*monkey) *monkey = std::make_unique<MonkeyPlayer>(runner, runner.host().options().seed);
    std::string broken;
    if (!(*monkey)->Play(steps, broken, a.size() == 2 ? &out : nullptr)) return runner.Fail(e, broken);
    out << "monkey: " << (*monkey)->stepsPlayed() << " steps, every rule held; " << (*monkey)->Seen() << '\n';
    return true;
  });
}

}  // namespace busker
