/*
 * Converts between 8-bit RGB or RGBA pixels and PNG data, in memory or in a file, through libpng's
 * simplified API. Both writers check the image and share one header; both readers open their own
 * source and share the finishing step. Failure gives an empty vector or false, and a failed read
 * leaves `out` as it was.
 */
#include "backends/gl/PngFile.h"

#include <png.h>

#include <cstring>

namespace busker {

namespace {

bool Fits(const PngFile::Image& img) {
  // libpng gets no buffer length, so the pixel count must match exactly: 2 × 2 RGB needs 12 bytes.
  // The cast makes the whole product std::size_t.
  return img.width > 0 && img.height > 0 && (img.channels == 3 || img.channels == 4) &&
         img.pixels.size() == static_cast<std::size_t>(img.width) * img.height * img.channels;
}

png_image Header(const PngFile::Image& img) {
  png_image p;
  // libpng expects the structure zeroed, with the version set, before use.
  std::memset(&p, 0, sizeof p);
  p.version = PNG_IMAGE_VERSION;
  p.width = static_cast<png_uint_32>(img.width);
  p.height = static_cast<png_uint_32>(img.height);
  p.format = img.channels == 4 ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
  return p;
}

// Finishes a read that png_image_begin_read_* started.
bool Finish(png_image& p, PngFile::Image& out) {
  // Far beyond any screen; a larger header is a damaged (or hostile) file.
  if (PNG_IMAGE_FAILED(p) || p.width > 16384 || p.height > 16384) {
    png_image_free(&p);
    return false;
  }
  const bool alpha = (p.format & PNG_FORMAT_FLAG_ALPHA) != 0;
  // Setting the format before finishing makes libpng convert to it, so palette and grey files also
  // arrive as RGB or RGBA. PNG_IMAGE_SIZE depends on it too.
  p.format = alpha ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
  PngFile::Image img{static_cast<int>(p.width), static_cast<int>(p.height), alpha ? 4 : 3, {}};
  img.pixels.resize(PNG_IMAGE_SIZE(p));
  if (!png_image_finish_read(&p, nullptr, img.pixels.data(), 0, nullptr)) {
    png_image_free(&p);
    return false;
  }
  out = std::move(img);
  return true;
}

}  // namespace

std::vector<std::uint8_t> PngFile::Encode(const Image& img) {
  if (!Fits(img)) return {};
  png_image p = Header(img);
  png_alloc_size_t size = 0;
  // With no buffer this call only finds the size; the second one writes.
  if (!png_image_write_to_memory(&p, nullptr, &size, 0, img.pixels.data(), 0, nullptr)) return {};
  std::vector<std::uint8_t> bytes(size);
  if (!png_image_write_to_memory(&p, bytes.data(), &size, 0, img.pixels.data(), 0, nullptr)) return {};
  bytes.resize(size);
  return bytes;
}

bool PngFile::Write(const std::string& path, const Image& img) {
  if (!Fits(img)) return false;
  png_image p = Header(img);
  return png_image_write_to_file(&p, path.c_str(), 0, img.pixels.data(), 0, nullptr) != 0;
}

bool PngFile::Decode(const std::vector<std::uint8_t>& bytes, Image& out) {
  if (bytes.empty()) return false;
  png_image p;
  std::memset(&p, 0, sizeof p);
  p.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&p, bytes.data(), bytes.size())) return false;
  return Finish(p, out);
}

bool PngFile::Read(const std::string& path, Image& out) {
  png_image p;
  std::memset(&p, 0, sizeof p);
  p.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&p, path.c_str())) return false;
  return Finish(p, out);
}

}  // namespace busker
