// The street drawn on OpenGL ES 3.0, the GPU interface of a phone, against
// the desktop's OpenGL 3.3 core: the same frame of the same game in both.
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <unistd.h>

#include "WindowScene.h"
#include "app/GameHost.h"
#include "app/HeadlessServices.h"
#include "app/WindowLoop.h"
#include "backends/gl/GlFramebuffer.h"
#include "backends/gl/GlRenderer.h"
#include "backends/gl/PngFile.h"
#include "backends/sdl/SdlAssets.h"
#include "backends/sdl/SdlWindow.h"
#include "core/Save.h"
#include "events/AFKTime.h"
#include "platform/LocalClock.h"
#include "platform/AudioOutput.h"
#include "platform/PrefsStore.h"

namespace busker::test {
namespace {

struct Drawn {
  bool opened = false;
  bool desktopGl = false;
  GLenum error = GL_NO_ERROR;
  PngFile::Image img;
};

// One frame of the context's scene, in a hidden window of the given profile.
Drawn DrawWith(Context& ctx, bool gles) {
  Drawn d;
  SdlWindow window;
  SdlWindow::Options wo = HiddenWindow();
  wo.gles = gles;
  if (!window.Open(wo)) return d;
  d.opened = true;
  d.desktopGl = epoxy_is_desktop_gl();
  SdlAssets assets;
  GlRenderer renderer(assets);
  GlFramebuffer target;
  if (!renderer.Init() || !target.Ensure(kGameW, kGameH, 0)) return d;
  target.Bind();
  renderer.Render(ctx);
  d.img = PngFile::Image{kGameW, kGameH, 3, renderer.ReadPixels(kGameW, kGameH)};
  d.error = glGetError();
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  return d;
}

TEST(GlesStreet, DrawsTheStreetAsTheDesktopProfileDoes) {
  BUSKER_NEEDS_DISPLAY();
  HostOptions ho;
  ho.quietLog = true;
  ho.logToFile = false;
  ho.installServices = [](Services& s, const HostOptions& o) {
    HeadlessServices::InstallInMemory(s, o);
    Save record = NewSave();
    record.tutorial = 9;
    record.questionTime = 3600;
    s.prefs->SetString(kRecordKey, SaveToJson(record));
    s.prefs->SetInt("rateUs", 1);
    // Left a moment ago: no welcome-back dialog over the street.
    s.prefs->SetString("at", AFKTime::At(s.clock->Now()).ToJson());
    s.audio.reset();
  };
  GameHost host(ho);
  host.Launch();
  Context& ctx = host.ctx();
  // Citizens on their ways, bubbles, the performer in a pose.
  for (int i = 0; i < 600; ++i) host.engine().Frame(1.0f / 60);
  ContextScope scope(ctx);
  ctx.screen.size = glm::vec2(kGameW, kGameH);

  Drawn core = DrawWith(ctx, false), es = DrawWith(ctx, true);
  ASSERT_TRUE(core.opened && es.opened) << "no GL context";
  EXPECT_TRUE(core.desktopGl);
  EXPECT_FALSE(es.desktopGl) << "the ES profile gave a desktop context";
  EXPECT_EQ(core.error, static_cast<GLenum>(GL_NO_ERROR));
  EXPECT_EQ(es.error, static_cast<GLenum>(GL_NO_ERROR)) << "a call the ES profile refuses";
  ASSERT_EQ(core.img.pixels.size(), es.img.pixels.size());
  const auto dir = std::filesystem::temp_directory_path();
  const std::string id = std::to_string(::getpid());
  PngFile::Write((dir / ("busker_street_gl_" + id + ".png")).string(), core.img);
  PngFile::Write((dir / ("busker_street_gles_" + id + ".png")).string(), es.img);

  // The same picture up to rounding: nearly every pixel within a few steps,
  // and on the whole hardly any difference.
  long off = 0;
  double sum = 0;
  for (std::size_t i = 0; i < core.img.pixels.size(); i += 3) {
    int worst = 0;
    for (int c = 0; c < 3; ++c) {
      int d = std::abs(core.img.pixels[i + c] - es.img.pixels[i + c]);
      worst = std::max(worst, d);
      sum += d;
    }
    off += worst > 8;
  }
  const double pixels = static_cast<double>(kGameW) * kGameH;
  EXPECT_LT(off / pixels, 0.005) << off << " pixels differ by more than 8";
  EXPECT_LT(sum / (pixels * 3), 0.5);
}

struct ProfileCase {
  const char* name;
  const char* graphics;
  bool es;
};

class GraphicsSetting : public ::testing::TestWithParam<ProfileCase> {};

// The setting reaches the window: the renderer names the interface it got.
TEST_P(GraphicsSetting, PicksTheContext) {
  BUSKER_NEEDS_DISPLAY();
  Context ctx;
  ctx.log.SetQuiet(true);
  WindowScene scene;
  scene.Build(ctx);
  ctx.app.settings.graphics = GetParam().graphics;
  const std::string path = (std::filesystem::temp_directory_path() / ("busker_graphics_setting_" + std::to_string(::getpid()) + ".png")).string();
  ASSERT_TRUE(RenderOffscreenPng(ctx, kW, kH, path));
  EXPECT_TRUE(ctx.log.Contains("renderer: "));
  EXPECT_EQ(ctx.log.Contains("renderer: OpenGL ES 3"), GetParam().es);
}

INSTANTIATE_TEST_SUITE_P(Profiles, GraphicsSetting,
                         ::testing::Values(ProfileCase{"Unset", "", false}, ProfileCase{"Gl", "gl", false},
                                           ProfileCase{"Gles", "gles", true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace busker::test
