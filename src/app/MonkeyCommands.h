#pragma once

namespace busker {

class ScenarioRunner;

// `monkey N [trace]`: N steps of a player who tries everything (MonkeyPlayer), drawn
// from the run's seed and checked after each; the first broken rule fails the
// line with the step and the seed that repeat it. With `trace` each step is
// printed as it is played.
void AddMonkeyCommands(ScenarioRunner& runner);

}  // namespace busker
