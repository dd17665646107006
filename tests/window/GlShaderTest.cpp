#include "backends/gl/GlShader.h"

#include <gtest/gtest.h>

#include <string>

#include "WindowScene.h"
#include "backends/gl/GlFramebuffer.h"
#include "backends/sdl/SdlWindow.h"

namespace busker::test {
namespace {

constexpr const char* kVertex =
    "layout(location = 0) in vec2 aPos;\nvoid main() { gl_Position = vec4(aPos, 0.0, 1.0); }\n";

std::string Fill(const char* rgb) {
  return std::string("out vec4 fragColor;\nvoid main() { fragColor = vec4(") + rgb + ", 1.0); }\n";
}

// The renderer lets the compiler go once its programs stand; a program built
// before that keeps drawing, and one built after still builds and draws.
TEST(GlShaderTest, ProgramsBuildAndDrawAfterTheCompilerIsReleased) {
  BUSKER_NEEDS_DISPLAY();
  SdlWindow window;
  ASSERT_TRUE(window.Open(HiddenWindow()));
  GlFramebuffer target;
  ASSERT_TRUE(target.Ensure(4, 4, 0));
  std::string error;
  GlShader red, green;
  ASSERT_TRUE(red.Build(kVertex, Fill("1.0, 0.0, 0.0"), error)) << error;
  GlShader::ReleaseCompiler();
  ASSERT_TRUE(green.Build(kVertex, Fill("0.0, 1.0, 0.0"), error)) << error;
  GlShader::ReleaseCompiler();

  const float cover[] = {-1, -1, 3, -1, -1, 3};  // one triangle over the whole target
  CornerArray triangle(cover);
  target.Bind();
  glViewport(0, 0, 4, 4);
  for (auto [program, expected] : {std::pair{&red, 0}, std::pair{&green, 1}}) {
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    program->Use();
    glDrawArrays(GL_TRIANGLES, 0, 3);
    unsigned char px[4] = {};
    glReadPixels(1, 1, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, px);
    EXPECT_EQ(px[expected], 255) << "program " << expected;
    EXPECT_EQ(px[1 - expected], 0) << "program " << expected;
  }
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace
}  // namespace busker::test
