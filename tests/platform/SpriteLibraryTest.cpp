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

// Edges that overlap, run past the picture or have no scale cannot be sliced.
TEST(SpriteLibraryTest, RefusesBordersThatDoNotFit) {
  const std::vector<std::uint8_t> px(8 * 4 * 4);
  const PictureBorder bad[] = {{5, 0, 4, 0}, {0, 3, 0, 2}, {-1, 0, 0, 0}, {1, 1, 1, 1, 0}};
  SpriteLibrary lib;
  for (const PictureBorder& b : bad) EXPECT_FALSE(lib.Register("a", 8, 4, px, b)) << b.left << b.bottom;
  EXPECT_FALSE(lib.Has("a"));
  ASSERT_TRUE(lib.Register("a", 8, 4, px, {4, 2, 4, 2, 2}));
  EXPECT_EQ(lib.Find("a")->border.right, 4);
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
