/*
 * Lets scripts read the running game's record, check one value of it, and keep a journal of saves.
 * The record commands get the controller first, turn its live save into JSON, and work on that
 * copy, so they cannot change the game. The journal works differently: it wraps the host's
 * preferences store in place, and the game goes on saving through the wrapper.
 */
#include "app/CoreCommands.h"

#include <ostream>

#include <nlohmann/json.hpp>

#include "app/Expectation.h"
#include "app/GameHost.h"
#include "app/JournalingPrefsStore.h"
#include "app/ScenarioRunner.h"
#include "core/GameController.h"
#include "core/Save.h"

namespace busker {

// RequireRunning fills in its own reason; the one written here covers a running game whose scene
// has no controller.
GameController* RunningController(ScenarioRunner& runner, std::string& error) {
  if (!runner.RequireRunning(error)) return nullptr;
  GameController* gc = GameController::Main();
  if (!gc) error = "no game controller in the scene";
  return gc;
}

void AddCoreCommands(ScenarioRunner& runner) {
  runner.AddCommand("journal", [&runner](const std::vector<std::string>& a, std::ostream&, std::string& e) {
    if (a.size() != 1) return e = "usage: journal FILE", false;
    // Taken by reference, because the host's own pointer is replaced below.
    auto& prefs = runner.host().services().prefs;
    if (!prefs) return e = "no store", false;
    // A second wrapper around the first would journal each save twice.
    if (dynamic_cast<JournalingPrefsStore*>(prefs.get())) return e = "a journal is kept already", false;
    auto journal = std::make_unique<JournalingPrefsStore>(std::move(prefs), runner.ScriptPath(a[0]).string());
    const bool ok = journal->ok();
    // Installed even if the file could not be opened: the wrapper now owns the real store, and
    // returning without this line would leave the host with none. ok is read earlier because
    // journal is null after the move.
    prefs = std::move(journal);
    if (!ok) return e = "cannot append to " + a[0], false;
    return true;
  });
  runner.AddCommand("record", [&runner](const std::vector<std::string>& a, std::ostream& out, std::string& e) {
    GameController* gc = RunningController(runner, e);
    if (!gc) return false;
    auto all = nlohmann::ordered_json::parse(SaveToJson(gc->sv));
    if (a.empty()) {
      out << all.dump() << '\n';
      return true;
    }
    // Fields come out in the order asked for. Printing waits until the loop is through, so an
    // unknown name prints nothing.
    nlohmann::ordered_json some = nlohmann::ordered_json::object();
    for (const std::string& field : a) {
      if (!all.contains(field)) return e = "the record has no field " + field, false;
      some[field] = all[field];
    }
    out << some.dump() << '\n';
    return true;
  });
  // FIELD is a record field, or one entry of a list field: skills[0].
  runner.AddCommand("expect record", [&runner](const std::vector<std::string>& a, std::ostream&, std::string& e) {
    if (a.size() != 3) return e = "usage: expect record FIELD OP VALUE", false;
    GameController* gc = RunningController(runner, e);
    if (!gc) return false;
    auto all = nlohmann::json::parse(SaveToJson(gc->sv));
    std::string field = a[0];
    // -1 means no index was given; the digits-only check below lets no negative one in.
    long index = -1;
    if (auto open = field.find('['); open != std::string::npos) {
      // For "skills[0]" open is 6 and the size 9, so one character is taken from position 7: "0".
      const std::string digits = field.substr(open + 1, field.size() - open - 2);
      if (field.back() != ']' || digits.empty() || digits.find_first_not_of("0123456789") != std::string::npos)
        return e = "FIELD is a name or name[INDEX], not " + field, false;
      // However long, an index past the end names nothing.
      index = digits.size() > 9 ? 1000000000L : std::stol(digits);
      field = field.substr(0, open);
    }
    if (!all.contains(field)) return e = "the record has no field " + field, false;
    nlohmann::json got = all[field];
    if (index >= 0) {
      if (!got.is_array()) return e = field + " is not a list", false;
      if (static_cast<std::size_t>(index) >= got.size())
        return e = field + " has " + std::to_string(got.size()) + " entries, no " + a[0], false;
      // JSON assignment takes its argument by value, so the entry is copied before the list
      // holding it is replaced.
      got = got[static_cast<std::size_t>(index)];
    }
    return runner.Expect("record " + a[0], got, a[1], Expectation::ScriptValue(a[2]), e);
  });
}

}  // namespace busker
