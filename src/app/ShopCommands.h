#pragma once

namespace busker {

class ScenarioRunner;

// Scenario commands that read the game controller's state:
//   record [FIELD...]  the record as the game holds it now (which may be ahead
//                      of the stored one), one JSON object, only the named
//                      fields when some are given
//   links              every web address the game has asked to open, one a line
void AddShopCommands(ScenarioRunner& runner);

}  // namespace busker
