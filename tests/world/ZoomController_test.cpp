/*
 * Drives the camera's zoom and pan through wheel, drag and touch input, and through direct zoom()
 * calls. Depth is the camera's local z, held between 0 and 25, while the controller's own z is
 * that depth divided by 25 and sets how far a drag may pan.
 */
#include <gtest/gtest.h>

#include "support/CaseName.h"

#include "support/EngineFixture.h"
#include "world/ZoomController.h"

namespace busker::test {
namespace {

class Zoom : public EngineFixture {
 protected:
  Zoom() {
    GameObject* rig = scene().CreateObject("CameraRig");
    GameObject* cam = scene().CreateObject("Camera", rig);
    zoom = cam->AddComponent<ZoomController>();
    Frames(1);
  }
  glm::vec3& pos() { return zoom->transform().localPosition; }
  // Press, move and release get a frame each, so the controller meets them as separate input
  // states.
  void Drag(glm::vec2 from, glm::vec2 to) {
    ctx.input.PointerDown(from);
    Frames(1);
    ctx.input.PointerMove(to);
    Frames(1);
    ctx.input.PointerUp(to);
    Frames(1);
  }
  ZoomController* zoom;
};

TEST_F(Zoom, TheWheelZoomsLikeAPinchAndStopsAtTheEnds) {
  pos() = {0, 0, 10};
  ctx.input.Scroll(2);  // two notches towards the street
  Frames(1);
  EXPECT_FLOAT_EQ(pos().z, 12);
  Frames(1);  // the wheel's movement is spent in the frame it came in
  EXPECT_FLOAT_EQ(pos().z, 12);
  ctx.input.Scroll(-100);
  Frames(1);
  EXPECT_FLOAT_EQ(pos().z, 0);
  EXPECT_FLOAT_EQ(zoom->z, 0);
}

struct ZoomCase {
  float startDepth, increment, depth;
};
class ZoomSteps : public Zoom, public ::testing::WithParamInterface<ZoomCase> {};
TEST_P(ZoomSteps, DepthStaysWithinItsRange) {
  pos() = {0.5f, -0.5f, GetParam().startDepth};
  zoom->zoom(GetParam().increment);
  EXPECT_FLOAT_EQ(pos().z, GetParam().depth);
  EXPECT_FLOAT_EQ(zoom->z, GetParam().depth / 25);
  // Zooming leaves the sideways offset alone, even at depth 0, where a drag could reach no offset
  // at all.
  EXPECT_EQ(pos().x, 0.5f);
  EXPECT_EQ(pos().y, -0.5f);
}
// An increment counts double: 10 + 1 x 2 = 12. Past the ends the result is clamped, so 24 + 5 x 2
// = 34 becomes 25 and 1 - 5 x 2 = -9 becomes 0.
INSTANTIATE_TEST_SUITE_P(Cases, ZoomSteps,
                         ::testing::Values(ZoomCase{10, 1, 12}, ZoomCase{10, -1, 8},
                                           ZoomCase{24, 5, 25}, ZoomCase{1, -5, 0},
                                           ZoomCase{0, 0, 0}), ::busker::test::CaseName{});

// The pan reaches ±3 × z on each axis, whatever the drag.
struct PanCase {
  float depth;
  glm::vec2 drag;
  glm::vec2 at;
};
class Pan : public Zoom, public ::testing::WithParamInterface<PanCase> {};
TEST_P(Pan, IsBoundByTheZoom) {
  pos().z = GetParam().depth;
  // Writing the position does not update the controller's z; a zero step derives it from the new
  // depth without moving the camera.
  zoom->zoom(0);
  Drag({270, 480}, glm::vec2(270, 480) + GetParam().drag);
  EXPECT_NEAR(pos().x, GetParam().at.x, 1e-4f);
  EXPECT_NEAR(pos().y, GetParam().at.y, 1e-4f);
  EXPECT_FLOAT_EQ(pos().z, GetParam().depth);
}
// The camera moves against the drag on both axes. At depth 12.5, z is 0.5, so the pan stops at 3 x
// 0.5 = 1.5.
INSTANTIATE_TEST_SUITE_P(
    Cases, Pan,
    ::testing::Values(PanCase{25, {-5000, 5000}, {3, -3}}, PanCase{12.5f, {5000, -5000}, {-1.5f, 1.5f}},
                      PanCase{0, {-5000, 5000}, {0, 0}},
                      // a short drag at full zoom: (2 - 1) x 0.01 x 516/540 per pixel
                      PanCase{25, {-100, 0}, {100 * 0.01f * 516.0f / 540.0f, 0}}), ::busker::test::CaseName{});

TEST_F(Zoom, TwoStillFingersDoNotZoomAndSpreadingThemZoomsIn) {
  pos().z = 10;
  zoom->zoom(0);
  ctx.input.SetTouches({{0, {100, 400}, {0, 0}}, {1, {300, 400}, {0, 0}}});
  Frames(5);
  EXPECT_FLOAT_EQ(pos().z, 10);
  // The second pair is the movement since the last frame: the fingers were at 100 and 300, so the
  // gap grows from 200 to 220.
  ctx.input.SetTouches({{0, {90, 400}, {-10, 0}}, {1, {310, 400}, {10, 0}}});
  Frames(1);  // 20 pixels wider: +0.2 x 2
  EXPECT_NEAR(pos().z, 10.4f, 1e-4f);
  EXPECT_NEAR(zoom->z, 10.4f / 25, 1e-6f);
}

}  // namespace
}  // namespace busker::test
