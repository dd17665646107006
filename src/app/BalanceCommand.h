#pragma once
#include <ostream>

namespace busker {

// `busker balance`: the game's price and progression tables, computed by the
// game's own balance functions. With json set, one JSON object:
// {"skills": 11 lists of 10 prices, "equipments", "improvements", "personal"
// (levels 0..24), "levelProgressMax" and "maxLocation" (levels 0..49)}.
int RunBalance(bool json, std::ostream& out);

}  // namespace busker
