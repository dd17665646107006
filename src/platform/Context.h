#pragma once
#include <any>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "platform/BuildSettings.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/MainThreadQueue.h"
#include "platform/MeshLibrary.h"
#include "platform/Random.h"
#include "platform/Resources.h"
#include "platform/Scene.h"
#include "platform/SoundLibrary.h"
#include "platform/SpriteLibrary.h"
#include "platform/Services.h"
#include "platform/Time.h"

namespace busker {

struct Screen {
  glm::vec2 size{540, 960};  // pixels
  bool keepAwake = false;
  int antiAliasing = 0;
  // Real time (Time::unscaledTime) until which the window shakes the picture
  // after a haptic impulse; devices with a motor leave it at 0.
  double shakeUntil = 0;
};

// The player's comfort settings, kept in their own store key beside the
// record. The window, the renderer and the effects read them every frame.
struct Comfort {
  bool lowPower = false;       // 30 frames a second, none drawn while nothing moves
  bool reduceMotion = false;   // no shake, fewer particles, nothing pulsing
  bool muteUnfocused = false;  // silent while another window has the focus
  int textSize = 0;            // 0 normal, 1 large, 2 larger
  static constexpr int kTextSizes = 3;
  float textScale() const { return textSize == 2 ? 1.5f : textSize == 1 ? 1.25f : 1.0f; }
};

struct AppInfo {
  std::string packageId = "com.busker.game";
  std::string dataFolder = ".";
  BuildSettings settings;  // read once at start, never logged
};

// Everything one game process holds: clocks, random source, input, templates,
// the scene, the outside services and the state the game keeps in static
// classes. Tests make a fresh one per case; the app makes one per process (or
// per relaunch in a scenario).
class Context {
 public:
  Context();
  ~Context();

  Time time;
  Random random;
  Input input;
  Log log;
  Screen screen;
  Comfort comfort;
  AppInfo app;
  Resources resources;
  // What content generates in code for the window to show and play.
  MeshLibrary meshes;
  SpriteLibrary sprites;
  SoundLibrary sounds;
  Services services;
  // Work other threads hand back; drained once per frame.
  std::shared_ptr<MainThreadQueue> mainThread = std::make_shared<MainThreadQueue>();
  std::unique_ptr<Scene> scene;

  // State of a static class: one T per context, made on first use.
  template <class T>
  T& Statics() {
    auto& slot = statics_[std::type_index(typeid(T))];
    if (!slot) slot = std::make_shared<T>();
    return *std::static_pointer_cast<T>(slot);
  }
  void ResetStatics() { statics_.clear(); }

  static Context* Current();
  static void SetCurrent(Context* c);

 private:
  std::map<std::type_index, std::shared_ptr<void>> statics_;
};

// The context of the running game.
Context& Ctx();

// Makes a context current for a scope and restores the previous one after.
class ContextScope {
 public:
  explicit ContextScope(Context& c) : prev_(Context::Current()) { Context::SetCurrent(&c); }
  ~ContextScope() { Context::SetCurrent(prev_); }

 private:
  Context* prev_;
};

}  // namespace busker
