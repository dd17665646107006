/*
 * Keeps pictures by name, either as pixels or as a painter that Find runs when the pixels are
 * empty. Register, RegisterPainted and Update each take the next number from one shared counter as
 * the picture's revision, while Find and Release leave it alone, so repainting does not look like
 * a change. Peek never paints.
 */
#include "platform/SpriteLibrary.h"

#include <cstring>

namespace busker {

namespace {
bool SizeOk(int w, int h) { return w > 0 && h > 0 && w <= 16384 && h <= 16384; }
}  // namespace

// Opposite borders may meet but not overlap: in a picture 64 wide, 32 and 32 pass, 40 and 30 do
// not.
bool SpriteLibrary::Fits(int width, int height, const Border& border) {
  return SizeOk(width, height) && border.left >= 0 && border.right >= 0 && border.top >= 0 &&
         border.bottom >= 0 && border.left + border.right <= width && border.top + border.bottom <= height &&
         border.pixelsPerUnit > 0;
}

bool SpriteLibrary::Register(const std::string& name, int width, int height,
                             std::vector<std::uint8_t> rgba, Border border) {
  if (!Fits(width, height, border) || rgba.size() != static_cast<std::size_t>(width) * height * 4)
    return false;
  // Replaces the whole entry, so a painter registered earlier under this name is gone.
  pictures_[name] = Picture{width, height, std::move(rgba), nextRevision_++, border, {}};
  return true;
}

bool SpriteLibrary::RegisterPainted(const std::string& name, int width, int height, Painter paint,
                                    Border border) {
  if (!Fits(width, height, border) || !paint) return false;
  pictures_[name] = Picture{width, height, {}, nextRevision_++, border, std::move(paint)};
  return true;
}

bool SpriteLibrary::Release(const std::string& name) {
  auto it = pictures_.find(name);
  // Without a painter the pixels could not be brought back, so they are kept.
  if (it == pictures_.end() || !it->second.paint || it->second.rgba.empty()) return false;
  it->second.rgba = {};
  return true;
}

bool SpriteLibrary::Update(const std::string& name, int width, int height,
                           const std::uint8_t* rgba) {
  if (!SizeOk(width, height) || !rgba) return false;
  // Creates an empty picture for a new name; an existing one is changed in place, so pointers to
  // it from Find stay valid and see the new frame.
  Picture& p = pictures_[name];
  p.paint = nullptr;  // what it shows now could not be painted again
  p.width = width;
  p.height = height;
  p.rgba.resize(static_cast<std::size_t>(width) * height * 4);
  std::memcpy(p.rgba.data(), rgba, p.rgba.size());
  p.revision = nextRevision_++;
  return true;
}

const SpriteLibrary::Picture* SpriteLibrary::Find(const std::string& name) const {
  auto it = pictures_.find(name);
  if (it == pictures_.end()) return nullptr;
  Picture& p = it->second;
  if (p.rgba.empty() && p.paint) {
    p.rgba = p.paint();
    const std::size_t bytes = static_cast<std::size_t>(p.width) * p.height * 4;
    // A 64 by 32 picture needs 8192 bytes; any other count becomes that many zeros. The buffer is
    // then no longer empty, so the painter is not run again on every Find.
    if (p.rgba.size() != bytes) p.rgba.assign(bytes, 0);
  }
  return &p;
}

const SpriteLibrary::Picture* SpriteLibrary::Peek(const std::string& name) const {
  auto it = pictures_.find(name);
  return it == pictures_.end() ? nullptr : &it->second;
}

std::vector<std::string> SpriteLibrary::Names() const {
  std::vector<std::string> out;
  for (auto& [n, p] : pictures_) out.push_back(n);
  return out;
}

}  // namespace busker
