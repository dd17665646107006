// Each text size with every panel of the overlay open in turn, drawn by the
// window's renderer: no label's text may run out of its rectangle, and the
// larger sizes must draw larger text where there is room. The pictures are
// left in the temporary folder (busker_textsize_<size>_<panel>.png) to look at.
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "WindowScene.h"
#include "backends/gl/GlFramebuffer.h"
#include "backends/gl/GlRenderer.h"
#include "backends/gl/PngFile.h"
#include "backends/sdl/SdlAssets.h"
#include "backends/sdl/SdlWindow.h"
#include "events/Question.h"
#include "events/StreetQuestions.h"
#include "support/ShopFixture.h"

namespace busker::test {
namespace {

const char* const kSizeNames[Comfort::kTextSizes] = {"normal", "large", "larger"};

class TextSizeFixture : public ShopFixture {
 protected:
  virtual int Size() const { return 0; }
  void SetUp() override {
    if (!HaveDisplay()) GTEST_SKIP() << "needs a display: run under xvfb-run";
    ASSERT_TRUE(window_.Open(HiddenWindow()));
    ASSERT_TRUE(renderer_.Init());
    ASSERT_TRUE(target_.Ensure(kGameW, kGameH, 0));
    ctx.screen.size = {kGameW, kGameH};
    // Far on, with coins, so the shop's cards carry their prices and levels.
    LaunchWith(Record(10, 123456789));
    ctx.comfort.textSize = Size();
  }
  // Draws the screen as it is now; the labels that overflow come back.
  std::vector<std::string> Draw(const std::string& what, PngFile::Image* out = nullptr) {
    Frames(20);  // panels done growing open
    target_.Bind();
    renderer_.Render(ctx);
    PngFile::Image img{kGameW, kGameH, 3, renderer_.ReadPixels(kGameW, kGameH)};
    PngFile::Write((std::filesystem::temp_directory_path() /
                    ("busker_textsize_" + std::string(kSizeNames[ctx.comfort.textSize]) + "_" + what + ".png"))
                       .string(),
                   img);
    if (out) *out = std::move(img);
    return renderer_.stats().overflowingLabels;
  }
  // The overlay's panels and dialogs: whatever sits on the canvas under such a name.
  std::vector<GameObject*> Panels() {
    std::vector<GameObject*> v;
    GameObject* canvas = ctx.scene->Find("Canvas", true);
    if (!canvas) return v;
    for (GameObject* g : canvas->children()) {
      const std::string& n = g->name;
      auto ends = [&](const std::string& tail) {
        return n.size() >= tail.size() && n.compare(n.size() - tail.size(), tail.size(), tail) == 0;
      };
      if (ends("Panel") || ends("Dialog")) v.push_back(g);
    }
    return v;
  }

  SdlWindow window_;
  SdlAssets assets_;
  GlRenderer renderer_{assets_};
  GlFramebuffer target_;
};

class TextSizeScreenshot : public TextSizeFixture, public ::testing::WithParamInterface<int> {
 protected:
  int Size() const override { return GetParam(); }
};

TEST_P(TextSizeScreenshot, EveryPanelKeepsItsTextInside) {
  EXPECT_EQ(Draw("street"), std::vector<std::string>{}) << "the street's overlay";
  Press("Settings");
  Press("Comfort");
  EXPECT_EQ(Draw("comfort"), std::vector<std::string>{});
  Press("ComfortClose");
  const std::vector<GameObject*> panels = Panels();
  ASSERT_GT(panels.size(), 5u);
  for (GameObject* p : panels) {
    const bool was = p->activeSelf();
    p->SetActive(true);
    EXPECT_EQ(Draw(p->name), std::vector<std::string>{}) << p->name;
    p->SetActive(was);
  }
}

// The street's questions are the longest texts the game shows in a dialog.
TEST_P(TextSizeScreenshot, EveryQuestionFits) {
  auto* questions = gc().gameObject()->GetComponent<StreetQuestions>();
  ASSERT_NE(questions, nullptr);
  GameObject* dialog = Obj("QuestionDialog");
  ASSERT_NE(dialog, nullptr);
  dialog->SetActive(true);
  for (int num = 0; num < Question::kCount; ++num) {
    questions->SetNewQuestion(num);
    EXPECT_EQ(Draw("question" + std::to_string(num)), std::vector<std::string>{}) << "question " << num;
  }
}

// The comfort panel's first row has room to grow: its letters cover more of
// the picture at each larger size.
TEST_F(TextSizeFixture, LargerSizesDrawLargerText) {
  Press("Settings");
  Press("Comfort");
  int before = 0;
  for (int size = 0; size < Comfort::kTextSizes; ++size) {
    SCOPED_TRACE(kSizeNames[size]);
    ctx.comfort.textSize = size;
    PngFile::Image img;
    Draw("comfort-row", &img);
    // Inside the row's button, 380×72 centred 320 pixels from the top: only
    // its letters are white there.
    int white = 0;
    for (int y = 290; y < 350; ++y)
      for (int x = 90; x < 450; ++x) {
        const std::uint8_t* p = img.at(x, y);
        white += p[0] > 240 && p[1] > 240 && p[2] > 240;
      }
    EXPECT_GT(white, 300) << "the row's text shows";
    if (size > 0) {
      EXPECT_GT(white, before * 1.2) << "larger than the size before";
    }
    before = white;
  }
}

INSTANTIATE_TEST_SUITE_P(Sizes, TextSizeScreenshot, ::testing::Range(0, Comfort::kTextSizes),
                         [](const auto& info) { return std::string(kSizeNames[info.param]); });

}  // namespace
}  // namespace busker::test
