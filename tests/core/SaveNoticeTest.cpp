#include <gtest/gtest.h>

#include "core/SaveNotice.h"
#include "platform/Label.h"
#include "support/GameFixture.h"

namespace busker::test {
namespace {

using SaveNoticeTest = GameFixture;

TEST_F(SaveNoticeTest, SaysOnceThatProgressIsNotSavedAndOnceThatItIsAgain) {
  Launch();
  Frames(2);
  auto* notice = ctx.scene->FindComponent<SaveNotice>();
  ASSERT_NE(notice, nullptr);
  GameObject* panel = notice->Panel.get();
  ASSERT_NE(panel, nullptr);
  EXPECT_FALSE(panel->activeSelf());

  prefs->writable = false;
  Frames(1);
  EXPECT_TRUE(panel->activeInHierarchy());
  EXPECT_EQ(notice->NoticeText->text, SaveNotice::kCannotSave);
  // Real seconds: an ad that stops the game's time does not keep it up.
  ctx.time.timeScale = 0;
  Frames(static_cast<int>(SaveNotice::kShowSeconds * 60) + 2);
  EXPECT_FALSE(panel->activeSelf());
  Frames(120);
  EXPECT_FALSE(panel->activeSelf());  // said once, not again while it lasts

  prefs->writable = true;
  Frames(1);
  EXPECT_TRUE(panel->activeSelf());
  EXPECT_EQ(notice->NoticeText->text, SaveNotice::kSavedAgain);
}

}  // namespace
}  // namespace busker::test
