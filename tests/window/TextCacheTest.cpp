#include "backends/gl/TextCache.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "WindowScene.h"
#include "backends/sdl/SdlAssets.h"
#include "backends/sdl/SdlWindow.h"

namespace busker::test {
namespace {

// The shipped font as a phone's package might give it: readable whole, no
// file of its own to stream from.
class WholeFilesOnly : public AssetFiles {
 public:
  bool Read(const std::string& name, std::vector<std::uint8_t>& bytes) const override {
    return files_.Read(name, bytes);
  }

 private:
  SdlAssets files_;
};

std::vector<std::uint8_t> Pixels(const GlTexture& t) {
  std::vector<std::uint8_t> px(static_cast<std::size_t>(t.width()) * t.height() * 4);
  t.Bind();
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
  return px;
}

// Streamed from its file or read whole, the font renders every label alike,
// in both weights and at more than one size of each.
TEST(TextCacheTest, AStreamedFontRendersAsOneReadWhole) {
  BUSKER_NEEDS_DISPLAY();
  SdlWindow window;
  ASSERT_TRUE(window.Open(HiddenWindow()));
  SdlAssets files;
  ASSERT_NE(files.Locate(TextCache::kRegularFont), "");
  WholeFilesOnly whole;
  TextCache streamed(files), kept(whole);
  struct Label {
    const char* text;
    int px;
    bool bold;
  };
  for (const Label& l : {Label{"Level 12", 30, false}, Label{"1,234,567", 48, true}, Label{"Shop", 30, true},
                         Label{"Tap the cup", 18, false}}) {
    const GlTexture* a = streamed.Get(l.text, l.px, l.bold, TextCache::Align::Center, 0);
    const GlTexture* b = kept.Get(l.text, l.px, l.bold, TextCache::Align::Center, 0);
    ASSERT_NE(a, nullptr) << l.text;
    ASSERT_NE(b, nullptr) << l.text;
    ASSERT_EQ(a->width(), b->width()) << l.text;
    ASSERT_EQ(a->height(), b->height()) << l.text;
    EXPECT_EQ(Pixels(*a), Pixels(*b)) << l.text;
  }
}

}  // namespace
}  // namespace busker::test
