#include "app/CoreCommands.h"

#include <ostream>

#include "app/GameHost.h"
#include "app/ScenarioRunner.h"
#include "core/GameController.h"
#include "core/Save.h"

namespace busker {

void AddCoreCommands(ScenarioRunner& runner) {
  runner.AddCommand("record", [&runner](auto& a, std::ostream& out, std::string& e) {
    if (!a.empty()) return e = "usage: record", false;
    if (!runner.host().running()) return e = "the game has quit; use relaunch first", false;
    GameController* gc = GameController::Main();
    if (!gc) return e = "no game controller in the scene", false;
    out << SaveToJson(gc->sv) << '\n';
    return true;
  });
}

}  // namespace busker
