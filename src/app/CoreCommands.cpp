#include "app/CoreCommands.h"

#include <ostream>

#include <nlohmann/json.hpp>

#include "app/GameHost.h"
#include "app/ScenarioRunner.h"
#include "core/GameController.h"
#include "core/Save.h"

namespace busker {

void AddCoreCommands(ScenarioRunner& runner) {
  runner.AddCommand("record", [&runner](const std::vector<std::string>& a, std::ostream& out, std::string& e) {
    if (!runner.host().running()) return e = "the game has quit; use relaunch first", false;
    GameController* gc = GameController::Main();
    if (!gc) return e = "no game controller in the scene", false;
    auto all = nlohmann::ordered_json::parse(SaveToJson(gc->sv));
    if (a.empty()) {
      out << all.dump() << '\n';
      return true;
    }
    nlohmann::ordered_json some = nlohmann::ordered_json::object();
    for (const std::string& field : a) {
      if (!all.contains(field)) return e = "the record has no field " + field, false;
      some[field] = all[field];
    }
    out << some.dump() << '\n';
    return true;
  });
}

}  // namespace busker
