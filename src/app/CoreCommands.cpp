#include "app/CoreCommands.h"

#include <ostream>

#include <nlohmann/json.hpp>

#include "app/ScenarioRunner.h"
#include "core/GameController.h"
#include "core/Save.h"

namespace busker {

GameController* RunningController(ScenarioRunner& runner, std::string& error) {
  if (!runner.RequireRunning(error)) return nullptr;
  GameController* gc = GameController::Main();
  if (!gc) error = "no game controller in the scene";
  return gc;
}

void AddCoreCommands(ScenarioRunner& runner) {
  runner.AddCommand("record", [&runner](const std::vector<std::string>& a, std::ostream& out, std::string& e) {
    GameController* gc = RunningController(runner, e);
    if (!gc) return false;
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
