#include "platform/SoundLibrary.h"

#include <algorithm>
#include <cmath>

namespace busker {

void SoundLibrary::Register(const std::string& name, const std::vector<float>& mono) {
  std::vector<std::int16_t> s(mono.size());
  std::transform(mono.begin(), mono.end(), s.begin(), [](float v) {
    if (!std::isfinite(v)) v = 0;
    return static_cast<std::int16_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f));
  });
  Register(name, std::move(s));
}

void SoundLibrary::Register(const std::string& name, std::vector<std::int16_t> mono) {
  clips_[name] = Clip{std::move(mono), nextRevision_++};
}

const SoundLibrary::Clip* SoundLibrary::Find(const std::string& name) const {
  auto it = clips_.find(name);
  return it == clips_.end() ? nullptr : &it->second;
}

std::vector<std::string> SoundLibrary::Names() const {
  std::vector<std::string> out;
  for (auto& [n, c] : clips_) out.push_back(n);
  return out;
}

}  // namespace busker
