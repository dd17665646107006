#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "backends/gl/GlTexture.h"

typedef struct _TTF_Font TTF_Font;

namespace busker {

class AssetFiles;

// Label texts rendered with DejaVu Sans through SDL2_ttf into textures, kept
// while they are drawn. Text is rendered white and coloured when drawn, so a
// fading or recoloured label reuses its texture; the key is the text, the
// pixel size, the weight, the alignment and the wrapping width. A text not
// drawn for a few seconds' worth of frames is dropped (counters and timers
// make new texts all the time). The font comes from the game's own files,
// opened for each size on first use and read by SDL_ttf as it needs; a font
// that is no file of its own is read whole once per weight and kept.
class TextCache {
 public:
  enum class Align { Left, Center, Right };

  explicit TextCache(const AssetFiles& assets);
  ~TextCache();
  TextCache(const TextCache&) = delete;
  TextCache& operator=(const TextCache&) = delete;

  // The texture for a text, or nullptr when it cannot be rendered (no font,
  // empty text). wrapWidth <= 0 keeps each line whole.
  const GlTexture* Get(const std::string& text, int pixelSize, bool bold, Align align,
                       int wrapWidth);
  // Once a frame: drops texts that have not been asked for lately.
  void EndFrame();
  std::size_t size() const { return entries_.size(); }
  // Forgets every rendered text (they are made again when next drawn).
  void Clear() { entries_.clear(); }

  static constexpr const char* kRegularFont = "fonts/DejaVuSans.ttf";
  static constexpr const char* kBoldFont = "fonts/DejaVuSans-Bold.ttf";

  static constexpr long kKeepFrames = 180;
  static constexpr std::size_t kMaxEntries = 1024;

 private:
  using Key = std::tuple<std::string, int, bool, int, int>;
  struct Entry {
    std::unique_ptr<GlTexture> texture;
    long lastUsed = 0;
  };
  TTF_Font* Font(int pixelSize, bool bold);

  const AssetFiles& assets_;
  bool ttfUp_ = false;
  std::string fontFiles_[2];  // regular, bold: where each font is opened, one stream for each size
  // Only for fonts that are no file of their own: SDL_ttf reads them while the fonts live.
  std::vector<std::uint8_t> fontBytes_[2];
  std::map<std::pair<int, bool>, TTF_Font*> fonts_;
  std::map<Key, Entry> entries_;
  long frame_ = 0;
  bool warned_ = false;
};

}  // namespace busker
