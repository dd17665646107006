#pragma once

namespace busker {

class ScenarioRunner;

// Scenario commands of the shop and dialogs:
//   links   every web address the game has asked to open, one a line
void AddShopCommands(ScenarioRunner& runner);

}  // namespace busker
