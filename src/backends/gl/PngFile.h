#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace busker {

// Screenshots and the icons as PNG files, through libpng. Write takes 8-bit
// RGB or RGBA rows top first; Read gives any PNG back in that form (RGBA when
// the file has transparency, RGB otherwise) and refuses a damaged file.
class PngFile {
 public:
  struct Image {
    int width = 0, height = 0, channels = 0;  // channels: 3 (RGB) or 4 (RGBA)
    std::vector<std::uint8_t> pixels;         // rows top first
    const std::uint8_t* at(int x, int y) const {
      return &pixels[(static_cast<std::size_t>(y) * width + x) * channels];
    }
  };

  static bool Write(const std::string& path, const Image& image);
  static bool Read(const std::string& path, Image& out);

  static std::vector<std::uint8_t> Encode(const Image& image);
  static bool Decode(const std::vector<std::uint8_t>& bytes, Image& out);
};

}  // namespace busker
