#pragma once

namespace busker {

class ScenarioRunner;

// Script commands that read the game core: `record [FIELD...]` prints the
// record as the game holds it now, in its stored JSON form, whole or the
// fields named.
void AddCoreCommands(ScenarioRunner& runner);

}  // namespace busker
