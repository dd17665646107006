/*
 * Draws shapes on a small picture and reads pixels back, then walks the whole catalogue to see
 * that names are unique and that pictures are well covered and differ within their set.
 */
#include "content/PictureCatalogue.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace busker {
namespace {

TEST(Picture, ShapesCoverWhereTheyAreDrawnAndNowhereElse) {
  Picture p(32, 32);
  p.Disc({0.5f, 0.5f}, 0.25f, {1, 0, 0, 1});
  EXPECT_EQ(p.At(16, 16), glm::vec4(1, 0, 0, 1));
  EXPECT_EQ(p.At(2, 2).a, 0.0f);
  // Half-opaque blue over an empty pixel keeps full blue and halves only the alpha, so colour is
  // not stored multiplied by alpha.
  p.Rect({0, 0}, {0.25f, 0.25f}, 0, {0, 0, 1, 0.5f});
  glm::vec4 c = p.At(2, 2);
  EXPECT_NEAR(c.a, 0.5f, 0.01f);
  EXPECT_NEAR(c.b, 1.0f, 0.01f);
}

TEST(PictureCatalogue, EverySetHasDistinctVisiblePictures) {
  std::set<std::string> names;
  // The key is the name up to its last slash, so Icon/Skill/10 is compared byte for byte with the
  // rest of Icon/Skill.
  std::map<std::string, std::set<std::vector<std::uint8_t>>> looksBySet;
  PictureCatalogue::Each([&](const std::string& name, const Picture& p) {
    EXPECT_TRUE(names.insert(name).second) << name;
    int covered = 0;
    for (int y = 0; y < p.height(); ++y)
      for (int x = 0; x < p.width(); ++x) covered += p.At(x, y).a > 0.5f;
    // A 64 by 64 picture would need more than 4096 / 40 = 102 pixels over half opaque.
    EXPECT_GT(covered, p.width() * p.height() / 40) << name << " is nearly empty";
    std::string set = name.substr(0, name.rfind('/'));
    EXPECT_TRUE(looksBySet[set].insert(p.rgba()).second) << name << " looks like another of its set";
  });
  for (const char* set : {"EmojiTrampActionSprites", "EmojiTrampSleepSprites", "EmojiCitizenStaySprites",
                          "EmojiCitizenActionSprites", "EmojiCitizenMimeSprites"})
    EXPECT_GE(PictureCatalogue::EmojiSetSize(set), 1) << set;
  EXPECT_TRUE(names.count("Icon/Skill/10"));
}

}  // namespace
}  // namespace busker
