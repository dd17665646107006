#pragma once

namespace busker {

class Context;
class Scene;

// Registers the game scene (index 0) and every object template the game
// loads by resource path. The app calls this once per context.
void RegisterContent(Context& ctx);

// Builds the game scene into a scene that is being loaded.
void BuildGameScene(Scene& scene);

// Registers the street templates: "Ways 1".."Ways 3", "Level 1".."Level 6",
// "Coin" and "CoinPart".
void RegisterStreetTemplates(Context& ctx);

}  // namespace busker
