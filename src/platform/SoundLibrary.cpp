/*
 * Stores clips by name and makes recipe clips on demand. Registering puts a new Clip in the map
 * with a shared Making behind it; samples() and the job from MakeRemaining both go through
 * Making::Make, so a recipe's result is made once and shared. Copies of a Clip share that Making
 * too.
 */
#include "platform/SoundLibrary.h"

#include <algorithm>
#include <cmath>

namespace busker {

namespace {
std::vector<std::int16_t> SixteenBit(const std::vector<float>& mono) {
  std::vector<std::int16_t> s(mono.size());
  std::transform(mono.begin(), mono.end(), s.begin(), [](float v) {
    // Clamp would let a NaN through, and lround has no defined result for one.
    if (!std::isfinite(v)) v = 0;
    return static_cast<std::int16_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f));
  });
  return s;
}
}  // namespace

void SoundLibrary::Clip::Making::Make() {
  // A second thread blocks here until the first has finished. If the recipe throws, call_once
  // stays open and the next caller tries again.
  std::call_once(once, [this] {
    if (recipe) {
      samples = SixteenBit(recipe());
      samples.resize(frames, 0);
      recipe = nullptr;  // what it captured is not needed again
    }
    // Set last, so made() turns true only once the samples are complete.
    done = true;
  });
}

const std::vector<std::int16_t>& SoundLibrary::Clip::samples() const {
  // For a clip registered with its samples there is no recipe, so this leaves them as they are.
  making_->Make();
  return making_->samples;
}

bool SoundLibrary::Clip::made() const { return making_->done; }

void SoundLibrary::Register(const std::string& name, const std::vector<float>& mono) {
  Register(name, SixteenBit(mono));
}

void SoundLibrary::Register(const std::string& name, std::vector<std::int16_t> mono) {
  Clip::Making& m = Add(name, mono.size());
  m.samples = std::move(mono);
  m.done = true;
}

void SoundLibrary::RegisterRecipe(const std::string& name, std::size_t frames, Recipe recipe) {
  Add(name, frames).recipe = std::move(recipe);
}

SoundLibrary::Clip::Making& SoundLibrary::Add(const std::string& name, std::size_t frames) {
  Clip c;
  c.revision = nextRevision_++;
  c.frames_ = frames;
  c.making_ = std::make_shared<Clip::Making>();
  c.making_->frames = frames;
  Clip::Making& m = *c.making_;
  clips_[name] = std::move(c);
  // The Making lives on the heap under a shared_ptr, so the reference stays good after the Clip is
  // moved into the map.
  return m;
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

std::function<void()> SoundLibrary::MakeRemaining() const {
  std::vector<std::shared_ptr<Clip::Making>> left;
  // A clip being made right now is still listed; the job then just waits for it in Make.
  for (auto& [n, c] : clips_)
    if (!c.made()) left.push_back(c.making_);
  return [left = std::move(left)] {
    for (const auto& m : left) m->Make();
  };
}

}  // namespace busker
