// Content builds the scene from game components only: compiled as a file of
// content/, the host in app/ must not be found.
#include "core/GameController.h"
#include "app/GameHost.h"
