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

// A painted picture costs nothing until someone looks at it, and once let
// go it is painted again, the same, under the same revision.
TEST(SpriteLibraryTest, PaintedPicturesArePaintedWhenFoundAndAgainAfterRelease) {
  SpriteLibrary lib;
  int painted = 0;
  ASSERT_TRUE(lib.RegisterPainted(
      "icon", 2, 1,
      [&] {
        ++painted;
        return std::vector<std::uint8_t>{1, 2, 3, 4, 5, 6, 7, 8};
      },
      {1, 0, 0, 0, 1}));
  const auto* peeked = lib.Peek("icon");
  ASSERT_TRUE(peeked);
  EXPECT_EQ(peeked->width, 2);
  EXPECT_EQ(peeked->border.left, 1);
  EXPECT_TRUE(peeked->rgba.empty());
  EXPECT_EQ(painted, 0) << "looking at its size paints nothing";

  const auto revision = peeked->revision;
  EXPECT_EQ(lib.Find("icon")->rgba, (std::vector<std::uint8_t>{1, 2, 3, 4, 5, 6, 7, 8}));
  lib.Find("icon");
  EXPECT_EQ(painted, 1);

  ASSERT_TRUE(lib.Release("icon"));
  EXPECT_TRUE(lib.Peek("icon")->rgba.empty());
  EXPECT_EQ(lib.Find("icon")->rgba[7], 8);
  EXPECT_EQ(painted, 2);
  EXPECT_EQ(lib.Find("icon")->revision, revision) << "painting again is no change";
}

TEST(SpriteLibraryTest, OnlyPaintedPicturesCanBeReleased) {
  SpriteLibrary lib;
  ASSERT_TRUE(lib.Register("plain", 1, 1, {9, 9, 9, 9}));
  EXPECT_FALSE(lib.Release("plain"));
  EXPECT_EQ(lib.Find("plain")->rgba.size(), 4u);
  EXPECT_FALSE(lib.Release("nobody"));

  // A frame copied over a painted picture could not be painted again.
  ASSERT_TRUE(lib.RegisterPainted("video", 1, 1, [] { return std::vector<std::uint8_t>(4, 1); }));
  const std::uint8_t frame[4] = {5, 5, 5, 5};
  ASSERT_TRUE(lib.Update("video", 1, 1, frame));
  EXPECT_FALSE(lib.Release("video"));
  EXPECT_EQ(lib.Find("video")->rgba[0], 5);
}

// A painter that gets the size wrong gives a transparent picture of the
// registered size, never a buffer the renderer would read past.
TEST(SpriteLibraryTest, PaintingTheWrongSizeGivesATransparentPicture) {
  SpriteLibrary lib;
  EXPECT_FALSE(lib.RegisterPainted("none", 2, 2, nullptr));
  EXPECT_FALSE(lib.RegisterPainted("flat", 0, 2, [] { return std::vector<std::uint8_t>(); }));
  ASSERT_TRUE(lib.RegisterPainted("short", 2, 2, [] { return std::vector<std::uint8_t>(3, 255); }));
  EXPECT_EQ(lib.Find("short")->rgba, std::vector<std::uint8_t>(16, 0));
}

}  // namespace
}  // namespace busker
