// The guided first game played the way a player plays it: real mouse clicks
// pushed into the window at the points where the citizen, the cup and the
// buttons are drawn, through the window's event pump, input and UI dispatch.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <functional>

#include "WindowScene.h"
#include "app/GameHost.h"
#include "app/HeadlessServices.h"
#include "app/ObjectPath.h"
#include "app/WindowLoop.h"
#include "core/GameController.h"
#include "platform/Button.h"
#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/Collider.h"
#include "world/Citizen.h"

namespace busker::test {
namespace {

// Plays the tutorial from inside the loop, clicking like a player would.
class Player : public Component {
 public:
  bool finished = false;
  std::string failure;

  void Start() override { StartRoutine(Play()); }

 private:
  // Window pixels of a screen point (bottom-left origin, drawable pixels).
  static glm::ivec2 ToWindow(glm::vec2 p) {
    glm::vec2 screen = Ctx().screen.size;
    int w = 0, h = 0;
    SDL_GetWindowSize(SDL_GL_GetCurrentWindow(), &w, &h);
    return {static_cast<int>(p.x * w / screen.x), static_cast<int>((screen.y - p.y) * h / screen.y)};
  }
  static void Click(glm::vec2 screenPoint) {
    glm::ivec2 w = ToWindow(screenPoint);
    Uint32 id = CurrentWindowId();
    PushMouse(SDL_MOUSEMOTION, id, w.x, w.y);
    PushMouse(SDL_MOUSEBUTTONDOWN, id, w.x, w.y);
    PushMouse(SDL_MOUSEBUTTONUP, id, w.x, w.y);
  }

  // Clicks something with the tag once it is in view (a citizen still
  // walking, when asked), again and again until `done` says the click took:
  // on a slow machine a walker may have moved on by the time it lands.
  TimedRoutine ClickWorld(std::string tag, bool walkingCitizen, std::function<bool()> done) {
    for (int tries = 0; tries < 60 * 30 && !done(); ++tries) {
      Scene& s = *Ctx().scene;
      Camera* cam = s.FindWithTag("MainCamera")->GetComponent<Camera>();
      for (GameObject* g : s.FindAllWithTag(tag)) {
        auto* c = g->GetComponent<Citizen>();
        if (walkingCitizen && (!c || !c->look)) continue;
        auto* col = g->GetComponent<Collider>();
        glm::vec3 sp = cam->WorldToScreenPoint(col ? g->transform.TransformPoint(col->center) : g->transform.position());
        glm::vec2 screen = Ctx().screen.size;
        if (sp.z > 0 && sp.x > 20 && sp.x < screen.x - 20 && sp.y > 150 && sp.y < screen.y - 150) {
          Click(sp);
          co_await WaitFrame{};
          break;
        }
      }
      co_await WaitFrame{};
    }
    if (!done()) failure = "clicking what is tagged " + tag + " did nothing";
  }

  TimedRoutine ClickButton(std::string path) {
    GameObject* g = ObjectPath::Resolve(*Ctx().scene, path);
    Canvas* canvas = nullptr;
    for (GameObject* p = g; p && !canvas; p = p->parent()) canvas = p->GetComponent<Canvas>();
    if (!g || !canvas) {
      failure = "no button " + path;
      co_return;
    }
    Click(canvas->ScreenRect(g, Ctx().screen.size).center());
    co_await WaitFrame{};
    co_await WaitFrame{};
  }

  TimedRoutine Play() {
    GameController* gc = GameController::Main();
    co_await WaitSeconds{2};
    auto step = [gc](int n) { return std::function<bool()>([gc, n] { return gc->sv.tutorial >= n; }); };
    co_await StartRoutine(ClickWorld("citizen", true, step(1)));  // step 0: the pointed citizen
    co_await WaitUntil{[gc] { return !gc->COLLECTED_COINS.empty(); }};
    co_await StartRoutine(ClickWorld("cup", false, step(2)));     // step 1: collect
    co_await StartRoutine(ClickWorld("citizen", true, step(3)));  // step 2: the second citizen
    co_await WaitUntil{[gc] { return !gc->COLLECTED_COINS.empty(); }};
    co_await StartRoutine(ClickWorld("cup", false, step(4)));     // step 3: collect again
    co_await WaitUntil{[gc] { return gc->sv.tutorial >= 4 && gc->sv.coins >= 100; }};
    co_await WaitSeconds{0.5f};
    co_await StartRoutine(ClickButton("OpenPanel(0)"));           // the skills tab
    co_await WaitSeconds{0.5f};                                   // let the panel open
    co_await StartRoutine(ClickButton("Skills[0]"));              // first skill for 100
    // Step 5: he performs; collect until 50 coins are in the wallet.
    while (gc->sv.tutorial == 5) {
      co_await WaitSeconds{4};
      if (!gc->COLLECTED_COINS.empty())
        co_await StartRoutine(ClickWorld("cup", false, [gc] { return gc->COLLECTED_COINS.empty(); }));
    }
    co_await WaitSeconds{1};
    co_await StartRoutine(ClickButton("OpenPanel(3)"));           // the personal tab
    co_await WaitSeconds{0.5f};
    co_await StartRoutine(ClickButton("Personal[0]"));
    co_await StartRoutine(ClickButton("PersonalPanel/ClosePanel"));
    co_await WaitSeconds{0.5f};
    for (int i = 0; i < 8; ++i) co_await StartRoutine(ClickButton("IndicatorTap"));
    co_await WaitSeconds{0.5f};
    finished = true;
    PushQuit();
  }
};

TEST(HandPlayedTutorial, ClicksInTheWindowReachStepEight) {
  BUSKER_NEEDS_DISPLAY();
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  TestEventsOnly filter;
  HostOptions o;
  o.quietLog = true;
  o.logToFile = false;
  o.installServices = HeadlessServices::InstallInMemory;
  GameHost host(o);
  host.Launch();
  Player* player;
  {
    ContextScope s(host.ctx());
    player = host.ctx().scene->CreateObject("Player")->AddComponent<Player>();
    host.ctx().time.timeScale = 2;  // the story in half the time; game time drives it all
  }
  WindowOptions w;
  w.maxFrames = 60 * 120;
  ASSERT_EQ(RunWindowLoop(host.ctx(), host.engine(), w), 0);
  ContextScope s(host.ctx());
  EXPECT_TRUE(player->failure.empty()) << player->failure;
  EXPECT_TRUE(player->finished);
  const Save& sv = GameController::Main()->sv;
  EXPECT_EQ(sv.tutorial, 8);
  EXPECT_EQ(sv.skills[0], 1);
  EXPECT_EQ(sv.personal[0], 1);
  EXPECT_TRUE(sv.indTutorial);
}

}  // namespace
}  // namespace busker::test
