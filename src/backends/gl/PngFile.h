#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace busker {

// Screenshots as PNG files. Rows are written unfiltered inside stored
// (uncompressed) deflate blocks: no compression library is needed, any viewer
// reads them, and reading our own files back for the window tests is a plain
// copy. Read accepts exactly that form (8-bit RGB or RGBA, unfiltered rows,
// stored blocks) and refuses anything else.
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
