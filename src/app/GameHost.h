#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/Context.h"
#include "platform/Engine.h"

namespace busker {

struct HostOptions {
  std::string dataDir;          // where the store and the log live
  std::uint64_t seed = 1;
  BuildSettings settings;
  bool quietLog = false;        // keep the engine log off stderr
  bool logToFile = true;        // busker.log in the data folder
  // Installs the outside services into a fresh set (headless doubles or the
  // desktop backends). Called on the first launch only: a relaunch keeps them,
  // as the device keeps the store, the clock and the notification schedule.
  std::function<void(Services&, const HostOptions&)> installServices;
  // Called on every relaunch with the kept services: replaces those that live
  // in the process rather than on the device (the ad SDK), as a new process
  // starts them afresh. Unset, every service is kept.
  std::function<void(Services&, const HostOptions&)> renewOnRelaunch;
  // Registers templates and scenes. Defaults to the game's content.
  std::function<void(Context&)> registerContent;
};

// Owns the running game: one Context and Engine per launch. Quit ends the
// launch (the components hear OnApplicationQuit); Relaunch starts again as a
// new process would, with the same store.
class GameHost {
 public:
  explicit GameHost(HostOptions options);
  ~GameHost();

  void Launch();
  void Quit();
  void Relaunch();
  bool running() const { return running_; }

  // One frame of the given real length.
  void Step(float seconds);
  Context& ctx() { return *ctx_; }
  // The services of the running launch, or those kept while the game is closed.
  Services& services() { return parked_ ? *parked_ : ctx_->services; }
  Engine& engine() { return *engine_; }
  int launches() const { return launches_; }
  const HostOptions& options() const { return options_; }

 private:
  HostOptions options_;
  std::unique_ptr<Context> ctx_;
  std::unique_ptr<Engine> engine_;
  std::unique_ptr<Services> parked_;
  bool running_ = false;
  int launches_ = 0;
};

}  // namespace busker
