#pragma once

namespace busker {

class Context;

// Makes the game's sounds and pictures (all generated in code) and registers
// them with the context's libraries under the names the scene uses.
void RegisterMedia(Context& ctx);

}  // namespace busker
