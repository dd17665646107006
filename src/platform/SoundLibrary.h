#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace busker {

// Sound clips by name as mono 16-bit samples at 44100 Hz, which content
// generates in code. The sound device turns a clip into its own form on first
// play; each registration gets a new revision so a changed clip is rebuilt.
class SoundLibrary {
 public:
  static constexpr int kSampleRate = 44100;

  struct Clip {
    std::vector<std::int16_t> samples;
    std::uint64_t revision = 0;
    float length() const { return static_cast<float>(samples.size()) / kSampleRate; }
  };

  // Float samples run from -1 to 1; louder ones are clipped.
  void Register(const std::string& name, const std::vector<float>& mono);
  void Register(const std::string& name, std::vector<std::int16_t> mono);
  const Clip* Find(const std::string& name) const;
  bool Has(const std::string& name) const { return clips_.count(name) > 0; }
  std::vector<std::string> Names() const;

 private:
  std::map<std::string, Clip> clips_;
  std::uint64_t nextRevision_ = 1;
};

}  // namespace busker
