#include "platform/SpriteLibrary.h"

#include <cstring>

namespace busker {

namespace {
bool SizeOk(int w, int h) { return w > 0 && h > 0 && w <= 16384 && h <= 16384; }
}  // namespace

bool SpriteLibrary::Register(const std::string& name, int width, int height,
                             std::vector<std::uint8_t> rgba, Border border) {
  if (!SizeOk(width, height) || rgba.size() != static_cast<std::size_t>(width) * height * 4)
    return false;
  if (border.left < 0 || border.right < 0 || border.top < 0 || border.bottom < 0 ||
      border.left + border.right > width || border.top + border.bottom > height ||
      !(border.pixelsPerUnit > 0))
    return false;
  pictures_[name] = Picture{width, height, std::move(rgba), nextRevision_++, border};
  return true;
}

bool SpriteLibrary::Update(const std::string& name, int width, int height,
                           const std::uint8_t* rgba) {
  if (!SizeOk(width, height) || !rgba) return false;
  Picture& p = pictures_[name];
  p.width = width;
  p.height = height;
  p.rgba.resize(static_cast<std::size_t>(width) * height * 4);
  std::memcpy(p.rgba.data(), rgba, p.rgba.size());
  p.revision = nextRevision_++;
  return true;
}

const SpriteLibrary::Picture* SpriteLibrary::Find(const std::string& name) const {
  auto it = pictures_.find(name);
  return it == pictures_.end() ? nullptr : &it->second;
}

std::vector<std::string> SpriteLibrary::Names() const {
  std::vector<std::string> out;
  for (auto& [n, p] : pictures_) out.push_back(n);
  return out;
}

}  // namespace busker
