#pragma once
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace busker {

// Sound clips by name as mono 16-bit samples at 44100 Hz, which content
// generates in code. The sound device turns a clip into its own form on first
// play; each registration gets a new revision so a changed clip is rebuilt.
// A clip may be registered with its length and a recipe instead of its
// samples: the scene needs only the length to build, and the samples are made
// the first time anyone asks for them (from any thread; a second asker waits
// for the first), so starting the game does not wait for the synthesiser.
class SoundLibrary {
 public:
  static constexpr int kSampleRate = 44100;
  using Recipe = std::function<std::vector<float>()>;

  class Clip {
   public:
    std::uint64_t revision = 0;
    std::size_t frames() const { return frames_; }
    float length() const { return static_cast<float>(frames_) / kSampleRate; }
    // The samples, made now if they were not yet.
    const std::vector<std::int16_t>& samples() const;
    bool made() const;

   private:
    friend class SoundLibrary;
    struct Making {
      std::once_flag once;
      Recipe recipe;
      std::size_t frames = 0;
      std::vector<std::int16_t> samples;
      std::atomic<bool> done{false};
      void Make();
    };
    std::size_t frames_ = 0;
    std::shared_ptr<Making> making_;
  };

  // Float samples run from -1 to 1; louder ones are clipped.
  void Register(const std::string& name, const std::vector<float>& mono);
  void Register(const std::string& name, std::vector<std::int16_t> mono);
  // A clip of `frames` samples that `recipe` makes when first needed; a recipe
  // giving more or fewer is cut or padded with silence to the promised length.
  void RegisterRecipe(const std::string& name, std::size_t frames, Recipe recipe);
  const Clip* Find(const std::string& name) const;
  bool Has(const std::string& name) const { return clips_.count(name) > 0; }
  std::vector<std::string> Names() const;
  // A job that makes every clip not made yet, for a thread of its own: it
  // holds the clips itself, so it may outlive the library.
  std::function<void()> MakeRemaining() const;

 private:
  // A new clip of that length under that name, in place of any before.
  Clip::Making& Add(const std::string& name, std::size_t frames);

  std::map<std::string, Clip> clips_;
  std::uint64_t nextRevision_ = 1;
};

}  // namespace busker
