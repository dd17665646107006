#pragma once

namespace busker {

class Context;

// Registers every template and scene of the game with a fresh context.
void RegisterContent(Context& ctx);

}  // namespace busker
