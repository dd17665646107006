#include "platform/SpriteLibrary.h"

#include <gtest/gtest.h>

namespace busker {
namespace {

TEST(SpriteLibraryTest, RefusesBuffersThatDoNotFitTheSize) {
  SpriteLibrary lib;
  EXPECT_FALSE(lib.Register("a", 2, 2, std::vector<std::uint8_t>(15)));
  EXPECT_FALSE(lib.Register("a", 0, 4, {}));
  EXPECT_FALSE(lib.Has("a"));
  EXPECT_TRUE(lib.Register("a", 2, 2, std::vector<std::uint8_t>(16)));
}

// The video texture: each frame's copy is a new revision, size may change.
TEST(SpriteLibraryTest, UpdateCopiesFramesUnderNewRevisions) {
  SpriteLibrary lib;
  std::vector<std::uint8_t> frame(4 * 2 * 4, 7);
  ASSERT_TRUE(lib.Update("video", 4, 2, frame.data()));
  auto r1 = lib.Find("video")->revision;
  frame.assign(8 * 8 * 4, 9);
  ASSERT_TRUE(lib.Update("video", 8, 8, frame.data()));
  const auto* p = lib.Find("video");
  EXPECT_NE(p->revision, r1);
  EXPECT_EQ(p->width, 8);
  EXPECT_EQ(p->rgba, frame);
}

}  // namespace
}  // namespace busker
