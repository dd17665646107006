/*
 * Lets scenario scripts look at the live game world as single lines of JSON. Both commands refuse
 * arguments, get the game's controller through RunningController and read the state from there
 * without changing it. The ordered JSON type keeps the keys in the order written here, so the
 * output stays steady for scripts that compare it.
 */
#include "app/WorldCommands.h"

#include <ostream>

#include <nlohmann/json.hpp>

#include "app/CoreCommands.h"
#include "app/ScenarioRunner.h"
#include "core/GameController.h"
#include "platform/Camera.h"
#include "platform/Context.h"
#include "platform/Scene.h"
#include "world/Citizen.h"
#include "world/Indicator.h"
#include "world/PlayerController.h"
#include "world/WayController.h"

namespace busker {

void AddWorldCommands(ScenarioRunner& runner) {
  ScenarioRunner* r = &runner;
  runner.AddCommand("citizens", [r](auto& a, std::ostream& out, std::string& e) {
    if (!a.empty()) return e = "usage: citizens", false;
    GameController* gc = RunningController(*r, e);
    if (!gc) return false;
    // On screen: the middle of his body shows in the main camera's picture.
    Camera* cam = nullptr;
    // Without a tagged object or a camera on it, cam stays null and every citizen is listed as not
    // on screen.
    if (GameObject* g = Ctx().scene->FindWithTag("MainCamera")) cam = g->GetComponent<Camera>();
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    // Empty ways are skipped but still counted, so "way" is the index in gc->ways.
    for (std::size_t i = 0; i < gc->ways.size(); ++i) {
      WayController* way = gc->ways[i].get();
      if (!way) continue;
      // The list holds weak references, so a citizen that is gone gives null and is passed over.
      for (const Weak<Citizen>& w : way->citizens) {
        Citizen* c = w.get();
        if (!c) continue;
        list.push_back({{"way", i},
                        {"distance", c->distance},
                        {"go", c->go},
                        {"look", c->look},
                        {"citizenNum", c->citizenNum},
                        {"isSuper", c->isSuper},
                        {"onScreen", cam && cam->Sees(c->transform().position() + glm::vec3(0, 0.9f, 0))}});
      }
    }
    out << list.dump() << '\n';
    return true;
  });
  runner.AddCommand("performer", [r](auto& a, std::ostream& out, std::string& e) {
    if (!a.empty()) return e = "usage: performer", false;
    GameController* gc = RunningController(*r, e);
    if (!gc) return false;
    PlayerController* pc = gc->pc.get();
    if (!pc) return e = "no performer in the scene", false;
    // The pose is written as its enum number, and a performer without an indicator reports energy
    // 0.
    nlohmann::ordered_json j = {
        {"pose", static_cast<int>(pc->currentPose)},
        {"performing", pc->performing()},
        {"energy", pc->indicator ? pc->indicator->indicatorFloat : 0.0f},
        {"actionNum", gc->actionNum},
        {"peopleCreatingFast", gc->peopleCreatingFast}};
    out << j.dump() << '\n';
    return true;
  });
}

}  // namespace busker
