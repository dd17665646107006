#include <gtest/gtest.h>

#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "app/GameHost.h"
#include "app/HeadlessServices.h"
#include "app/ScenarioRunner.h"
#include "support/RecordHost.h"
#include "app/WorldCommands.h"
#include "backends/headless/RecordingAudio.h"
#include "core/GameController.h"
#include "core/Save.h"
#include "platform/PrefsStore.h"
#include "world/CoinPart.h"

namespace busker {
namespace {

// Two minutes of the real game, headless, from a record past the tutorial:
// the player keeps the energy up and taps the cup now and then. Everything
// that lands in the cup must end up in the record, once.
TEST(StreetStory, CoinsThatLandEndUpInTheRecord) {
  Save start = NewSave();
  start.tutorial = 8;
  start.indTutorial = true;
  start.skills[0] = 1;
  GameHost host(test::FromRecord(start, 7));
  host.Launch();
  std::ostringstream out, err;
  ScenarioRunner runner(host, out, err);
  AddWorldCommands(runner);
  ContextScope scope(host.ctx());
  GameController* gc = GameController::Main();
  ASSERT_NE(gc, nullptr);
  ASSERT_EQ(gc->actionList, std::vector<PlayerPose>{PlayerPose::dance});  // the owned skill

  // What lands is read off the cup's books frame by frame: each catch adds
  // one to the level progress, and its value either waits in the cup or has
  // just left it in a collected coin (a tap, or the 31st catch).
  std::int64_t landedCount = 0, landedSum = 0;
  std::set<std::uint64_t> parts;
  bool sawWalking = false, sawStanding = false;
  auto sum = [](const std::vector<std::int32_t>& v) {
    std::int64_t n = 0;
    for (std::int32_t x : v) n += x;
    return n;
  };
  auto step = [&](int frames) {
    for (int i = 0; i < frames; ++i) {
      const std::int32_t progress = gc->sv.currentLevelProgress;
      const std::int64_t waiting = sum(gc->COLLECTED_COINS);
      runner.StepFrames(1);
      std::int64_t left = 0;
      for (CoinPart* p : host.ctx().scene->FindComponents<CoinPart>())
        if (parts.insert(p->gameObject()->id()).second) left += p->cost;
      landedCount += gc->sv.currentLevelProgress - progress;
      landedSum += left + sum(gc->COLLECTED_COINS) - waiting;
    }
  };
  // Commands step a frame of their own; their frame is booked like the others.
  auto run = [&](const std::string& line) {
    const std::int32_t progress = gc->sv.currentLevelProgress;
    const std::int64_t waiting = sum(gc->COLLECTED_COINS);
    std::string e;
    ASSERT_TRUE(runner.RunLine(line, e)) << line << ": " << e;
    std::int64_t left = 0;
    for (CoinPart* p : host.ctx().scene->FindComponents<CoinPart>())
      if (parts.insert(p->gameObject()->id()).second) left += p->cost;
    landedCount += gc->sv.currentLevelProgress - progress;
    landedSum += left + sum(gc->COLLECTED_COINS) - waiting;
  };

  for (int second = 0; second < 120; ++second) {
    for (int k = 0; k < 4; ++k) {
      run("press IndicatorTap");
      step(14);
    }
    if (second % 10 == 5) {
      out.str("");
      run("citizens");
      for (auto& c : nlohmann::json::parse(out.str())) {
        (c["go"].get<bool>() ? sawWalking : sawStanding) = true;
        EXPECT_GE(c["way"].get<int>(), 0);
        EXPECT_EQ(c["citizenNum"].get<int>(), 1);  // the first street's folders
      }
    }
    if (second % 30 == 29) run("tap cup");
    if (second % 40 == 20) run("tap citizen");
  }
  run("tap cup");
  step(120);  // every collected coin has reached the counter

  EXPECT_TRUE(sawWalking);
  EXPECT_TRUE(sawStanding);
  auto* audio = dynamic_cast<RecordingAudio*>(host.services().audio.get());
  ASSERT_NE(audio, nullptr);
  int claps = 0, landings = 0, arrivals = 0;
  for (auto& e : audio->effects) {
    claps += e.clip.rfind("crowd_long_", 0) == 0;
    landings += e.clip == "coin_1" || e.clip == "coin_2";
    arrivals += e.clip == "coin_3";
  }
  EXPECT_GT(claps, 5);
  EXPECT_GT(landedCount, 30);

  Save record;
  ASSERT_TRUE(ParseSave(host.services().prefs->GetString(kRecordKey, ""), record));
  std::int64_t flying = 0;
  auto stillFlying = host.ctx().scene->FindComponents<CoinPart>();
  for (CoinPart* p : stillFlying) flying += p->cost;
  // One sound per catch and one per coin reaching the counter.
  EXPECT_EQ(landings, landedCount);
  EXPECT_EQ(arrivals, static_cast<int>(parts.size() - stillFlying.size()));
  EXPECT_EQ(record.coins, start.coins + landedSum - sum(gc->COLLECTED_COINS) - flying);
  EXPECT_GT(record.coins, start.coins + 30);
  EXPECT_EQ(record.currentLevelProgress, landedCount);
  EXPECT_EQ(record, gc->sv);
}

}  // namespace
}  // namespace busker
