#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Signal.h"

namespace busker {

// Plays a local video file into a picture the renderer copies into the
// texture named by targetTexture. Nothing happens between frames: the engine
// calls Advance once per frame with the game step, so a video stands still
// while the time scale is 0. Opening the file happens in the first Advance
// after Prepare or Play, and every event is raised from Advance, on the main
// thread: prepared once the file is open and its first picture decoded,
// started when playing begins, finished at each end of the video (at every
// turn when looping; playing stops at the end otherwise), failed when the file
// cannot be read. Backends supply only the decoder.
class VideoPlayer {
 public:
  enum class State { Idle, Preparing, Prepared, Playing, Paused, Finished, Failed };

  virtual ~VideoPlayer() = default;

  std::string targetTexture;
  bool isLooping = false;
  Signal<> prepared;
  Signal<> started;
  Signal<> finished;
  Signal<const std::string&> failed;

  // A new source stops the player and releases the current picture.
  void SetSource(const std::string& path);
  const std::string& source() const { return source_; }
  void Prepare();
  void Play();
  void Pause();
  // Stops, closes the file and releases the picture.
  void Stop();
  void Advance(double seconds);

  State state() const { return state_; }
  bool isPrepared() const { return open_; }
  bool isPlaying() const { return state_ == State::Playing; }
  int width() const { return width_; }
  int height() const { return height_; }
  double frameRate() const { return frameRate_; }
  double time() const { return clock_; }
  // Rows top to bottom, 4 bytes a pixel (R, G, B, A); empty when no picture.
  const std::vector<std::uint8_t>& frame() const { return frame_; }
  // Pictures shown since the source was opened; the renderer uploads when it
  // changes.
  std::uint64_t frameCount() const { return frameCount_; }

 protected:
  struct StreamInfo {
    int width = 0, height = 0;
    double frameRate = 0;  // 0 when the file does not say
  };
  virtual bool OpenSource(const std::string& path, StreamInfo& info, std::string& error) = 0;
  // The next picture as RGBA of the opened size, with its time in seconds from
  // the start of the video; false at the end of the video or on a read error.
  virtual bool ReadFrame(std::vector<std::uint8_t>& rgba, double& seconds) = 0;
  virtual bool Rewind() = 0;
  virtual void CloseSource() = 0;

 private:
  bool OpenNow();
  bool RestartStream();
  void Fail(const std::string& error);
  void Pump();

  std::string source_;
  State state_ = State::Idle;
  bool open_ = false;
  bool playRequested_ = false;
  bool startPending_ = false;
  int width_ = 0, height_ = 0;
  double frameRate_ = 0;
  double clock_ = 0;
  double lastShown_ = 0;
  std::vector<std::uint8_t> frame_, next_;
  bool haveNext_ = false;
  double nextAt_ = 0;
  std::uint64_t frameCount_ = 0;
};

}  // namespace busker
