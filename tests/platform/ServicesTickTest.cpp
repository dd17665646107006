/*
 * Checks that web requests and ad loads advance from the engine's own frame, with scripted
 * services standing in for the network and the ad SDK. A test scripts an answer or a delay, starts
 * the request, then steps engine.Frame by hand and looks at what has arrived. Web answers mostly
 * pass through a routine that sleeps on its request and copies the outcome into plain fields,
 * which the test can still read once the routine has ended.
 */
#include <gtest/gtest.h>

#include "backends/headless/ScriptedAdSdk.h"
#include "backends/headless/ScriptedHttpClient.h"
#include "platform/Component.h"
#include "platform/Context.h"
#include "platform/Engine.h"
#include "platform/HttpClient.h"

namespace busker {
namespace {

// A routine that fetches an address and keeps what came back.
class Fetcher : public Component {
 public:
  TimedRoutine Fetch(std::string url) {
    auto req = Ctx().services.http->Get(url);
    co_await WaitRequest{req};
    resumedAt = Ctx().time.frameCount;
    code = req->responseCode();
    body = req->text();
    failed = req->isNetworkError() || req->isHttpError();
  }
  // resumedAt stays at -1 until the routine gets past its wait, so a test can tell "still waiting"
  // from any real frame number.
  long resumedAt = -1, code = 0;
  std::string body;
  bool failed = false;
};

class ServicesTickTest : public ::testing::Test {
 protected:
  // Members are built in declaration order, and both scope and engine take ctx, so ctx must stay
  // declared ahead of them.
  ServicesTickTest() : scope(ctx), engine(ctx) {
    auto h = std::make_unique<ScriptedHttpClient>();
    // The raw pointer has to be taken before the move, which leaves h empty; the context owns the
    // client from then on.
    http = h.get();
    ctx.services.http = std::move(h);
    fetcher = ctx.scene->CreateObject("fetcher")->AddComponent<Fetcher>();
  }
  Context ctx;
  ContextScope scope;
  Engine engine;
  ScriptedHttpClient* http = nullptr;
  Fetcher* fetcher = nullptr;
};

TEST_F(ServicesTickTest, RoutineWaitsUntilTheFramePollDeliversTheAnswer) {
  ScriptedHttpClient::Reply reply;
  reply.body = "{\"success\":true}";
  reply.polls = 3;
  http->Answer("https://s.example/ad/x?ip=1", reply);
  fetcher->StartRoutine(fetcher->Fetch("https://s.example/ad/x?ip=1"));
  // With polls at 3, two frames use up two polls and the routine must still be asleep.
  for (int i = 0; i < 2; ++i) engine.Frame(0.02f);
  EXPECT_EQ(fetcher->resumedAt, -1);
  engine.Frame(0.02f);
  EXPECT_EQ(fetcher->resumedAt, 3);  // answered in the third frame's poll, resumed in that frame
  EXPECT_EQ(fetcher->body, "{\"success\":true}");
  EXPECT_FALSE(fetcher->failed);
  EXPECT_EQ(http->requested, std::vector<std::string>{"https://s.example/ad/x?ip=1"});
}

TEST_F(ServicesTickTest, UnscriptedOfflineAndErrorAnswersFail) {
  ScriptedHttpClient::Reply missing;
  missing.code = 404;
  http->AnswerPrefix("https://s.example/", missing);
  fetcher->StartRoutine(fetcher->Fetch("https://s.example/cpm/x"));
  engine.Frame(0.02f);
  EXPECT_TRUE(fetcher->failed);
  EXPECT_EQ(fetcher->code, 404);

  auto unscripted = http->Get("https://elsewhere.example/");
  http->offline = true;
  auto offline = http->Get("https://s.example/cpm/x");
  engine.Frame(0.02f);
  EXPECT_TRUE(unscripted->isNetworkError());
  EXPECT_TRUE(offline->isNetworkError());
  EXPECT_FALSE(offline->isHttpError());
}

TEST_F(ServicesTickTest, AdEventsArriveFromTheFrameEvenAtTimeScaleZero) {
  auto sdk = std::make_unique<ScriptedAdSdk>();
  ScriptedAdSdk* ads = sdk.get();
  ctx.services.ads = std::move(sdk);
  ads->loadDelay = 1.0;
  int loaded = 0;
  auto tie = ads->rewardedAdLoaded.Add([&](const std::string&) { ++loaded; });
  ads->LoadRewardedAd("r1");
  ctx.time.timeScale = 0;
  // Nine frames of 0.1 make 0.9 seconds, short of the 1.0 delay; the last one of 0.11 brings 1.01,
  // clear of float rounding. Game time stands still throughout, so the delay has to run on
  // unscaled time.
  for (int i = 0; i < 9; ++i) engine.Frame(0.1f);
  EXPECT_EQ(loaded, 0);
  engine.Frame(0.11f);
  EXPECT_EQ(loaded, 1);
  EXPECT_TRUE(ads->IsRewardedAdReady("r1"));
}

}  // namespace
}  // namespace busker
