#pragma once

namespace busker {

class ScenarioRunner;

// Script commands that read the game core: `record` prints the record as its
// stored JSON line.
void AddCoreCommands(ScenarioRunner& runner);

}  // namespace busker
