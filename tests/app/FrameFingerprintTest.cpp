/*
 * Checks that a frame's fingerprint stays equal while nothing changes and differs after one
 * visible change. Each case builds a small scene, takes FrameFingerprint::Of its context, applies
 * one change and takes it again.
 */
#include "app/FrameFingerprint.h"

#include <gtest/gtest.h>

#include <functional>

#include "platform/Context.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Label.h"
#include "platform/MeshRenderer.h"
#include "platform/ParticleSystem.h"

namespace busker::test {
namespace {

// A cube, a picture with a label, and a burst that has not gone off.
struct Still {
  Context ctx;
  // Declared after `ctx`, so the scope is entered once the context exists, is active while the
  // constructor builds the objects, and is left before the context is destroyed.
  ContextScope scope{ctx};
  GameObject *cube, *picture;
  Still() {
    cube = ctx.scene->CreateObject("Cube");
    cube->AddComponent<MeshRenderer>();
    picture = ctx.scene->CreateObject("Picture");
    picture->MakeRect();
    picture->AddComponent<Image>();
    picture->AddComponent<Label>()->text = "80";
    ctx.scene->CreateObject("Burst")->AddComponent<ParticleSystem>();
  }
};

struct ChangeCase {
  const char* name;
  std::function<void(Still&)> change;
};
class FrameFingerprintChange : public ::testing::TestWithParam<ChangeCase> {};

TEST_P(FrameFingerprintChange, TellsAChangedPictureFromTheSame) {
  Still s;
  const auto before = FrameFingerprint::Of(s.ctx);
  // Without this check, a fingerprint that varied from call to call would pass the inequality
  // below for the wrong reason.
  EXPECT_EQ(FrameFingerprint::Of(s.ctx), before) << "nothing changed";
  GetParam().change(s);
  EXPECT_NE(FrameFingerprint::Of(s.ctx), before);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, FrameFingerprintChange,
    ::testing::Values(
        ChangeCase{"Moved", [](Still& s) { s.cube->transform.localPosition.x += 0.01f; }},
        ChangeCase{"Hidden", [](Still& s) { s.cube->SetActive(false); }},
        ChangeCase{"Recoloured", [](Still& s) { s.cube->GetComponent<MeshRenderer>()->color.g = 0.5f; }},
        ChangeCase{"NewText", [](Still& s) { s.picture->GetComponent<Label>()->text = "81"; }},
        ChangeCase{"Faded", [](Still& s) { s.picture->GetComponent<Image>()->color.a = 0.5f; }},
        ChangeCase{"Slid", [](Still& s) { s.picture->rect()->anchoredPosition.y = 3; }},
        ChangeCase{"NewPicture",
                   [](Still& s) {
                     // The name alone refers to nothing until the next line registers a picture of
                     // one pixel, four bytes, under it.
                     s.picture->GetComponent<Image>()->sprite = "p";
                     s.ctx.sprites.Register("p", 1, 1, {1, 2, 3, 4});
                   }},
        ChangeCase{"Burst",
                   [](Still& s) { s.ctx.scene->Find("Burst")->GetComponent<ParticleSystem>()->Play(); }},
        ChangeCase{"TextSize", [](Still& s) { s.ctx.comfort.textSize = 1; }},
        ChangeCase{"Resized", [](Still& s) { s.ctx.screen.size.x += 1; }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FrameFingerprint, ARepaintedPictureCounts) {
  Still s;
  s.picture->GetComponent<Image>()->sprite = "p";
  s.ctx.sprites.Register("p", 1, 1, {1, 2, 3, 4});
  // Taken after the picture is registered, so the later difference can come only from its new
  // pixels: name and size stay the same.
  const auto before = FrameFingerprint::Of(s.ctx);
  const std::uint8_t frame[4] = {9, 9, 9, 9};
  s.ctx.sprites.Update("p", 1, 1, frame);  // a video frame
  EXPECT_NE(FrameFingerprint::Of(s.ctx), before);
}

}  // namespace
}  // namespace busker::test
