#pragma once
#include <cstdint>
#include <functional>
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
// generates in code, most of them as painters: a picture is painted the first
// time someone looks at it (Find), so the many a session never shows cost
// neither time nor memory, and one already on the card can let its pixels go
// (Release) to be painted again if it is ever wanted once more. The video
// player keeps updating one picture per frame. Each change gets a new
// revision, which tells the renderer to upload again; painting is no change.
class SpriteLibrary {
 public:
  using Border = PictureBorder;
  // Gives a picture's width*height*4 bytes. It may be called more than once
  // for the same picture and must paint the same every time.
  using Painter = std::function<std::vector<std::uint8_t>()>;
  struct Picture {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;  // empty while unpainted, which only Peek shows
    std::uint64_t revision = 0;
    Border border;
    Painter paint;  // for a picture painted on demand
  };

  // Refuses (false) an empty size, a buffer that is not width*height*4, or
  // borders that overlap.
  bool Register(const std::string& name, int width, int height, std::vector<std::uint8_t> rgba,
                Border border = {});
  // A picture painted when first looked at; refused like Register (a painter
  // that gives the wrong number of bytes paints a transparent picture).
  bool RegisterPainted(const std::string& name, int width, int height, Painter paint, Border border = {});
  // Lets a painted picture's pixels go once whoever draws it holds a copy of
  // its own; the next Find paints it again. False for a picture that cannot
  // be painted again (registered as pixels, or updated) or is not painted.
  bool Release(const std::string& name);
  // Copies a frame into a picture, making it if needed (the video texture).
  bool Update(const std::string& name, int width, int height, const std::uint8_t* rgba);
  // Paints the picture first if its pixels are not there.
  const Picture* Find(const std::string& name) const;
  // The picture as it stands, for its size, border and revision: its pixels
  // may be unpainted (rgba empty).
  const Picture* Peek(const std::string& name) const;
  bool Has(const std::string& name) const { return pictures_.count(name) > 0; }
  std::vector<std::string> Names() const;

 private:
  static bool Fits(int width, int height, const Border& border);

  // Painting on demand is no change anyone else sees: Find stays const.
  mutable std::map<std::string, Picture> pictures_;
  std::uint64_t nextRevision_ = 1;
};

}  // namespace busker
