#pragma once

namespace busker {

class ScenarioRunner;

// Scenario commands that look into the street:
//   citizens   the citizens now on the street, one JSON line: way index (in
//              the game controller's ways), distance walked, go, look,
//              citizenNum, isSuper
//   performer  the performer's pose, energy and place in his skill cycle
void AddWorldCommands(ScenarioRunner& runner);

}  // namespace busker
