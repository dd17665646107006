// Game code may not reach a backend: compiled as a file of core/, this
// include must not be found.
#include "platform/Component.h"
#include "world/Citizen.h"
#include "backends/sdl/SdlWindow.h"
