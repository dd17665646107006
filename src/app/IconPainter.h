#pragma once
#include <string>
#include <vector>

namespace busker {

// Paints the program's icon from the game itself: a fresh street is played
// for a moment headless, the camera closes in on the performer with his cup,
// and the picture is drawn by the window's renderer (a display is needed;
// Xvfb will do). The large picture gets rounded corners and is shrunk by
// averaging for the small sizes, which reads better than drawing the scene
// at 16 pixels. Writes <dir>/<n>x<n>/apps/<name>.png for each size.
class IconPainter {
 public:
  static const std::vector<int>& Sizes();
  // False (with a line on stderr) when no picture could be drawn or written.
  static bool Paint(const std::string& dir, const std::string& name);
};

}  // namespace busker
