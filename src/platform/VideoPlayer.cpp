/*
 * Drives playback as a state machine over a decoder that keeps one picture staged ahead. Advance
 * opens the file if asked, moves the clock and lets Pump show what has come due. Handlers run in
 * the middle of these steps and may call Play, Pause or Stop, so the state is checked again after
 * an event before playback goes on.
 */
#include "platform/VideoPlayer.h"

namespace busker {

namespace {
constexpr double kEpsilon = 1e-9;
constexpr double kFallbackFrameRate = 30;
}  // namespace

void VideoPlayer::SetSource(const std::string& path) {
  Stop();
  source_ = path;
}

void VideoPlayer::Prepare() {
  if (state_ == State::Idle || state_ == State::Failed) state_ = State::Preparing;
}

void VideoPlayer::Play() {
  playRequested_ = true;
  switch (state_) {
    case State::Idle:
    case State::Failed:
      state_ = State::Preparing;
      break;
    case State::Preparing:
    case State::Playing:
      break;
    case State::Finished:
      // The file is still open after the end, so rewinding is enough; the staged first picture is
      // then shown by the next Advance.
      if (!RestartStream()) return;
      [[fallthrough]];
    case State::Prepared:
    case State::Paused:
      state_ = State::Playing;
      startPending_ = true;
      break;
  }
}

void VideoPlayer::Pause() {
  if (state_ == State::Playing) state_ = State::Paused;
}

void VideoPlayer::Stop() {
  if (open_) CloseSource();
  open_ = false;
  state_ = State::Idle;
  playRequested_ = startPending_ = haveNext_ = false;
  clock_ = lastShown_ = 0;
  frame_.clear();
  next_.clear();
}

void VideoPlayer::Fail(const std::string& error) {
  // Stop comes first because it resets the state to Idle; handlers of the event then see Failed
  // and a closed file.
  Stop();
  state_ = State::Failed;
  failed.Raise(error);
}

bool VideoPlayer::OpenNow() {
  StreamInfo info;
  std::string error;
  if (source_.empty()) {
    Fail("no video source set");
    return false;
  }
  if (!OpenSource(source_, info, error)) {
    Fail(error.empty() ? "cannot open " + source_ : error);
    return false;
  }
  open_ = true;
  width_ = info.width;
  height_ = info.height;
  frameRate_ = info.frameRate;
  frameCount_ = 0;
  if (!RestartStream()) return false;
  state_ = State::Prepared;
  prepared.Raise();
  // A handler may already have started or stopped the player, and then its choice stands.
  if (state_ == State::Prepared && playRequested_) {
    state_ = State::Playing;
    startPending_ = true;
  }
  return true;
}

// Back to the first picture, which is staged to show at time 0.
bool VideoPlayer::RestartStream() {
  clock_ = lastShown_ = 0;
  if (!Rewind() || !(haveNext_ = ReadFrame(next_, nextAt_))) {
    Fail("no pictures in " + source_);
    return false;
  }
  return true;
}

void VideoPlayer::Advance(double seconds) {
  if (state_ == State::Preparing && !OpenNow()) return;
  if (state_ != State::Playing) return;
  if (startPending_) {
    startPending_ = false;
    started.Raise();
    if (state_ != State::Playing) return;
  }
  if (seconds > 0) clock_ += seconds;
  Pump();
}

void VideoPlayer::Pump() {
  while (state_ == State::Playing) {
    if (haveNext_) {
      if (nextAt_ > clock_ + kEpsilon) return;
      // Swapping hands the old buffer to the decoder for reuse. If several pictures are due, the
      // loop runs through them and leaves the latest: times 0, 0.04 and 0.08 at clock 0.1 end on
      // 0.08.
      frame_.swap(next_);
      ++frameCount_;
      lastShown_ = nextAt_;
      haveNext_ = ReadFrame(next_, nextAt_);
      continue;
    }
    // The last picture stays up for one frame's time, then the video ends.
    double end = lastShown_ + 1.0 / (frameRate_ > 0 ? frameRate_ : kFallbackFrameRate);
    if (clock_ + kEpsilon < end) return;
    if (!isLooping) {
      state_ = State::Finished;
      finished.Raise();
      return;
    }
    // Taken before RestartStream zeroes the clock, so loops do not drift: an end at 2.0 reached at
    // 2.03 restarts at 0.03.
    double over = clock_ - end;
    if (!RestartStream()) return;
    clock_ = over > 0 ? over : 0;
    finished.Raise();
  }
}

}  // namespace busker
