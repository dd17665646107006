#include "backends/headless/RecordingAudio.h"

#include <gtest/gtest.h>

#include <string>

namespace busker {
namespace {

// A simulated year plays millions of effects: the record must stay bounded
// and still end with the latest ones, in order.
TEST(RecordingAudio, KeepsOnlyTheLatestEffectsOfALongRun) {
  RecordingAudio audio;
  const std::size_t played = RecordingAudio::kKept * 5 + 7;
  for (std::size_t i = 0; i < played; ++i) audio.PlayEffect(std::to_string(i), 1.0f);
  ASSERT_LE(audio.effects.size(), RecordingAudio::kKept);
  ASSERT_GE(audio.effects.size(), RecordingAudio::kKept / 2);
  for (std::size_t k = 0; k < audio.effects.size(); ++k)
    EXPECT_EQ(audio.effects[k].clip, std::to_string(played - audio.effects.size() + k));
}

}  // namespace
}  // namespace busker
