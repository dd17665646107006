#include "platform/ScrollList.h"

#include <gtest/gtest.h>

#include "platform/Button.h"
#include "platform/Canvas.h"
#include "platform/Image.h"
#include "platform/RectMask2D.h"
#include "support/EngineFixture.h"

namespace busker {
namespace {

// A 200-unit frame in the middle of the reference screen (380..580 from the
// bottom) holding a 500-unit list with a 100-unit button as its first row.
class ScrollListTest : public test::EngineFixture {
 protected:
  void SetUp() override {
    ctx.screen.size = {540, 960};
    GameObject* canvas = scene().CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    GameObject* frame = scene().CreateObject("Frame", canvas);
    frame->MakeRect().sizeDelta = {300, 200};
    frame->AddComponent<Image>();
    frame->AddComponent<RectMask2D>();
    content = scene().CreateObject("Content", frame);
    auto& r = content->MakeRect();
    r.anchorMin = r.anchorMax = r.pivot = {0.5f, 1};
    r.sizeDelta = {300, 500};
    list = frame->AddComponent<ScrollList>();
    list->content = content;
    list->contentHeight = 500;
    GameObject* row = scene().CreateObject("Row", content);
    auto& rr = row->MakeRect();
    rr.anchorMin = rr.anchorMax = {0.5f, 1};
    rr.anchoredPosition = {0, -50};
    rr.sizeDelta = {300, 100};
    row->AddComponent<Image>();
    row->AddComponent<Button>()->AddListener([this] { ++presses; });
    Frames(1);
  }
  // A finger down at `from`, moved to each point a frame at a time, lifted at the last.
  void Drag(glm::vec2 from, std::initializer_list<glm::vec2> path) {
    ctx.input.PointerDown(from);
    Frames(1);
    glm::vec2 last = from;
    for (glm::vec2 p : path) {
      ctx.input.PointerMove(last = p);
      Frames(1);
    }
    ctx.input.PointerUp(last);
    Frames(1);
  }
  float Offset() const { return content->rect()->anchoredPosition.y; }

  GameObject* content = nullptr;
  ScrollList* list = nullptr;
  int presses = 0;
};

TEST_F(ScrollListTest, TheFingerMovesTheListWithinItsEnds) {
  Drag({270, 450}, {{270, 500}, {270, 550}});
  EXPECT_FLOAT_EQ(Offset(), 100);
  Drag({270, 450}, {{270, 900}});  // far past the last row
  EXPECT_FLOAT_EQ(Offset(), list->maxOffset());
  EXPECT_FLOAT_EQ(list->maxOffset(), 300);
  Drag({270, 550}, {{270, 100}});  // and back past the first
  EXPECT_FLOAT_EQ(Offset(), 0);
  EXPECT_EQ(presses, 0) << "a drag is no press";
}

TEST_F(ScrollListTest, APressOutsideTheFrameMovesNothing) {
  Drag({270, 300}, {{270, 500}});
  EXPECT_FLOAT_EQ(Offset(), 0);
}

struct SlopCase {
  const char* name;
  float travel;  // reference pixels between down and up
  int presses;
};

class PressSlop : public ScrollListTest, public ::testing::WithParamInterface<SlopCase> {};

// The first row's button, 480..580 from the bottom: a finger that wobbles
// presses it, one that drags the list does not.
TEST_P(PressSlop, AReleaseAfterADragPressesNothing) {
  Drag({270, 520}, {{270 + GetParam().travel, 520}});
  EXPECT_EQ(presses, GetParam().presses);
}

INSTANTIATE_TEST_SUITE_P(Travel, PressSlop,
                         ::testing::Values(SlopCase{"Still", 0, 1}, SlopCase{"Wobble", 10, 1},
                                           SlopCase{"Drag", 14, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace busker
