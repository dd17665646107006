#pragma once

namespace busker {

class ScenarioRunner;

// Scenario commands of the ads:
//   ads ready|none|fail-load|fail-show   how the simulated ad network answers
//   ad watch    let the ad on screen run to its end, then close it
//   ad close    close it now (a rewarded ad before its end pays nothing)
//   ad state    what is loaded and showing, the interstitial wait, as JSON
//   expect ad FIELD OP VALUE   one field of that state, as `expect record` does
void AddAdCommands(ScenarioRunner& runner);

}  // namespace busker
