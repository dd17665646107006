#pragma once
#include <gtest/gtest.h>

#include "platform/Context.h"
#include "platform/Engine.h"

namespace busker::test {

// A fresh context made current for one test, with an engine to run frames.
class EngineFixture : public ::testing::Test {
 protected:
  EngineFixture() : scope_(ctx), engine(ctx) { ctx.log.SetQuiet(true); }
  void Frames(int n, float dt = 1.0f / 60.0f) {
    for (int i = 0; i < n; ++i) engine.Frame(dt);
  }
  Scene& scene() { return *ctx.scene; }

  Context ctx;

 private:
  ContextScope scope_;

 protected:
  Engine engine;
};

}  // namespace busker::test
