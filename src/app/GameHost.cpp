/*
 * Runs the game as a series of launches, each with a new Context and Engine, while the services
 * pass from one to the next through parked_. Quit stops the engine, clears the scene and parks the
 * services; the next Launch takes them back instead of installing new ones. Launch while running
 * and Quit while stopped do nothing.
 */
#include "app/GameHost.h"

#include "content/Content.h"
#include "platform/Physics.h"

namespace busker {

GameHost::GameHost(HostOptions options) : options_(std::move(options)) {
  if (!options_.registerContent) options_.registerContent = RegisterContent;
}

GameHost::~GameHost() {
  if (running_) Quit();
  if (ctx_) {
    ContextScope scope(*ctx_);
    ctx_->scene->Clear();
  }
}

void GameHost::Launch() {
  if (running_) return;
  if (ctx_) {
    ContextScope scope(*ctx_);
    ctx_->scene->Clear();
  }
  // The engine was built on the old context, so it must go before that context is replaced.
  engine_.reset();
  ctx_ = std::make_unique<Context>();
  Context& c = *ctx_;
  ContextScope scope(c);
  // Seed 1 gives 1 on the first launch and 2 on the second: launches differ, yet a whole run
  // repeats.
  c.random.Seed(options_.seed + static_cast<std::uint64_t>(launches_));
  c.log.SetQuiet(options_.quietLog);
  c.app.dataFolder = options_.dataDir;
  c.app.settings = options_.settings;
  if (options_.logToFile && !options_.dataDir.empty()) c.log.OpenFile(options_.dataDir);
  if (parked_) {
    c.services = std::move(*parked_);
    parked_.reset();
    if (c.services.physics) c.services.physics->Reset();
    if (options_.renewOnRelaunch) options_.renewOnRelaunch(c.services, options_);
  } else if (options_.installServices) {
    options_.installServices(c.services, options_);
  }
  options_.registerContent(c);
  engine_ = std::make_unique<Engine>(c);
  c.scene->LoadSceneNow(0);
  running_ = true;
  ++launches_;
}

void GameHost::Quit() {
  if (!running_) return;
  engine_->Quit();
  running_ = false;
  ContextScope scope(*ctx_);
  // Cleared while the context still holds its services, which the next line moves out.
  ctx_->scene->Clear();
  parked_ = std::make_unique<Services>(std::move(ctx_->services));
}

void GameHost::Relaunch() {
  Quit();
  Launch();
}

void GameHost::Step(float seconds) {
  if (running_) engine_->Frame(seconds);
}

}  // namespace busker
