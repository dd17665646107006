#include "platform/Context.h"

#include <cstdlib>
#include <iostream>

namespace busker {

namespace {
// The one process-wide pointer: which context is running.
Context* g_current = nullptr;
}  // namespace

Context::Context() : scene(std::make_unique<Scene>(time)) {}

Context::~Context() {
  // Scene hooks may still reach the context while the scene is torn down.
  ContextScope scope(*this);
  scene.reset();
  statics_.clear();
}

Context* Context::Current() { return g_current; }
void Context::SetCurrent(Context* c) { g_current = c; }

Context& Ctx() {
  if (!g_current) {
    std::cerr << "busker: no game context is running\n";
    std::abort();
  }
  return *g_current;
}

}  // namespace busker
