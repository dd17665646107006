/*
 * Sends citizens along one path and takes them away again. Start begins the cycle once the
 * tutorial is past CollectSecondCoin: a routine waits, then CreateHuman loads a template and ties
 * the new citizen to this way. RemoveHuman drops a citizen and, when the list is empty, starts the
 * next wait, so departures drive the cycle rather than a repeating loop.
 */
#include "world/WayController.h"

#include <algorithm>
#include <string>

#include "core/GameController.h"
#include "platform/BezierPathComponent.h"
#include "platform/Context.h"
#include "platform/GameObject.h"
#include "world/Citizen.h"
#include "world/PlayerController.h"

namespace busker {

void WayController::Start() {
  gc = GameController::Main();
  if (!wayPath) wayPath = gameObject()->GetComponent<BezierPathComponent>();
  if (sending_) return;
  citizens.clear();
  if (gc && gc->sv.tutorial > TutorialStep::CollectSecondCoin) {
    sending_ = true;
    StartSpawnLoop();
  }
}

void WayController::StartSpawnLoop() {
  if (spawnLoop_.running()) return;
  spawnLoop_ = StartRoutine(CreateNewOne());
}

TimedRoutine WayController::CreateNewOne() {
  waitTime = Ctx().random.Float(3, 15);
  // The fast flag is read again each frame, so a wait already under way ends as soon as the flag
  // turns on.
  for (float t = 0; t < waitTime && !(gc && gc->peopleCreatingFast);) {
    t += Ctx().time.deltaTime;
    co_await WaitFrame{};
  }
  CreateHuman();
}

Transform* WayController::CreateHuman() {
  GameController* g = gc.get();
  if (!g) return nullptr;
  if (g->sv.tutorial <= TutorialStep::CollectSecondCoin) g->tutorialCitizenWalking += 1;

  Random& rnd = Ctx().random;
  int folder = 0, number;
  if (rnd.Int(0, 1) == 0) {
    number = rnd.Int(1, 48);
  } else {
    // Location 2, for example, draws from folders 1 to 3; the clamp keeps the highest possible
    // folder at 7.
    folder = rnd.Int(1, std::clamp(g->sv.location, 0, 6) + 1);
    number = rnd.Int(1, 9);
  }
  bool boss = g->superCitizen;
  std::string path = "Citizens/" + std::to_string(folder) + "/Citizen_" + std::to_string(number);
  if (boss) {
    path = "Citizen_Boss_" + std::to_string(rnd.Int(1, 3));
    g->superCitizen = false;
  }
  Scene& scene = *Ctx().scene;
  GameObject* obj = Resources::Instantiate(scene, Ctx().resources.Load(path));
  Citizen* c = obj ? obj->GetComponent<Citizen>() : nullptr;
  if (!c) {
    // A template without its component cannot walk; leave nothing behind.
    if (obj) scene.Destroy(obj);
    return nullptr;
  }
  if (boss) {
    c->isSuper = true;
    if (g->sv.bossTutorial <= 1) c->isTutorialForBoss = true;
  }
  citizens.push_back(c);
  c->wayPath = wayPath;
  c->toRight = rnd.Int(0, 1) == 1;
  c->wc = this;
  c->Player = g->Player;
  c->pc = g->pc;
  // Citizens from folder 0 count as number 1, so citizenNum is never 0.
  c->citizenNum = folder == 0 ? 1 : folder;
  return &obj->transform;
}

void WayController::RemoveHuman(Citizen* citizen) {
  // Entries whose citizen is already gone are swept out too; otherwise they would keep empty()
  // false below and the next wait would not start.
  std::erase_if(citizens, [&](const Weak<Citizen>& w) { return !w || w.get() == citizen; });
  Scene& scene = *Ctx().scene;
  if (citizen) {
    if (GameObject* f = citizen->finger.get()) scene.Destroy(f);
    scene.Destroy(citizen->gameObject());
  }
  GameController* g = gc.get();
  if (!g) return;
  g->tutorialCitizenWalking -= 1;
  if (g->sv.tutorial <= TutorialStep::CollectSecondCoin) {
    g->Tutorail4();
  } else if (citizens.empty()) {
    StartSpawnLoop();
  }
}

}  // namespace busker
