#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace busker {

// The edges of a picture that a user-interface image keeps at their own size
// while the middle stretches (rounded panels, buttons), in picture pixels;
// pixelsPerUnit says how many picture pixels make one reference unit of the
// canvas. All zero: the whole picture stretches.
struct PictureBorder {
  int left = 0, bottom = 0, right = 0, top = 0;
  float pixelsPerUnit = 1;
  bool any() const { return left > 0 || bottom > 0 || right > 0 || top > 0; }
};

// Pictures by name as RGBA pixel rows (top row first, 4 bytes a pixel), drawn
// by Image, SpriteRenderer and MeshRenderer. Content registers pictures it
// generates in code; the video player keeps updating one picture per frame.
// Each change gets a new revision, which tells the renderer to upload again.
class SpriteLibrary {
 public:
  using Border = PictureBorder;
  struct Picture {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;
    std::uint64_t revision = 0;
    Border border;
  };

  // Refuses (false) an empty size, a buffer that is not width*height*4, or
  // borders that overlap.
  bool Register(const std::string& name, int width, int height, std::vector<std::uint8_t> rgba,
                Border border = {});
  // Copies a frame into a picture, making it if needed (the video texture).
  bool Update(const std::string& name, int width, int height, const std::uint8_t* rgba);
  const Picture* Find(const std::string& name) const;
  bool Has(const std::string& name) const { return pictures_.count(name) > 0; }
  std::vector<std::string> Names() const;

 private:
  std::map<std::string, Picture> pictures_;
  std::uint64_t nextRevision_ = 1;
};

}  // namespace busker
