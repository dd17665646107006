#include "backends/gl/GlFramebuffer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "WindowScene.h"
#include "backends/gl/GlShader.h"
#include "backends/sdl/SdlWindow.h"

namespace busker::test {
namespace {

// A white triangle on black, drawn into a multisampled target and resolved
// into a plain one: a pixel its edge crosses takes the mean of its four
// samples (a quarter step of brightness), a pixel wholly in or out keeps its
// colour.
TEST(GlFramebufferTest, ResolvesEachPixelToTheMeanOfItsSamples) {
  BUSKER_NEEDS_DISPLAY();
  SdlWindow window;
  ASSERT_TRUE(window.Open(HiddenWindow()));
  constexpr int kSize = 16;
  GlFramebuffer msaa, plain;
  ASSERT_TRUE(msaa.Ensure(kSize, kSize, 4));
  ASSERT_TRUE(plain.Ensure(kSize, kSize, 0));

  GlShader white;
  std::string error;
  ASSERT_TRUE(white.Build("layout(location = 0) in vec2 aPos;\nvoid main() { gl_Position = vec4(aPos, 0.0, 1.0); }\n",
                          "out vec4 fragColor;\nvoid main() { fragColor = vec4(1.0); }\n", error))
      << error;
  const float corners[] = {-1, -1, 1, -1, -1, 0.7f};  // a slanted long edge across the target
  CornerArray triangle(corners);

  msaa.Bind();
  glViewport(0, 0, kSize, kSize);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
  white.Use();
  glDrawArrays(GL_TRIANGLES, 0, 3);
  msaa.BlitTo(plain.id());
  GLint bound = 0;
  glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &bound);
  EXPECT_EQ(static_cast<GLuint>(bound), plain.id()) << "the target is left bound";

  std::vector<unsigned char> px(kSize * kSize * 4);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, plain.id());
  glReadPixels(0, 0, kSize, kSize, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
  int black = 0, white_ = 0, between = 0, offStep = 0;
  for (int i = 0; i < kSize * kSize; ++i) {
    const int v = px[i * 4];
    if (v == 0) ++black;
    else if (v == 255) ++white_;
    else ++between;
    // 0, 64, 128, 191, 255: whole quarters, give or take the rounding.
    const int quarters = (v * 4 + 127) / 255;
    if (std::abs(v - quarters * 255 / 4) > 2) ++offStep;
  }
  EXPECT_GT(black, 0);
  EXPECT_GT(white_, 0);
  EXPECT_GT(between, 0) << "the edge is smoothed";
  EXPECT_EQ(offStep, 0) << "each pixel is the mean of its samples";

  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace
}  // namespace busker::test
