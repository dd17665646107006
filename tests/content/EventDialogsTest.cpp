#include <gtest/gtest.h>

#include "app/ObjectPath.h"
#include "support/GameFixture.h"

namespace busker::test {
namespace {

// The events and the ad check reach into the dialogs by child index: each
// index must hold what they take it for.
class EventDialogs : public GameFixture {};

TEST_F(EventDialogs, ChildIndicesHoldWhatTheGameReachesFor) {
  Launch();
  struct Slot {
    const char* path;
    const char* name;
  } slots[] = {
      {"QuestionPanel/0", "Situation"},       {"QuestionRewardPanel/0", "Amount"},
      {"QuestionRewardPanel/6", "QuestionRewardBtton"}, {"QuestionRewardPanel/7", "Verdict"},
      {"SuperPanel/0/0", "SuperText"},        {"SuperPanel/0/6", "SuperYes"},
      {"AdOffer/0", "Amount"},                {"AdOffer/2", "Pictures"},
      {"SpecialPanel/1", "Icon0"},            {"SpecialPanel/4", "Icon3"},
  };
  for (const Slot& s : slots) {
    GameObject* g = ObjectPath::Resolve(*ctx.scene, s.path);
    ASSERT_NE(g, nullptr) << s.path;
    EXPECT_EQ(g->name, s.name) << s.path;
  }
  EXPECT_EQ(gc().QuestionPanel->parent()->name, "QuestionDialog");
  EXPECT_EQ(gc().AdOffer->GetChild(2)->children().size(), 4u);
}

}  // namespace
}  // namespace busker::test
