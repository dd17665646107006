// The engine knows nothing of the game above it: compiled as a file of
// platform/, this include must not be found.
#include "platform/Scene.h"
#include "core/GameController.h"
