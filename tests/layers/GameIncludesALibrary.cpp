// Outside libraries stay in their backend folder: read with the game's
// include rule, this file must be refused for its SDL include.
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>
#include <SDL2/SDL.h>
