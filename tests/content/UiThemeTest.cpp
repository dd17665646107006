#include "content/UiTheme.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/Image.h"
#include "platform/MeshRenderer.h"
#include "platform/SpriteRenderer.h"
#include "support/GameFixture.h"

namespace busker::test {
namespace {

using UiThemeScene = GameFixture;

// Every picture the game scene names, on screen or in the street, is one the
// content draws; the renderer would otherwise show a plain white box.
TEST_F(UiThemeScene, EveryPictureTheSceneNamesIsDrawn) {
  Launch();
  Frames(2);
  std::set<std::string> missing;
  auto check = [&](const std::string& name) {
    if (!name.empty() && !ctx.sprites.Has(name)) missing.insert(name);
  };
  for (Image* i : ctx.scene->FindComponents<Image>(true)) check(i->sprite);
  for (SpriteRenderer* r : ctx.scene->FindComponents<SpriteRenderer>(true)) check(r->sprite);
  for (MeshRenderer* r : ctx.scene->FindComponents<MeshRenderer>(true)) check(r->texture);
  std::string list;
  for (const std::string& n : missing) list += n + " ";
  EXPECT_TRUE(missing.empty()) << list;
}

// Sliced pictures have clear corners to round and a solid middle to stretch;
// the slicing of one that had neither would show.
TEST(UiThemeTest, SlicedPicturesAreRoundedSlabs) {
  int sliced = 0;
  UiTheme::Each([&](const UiTheme::Entry& e) {
    if (!e.border.any()) return;
    ++sliced;
    const Picture& p = e.picture;
    EXPECT_LT(p.At(0, 0).a, 0.1f) << e.name;
    EXPECT_LT(p.At(p.width() - 1, p.height() - 1).a, 0.1f) << e.name;
    EXPECT_GT(p.At(p.width() / 2, p.height() / 2).a, 0.99f) << e.name;
    EXPECT_LE(e.border.left + e.border.right, p.width()) << e.name;
  });
  EXPECT_GT(sliced, 0);
}

}  // namespace
}  // namespace busker::test
