#pragma once
#include <string>

namespace busker {

class GameController;
class ScenarioRunner;

// The running game's controller, or nullptr with the reason for a command.
GameController* RunningController(ScenarioRunner& runner, std::string& error);

// Script commands that read the game core: `record [FIELD...]` prints the
// record as the game holds it now, in its stored JSON form, whole or the
// fields named; `expect record FIELD OP VALUE` checks one field of it (or one
// entry, `skills[0]`) in the frame the line runs; `journal FILE` appends
// every record the game saves from then on to FILE, one a line, before the
// store gets it (for runs killed on purpose).
void AddCoreCommands(ScenarioRunner& runner);

}  // namespace busker
