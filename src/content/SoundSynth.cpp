/*
 * Computes the game's sound effects and its music loop as arrays of float samples, with no audio
 * files involved. Each maker starts from silence of a length given by its own Frames method, adds
 * decaying sines, plucked strings or bursts of noise into it, and finally scales the sum to a
 * chosen peak. Because voices are summed without limiting, that scaling has to come last. Random
 * parts use a generator created and seeded inside the call, so equal arguments give the same clip
 * again.
 */
#include "content/SoundSynth.h"

#include <algorithm>
#include <cmath>
#include <random>

namespace busker {

namespace {
constexpr float kTau = 6.28318530718f;

std::size_t Frames(float seconds) { return static_cast<std::size_t>(seconds * SoundSynth::kRate); }

SoundSynth::Samples Silence(std::size_t frames) { return SoundSynth::Samples(frames, 0.0f); }

// One beat lasts 0.625 s, so four bars of four beats make a loop of 10 s.
constexpr float kBeat = 60.0f / 96.0f;  // the music's 96 bpm
constexpr int kBars = 4;

// The rising arpeggios in C major; the level-up one ends on a held chord.
const std::vector<int>& JingleNotes(int which) {
  // Semitones above A4, as Note reads them: 3, 7 and 10 are C5, E5 and G5, and 15 is the C above.
  static const std::vector<std::vector<int>> tunes = {
      {3, 7, 10}, {3, 7, 10, 15}, {3, 7, 10, 15, 19, 22}};
  return tunes[static_cast<std::size_t>(std::clamp(which, 0, 2))];
}
float JingleStep(int which) { return which == 2 ? 0.09f : 0.07f; }

// A decaying sine partial added into `out` from `start` seconds on.
void Partial(SoundSynth::Samples& out, float start, float freq, float amp, float decay) {
  auto first = static_cast<std::size_t>(start * SoundSynth::kRate);
  for (std::size_t i = first; i < out.size(); ++i) {
    float t = static_cast<float>(i - first) / SoundSynth::kRate;
    float env = std::exp(-t * decay);
    // Stops once the partial is inaudible, which saves the sines of a long tail: with a decay of
    // 28 that is after about 0.33 s.
    if (env < 1e-4f) break;
    out[i] += amp * env * std::sin(kTau * freq * t);
  }
}

// A plucked string (Karplus-Strong) added into `out`.
void Pluck(SoundSynth::Samples& out, float start, float freq, float amp, std::mt19937& rng) {
  // The ring holds one period of noise, so its length sets the pitch, rounded down to whole
  // samples. The minimum of 2 keeps a neighbour to average with for very high notes.
  int period = std::max(2, static_cast<int>(SoundSynth::kRate / freq));
  std::vector<float> ring(static_cast<std::size_t>(period));
  std::uniform_real_distribution<float> noise(-1, 1);
  for (auto& v : ring) v = noise(rng);
  auto first = static_cast<std::size_t>(start * SoundSynth::kRate);
  std::size_t len = static_cast<std::size_t>(1.2f * SoundSynth::kRate);
  std::size_t idx = 0, n = ring.size();
  for (std::size_t k = 0; k < len && first + k < out.size(); ++k) {
    std::size_t next = idx + 1 == n ? 0 : idx + 1;
    float v = ring[idx];
    // Averaging neighbours on each pass dulls the high partials first, and the factor just under 1
    // makes the whole string die away.
    ring[idx] = 0.5f * (v + ring[next]) * 0.996f;
    out[first + k] += amp * v;
    idx = next;
  }
}

void Normalize(SoundSynth::Samples& s, float peak) {
  float p = SoundSynth::Peak(s);
  // Silence has no peak to scale by; leaving it alone avoids a division by zero.
  if (p <= 0) return;
  for (auto& v : s) v *= peak / p;
}

// Equal temperament, twelve steps to the octave: 12 gives 880 Hz and -9 gives middle C, about
// 261.6 Hz.
float Note(int semitonesFromA4) { return 440.0f * std::pow(2.0f, semitonesFromA4 / 12.0f); }
}  // namespace

float SoundSynth::Peak(const Samples& s) {
  float p = 0;
  for (float v : s) p = std::max(p, std::abs(v));
  return p;
}

std::size_t SoundSynth::CoinClinkFrames() { return Frames(0.35f); }
std::size_t SoundSynth::CoinCounterFrames() { return Frames(0.4f); }
std::size_t SoundSynth::ClickFrames() { return Frames(0.05f); }
std::size_t SoundSynth::UpgradeJingleFrames(int which) {
  // One step per note plus 0.7 s to ring out: the level-up tune takes 6 * 0.09 + 0.7 = 1.24 s.
  return Frames(JingleStep(which) * static_cast<float>(JingleNotes(which).size()) + 0.7f);
}
// The extra 0.1 s leaves room for a clap of 0.03 s that begins at the very end of `seconds`.
std::size_t SoundSynth::CrowdClapsFrames(float seconds) { return Frames(seconds + 0.1f); }
std::size_t SoundSynth::MusicLoopFrames() { return Frames(kBeat * 4 * kBars); }

SoundSynth::Samples SoundSynth::CoinClink(int variant) {
  Samples s = Silence(CoinClinkFrames());
  // Four pitches, 2100, 2360, 2620 and 2880 Hz, after which they repeat: variant 5 sounds like
  // variant 1.
  float base = 2100.0f + 260.0f * static_cast<float>(variant % 4);
  // Inharmonic partials of a small metal disc, then a softer second bounce.
  for (float bounce : {0.0f, 0.07f}) {
    float a = bounce == 0 ? 1.0f : 0.45f;
    Partial(s, bounce, base, 0.5f * a, 28);
    Partial(s, bounce, base * 2.76f, 0.3f * a, 40);
    Partial(s, bounce, base * 5.40f, 0.15f * a, 60);
  }
  Normalize(s, 0.8f);
  return s;
}

SoundSynth::Samples SoundSynth::CoinCounter() {
  Samples s = Silence(CoinCounterFrames());
  Partial(s, 0, 2637, 0.5f, 14);  // E7
  Partial(s, 0.05f, 3520, 0.4f, 16);
  Partial(s, 0.05f, 7040, 0.1f, 30);
  Normalize(s, 0.7f);
  return s;
}

SoundSynth::Samples SoundSynth::Click() {
  Samples s = Silence(ClickFrames());
  for (std::size_t i = 0; i < s.size(); ++i) {
    float t = static_cast<float>(i) / kRate;
    // The steep decay brings the click down to about a ten-thousandth by its end at 0.05 s, so it
    // needs no fade.
    s[i] = std::exp(-t * 180) * std::sin(kTau * 1500 * t);
  }
  Normalize(s, 0.6f);
  return s;
}

SoundSynth::Samples SoundSynth::UpgradeJingle(int which) {
  const auto& notes = JingleNotes(which);
  const float step = JingleStep(which);
  Samples s = Silence(UpgradeJingleFrames(which));
  for (std::size_t i = 0; i < notes.size(); ++i) {
    float f = Note(notes[i]);
    Partial(s, step * static_cast<float>(i), f, 0.5f, 7);
    Partial(s, step * static_cast<float>(i), f * 2, 0.18f, 10);
  }
  // The chord enters one step after the last note, at 0.54 s, and its slower decay makes it
  // outlast the arpeggio.
  if (which == 2)
    for (int n : {15, 19, 22}) Partial(s, step * static_cast<float>(notes.size()), Note(n), 0.3f, 3);
  Normalize(s, 0.75f);
  return s;
}

SoundSynth::Samples SoundSynth::CrowdClaps(float seconds, float clapsPerSecond, std::uint32_t seed) {
  Samples s = Silence(CrowdClapsFrames(seconds));
  std::mt19937 rng(seed);
  std::uniform_real_distribution<float> when(0, seconds), noise(-1, 1), tone(0.7f, 1.3f);
  // At least one clap, however short the clip or low the rate; 2 s at 5 per second gives 10.
  int claps = std::max(1, static_cast<int>(seconds * clapsPerSecond));
  for (int c = 0; c < claps; ++c) {
    auto first = static_cast<std::size_t>(when(rng) * kRate);
    float bright = tone(rng);
    float prev = 0;
    // One clap: a burst of filtered noise a few milliseconds long.
    for (std::size_t k = 0; k < static_cast<std::size_t>(0.03f * kRate) && first + k < s.size(); ++k) {
      float t = static_cast<float>(k) / kRate;
      float n = noise(rng);
      // A one-pole low-pass whose coefficient runs from 0.42 to 0.78 with `bright`: the higher it
      // is, the sharper the clap.
      prev = prev + (n - prev) * 0.6f * bright;
      s[first + k] += prev * std::exp(-t * 140);
    }
  }
  // Fade in and out so crowd clips never start or stop on a click.
  std::size_t fade = std::min<std::size_t>(s.size() / 4, static_cast<std::size_t>(0.15f * kRate));
  for (std::size_t i = 0; i < fade; ++i) {
    float f = static_cast<float>(i) / static_cast<float>(fade);
    s[i] *= f;
    s[s.size() - 1 - i] *= f;
  }
  Normalize(s, 0.7f);
  return s;
}

SoundSynth::Samples SoundSynth::MusicLoop() {
  // Four bars of a I-vi-IV-V strum at 96 bpm, with a walking bass.
  const float beat = kBeat;
  const int bars = kBars;
  const std::size_t loopLength = MusicLoopFrames();
  // Longer than the loop by 1.3 s, so that the last plucks, up to 1.2 s each, can ring out before
  // they are folded back.
  Samples s = Silence(Frames(beat * 4 * bars + 1.3f));
  std::mt19937 rng(7);
  // Semitones from A4, low string first: the first chord is C4, E4, G4, C5.
  const std::vector<std::vector<int>> chords = {{-9, -5, -2, 3}, {-12, -9, -5, 0}, {-16, -12, -9, -4}, {-14, -10, -7, -2}};
  const std::vector<int> bass = {-33, -36, -40, -38};
  for (int b = 0; b < bars; ++b) {
    for (int q = 0; q < 4; ++q) {
      float t = beat * static_cast<float>(b * 4 + q);
      float accent = q == 0 ? 0.35f : 0.22f;
      const auto& ch = chords[static_cast<std::size_t>(b)];
      for (std::size_t n = 0; n < ch.size(); ++n)
        Pluck(s, t + 0.012f * static_cast<float>(n), Note(ch[n]), accent, rng);
      // The bass plays the root on beats 0 and 2 and the fifth, 7 semitones up, on beats 1 and 3:
      // C2 and G2 in the first bar.
      Pluck(s, t, Note(bass[static_cast<std::size_t>(b)] + (q % 2 ? 7 : 0)), 0.4f, rng);
    }
  }
  // The loop seam: what rings past the end is folded back onto the start, so
  // the last chord decays under the first one as it would in a real loop.
  for (std::size_t i = loopLength; i < s.size(); ++i) s[i - loopLength] += s[i];
  // Cut only after the fold, which reads the tail; scaling follows because the fold can raise the
  // peak.
  s.resize(loopLength);
  Normalize(s, 0.6f);
  return s;
}

}  // namespace busker
