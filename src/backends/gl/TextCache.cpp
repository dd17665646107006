/*
 * Renders label texts to textures through SDL_ttf and reuses them from frame to frame. Get looks a
 * text up by its key; on a miss it takes a font from Font, renders the text, packs the pixels and
 * uploads them. Get stamps what it finds or makes with the frame counter that EndFrame advances,
 * and that age decides what is dropped. Fonts are kept apart from the textures and stay open until
 * the destructor.
 */
#include "backends/gl/TextCache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/AssetFiles.h"
#include "platform/Log.h"

namespace busker {

TextCache::TextCache(const AssetFiles& assets) : assets_(assets) {
  if (TTF_Init() == 0)
    ttfUp_ = true;
  else
    LogError(std::string("text: SDL_ttf unavailable: ") + TTF_GetError());
}

// Fonts have to be closed before TTF_Quit. The buffers in fontBytes_ outlive them, since members
// are destroyed only after this body.
TextCache::~TextCache() {
  entries_.clear();
  for (auto& [k, f] : fonts_)
    if (f) TTF_CloseFont(f);
  if (ttfUp_) TTF_Quit();
}

TTF_Font* TextCache::Font(int px, bool bold) {
  auto key = std::make_pair(px, bold);
  if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
  TTF_Font* f = nullptr;
  const char* file = bold ? kBoldFont : kRegularFont;
  // Read from its file as glyphs are wanted, the font costs the tables
  // FreeType keeps, not the whole of it (glyph outlines are most of a font).
  std::string& where = fontFiles_[bold ? 1 : 0];
  if (ttfUp_ && where.empty()) where = assets_.Locate(file);
  // The 1 hands the stream to SDL_ttf, which closes it with the font, or at once if opening fails.
  if (SDL_RWops* rw = where.empty() ? nullptr : SDL_RWFromFile(where.c_str(), "rb")) f = TTF_OpenFontRW(rw, 1, px);
  std::vector<std::uint8_t>& bytes = fontBytes_[bold ? 1 : 0];
  // Reached both when no path was found and when the file at that path did not open as a font.
  if (!f && ttfUp_ && bytes.empty()) assets_.Read(file, bytes);
  if (!f && !bytes.empty())
    f = TTF_OpenFontRW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1, px);
  if (!f && !warned_) {
    LogError(std::string("text: the game's font ") + file +
             " cannot be read; labels stay blank");
    warned_ = true;
  }
  // A failure is stored as nullptr too, so the same size and weight is not tried again on every
  // call.
  fonts_[key] = f;
  return f;
}

const GlTexture* TextCache::Get(const std::string& text, int px, bool bold, Align align,
                                int wrapWidth) {
  if (text.empty() || px <= 0) return nullptr;
  // Clamped before the key is built, so sizes 600 and 700 share the entry for 512. Negative wrap
  // widths likewise fold into 0.
  px = std::min(px, 512);
  Key key{text, px, bold, static_cast<int>(align), std::max(0, wrapWidth)};
  if (auto it = entries_.find(key); it != entries_.end()) {
    it->second.lastUsed = frame_;
    // A texture without width is reported as nullptr, yet its entry stays, so the text is not
    // rendered anew each frame.
    return it->second.texture->width() > 0 ? it->second.texture.get() : nullptr;
  }
  TTF_Font* font = Font(px, bold);
  if (!font) return nullptr;
#if SDL_TTF_VERSION_ATLEAST(2, 20, 0)
  // The alignment is a setting of the font, which texts of the same size and weight share, so it
  // is set again before each rendering.
  TTF_SetFontWrappedAlign(font, align == Align::Left    ? TTF_WRAPPED_ALIGN_LEFT
                                : align == Align::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                        : TTF_WRAPPED_ALIGN_CENTER);
#endif
  SDL_Color white{255, 255, 255, 255};
  SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), white,
                                                  static_cast<Uint32>(std::max(0, wrapWidth)));
  if (!s) return nullptr;
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(s);
  if (!rgba) return nullptr;
  // Rows of the surface may be padded; the texture wants them packed.
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(rgba->w) * rgba->h * 4);
  SDL_LockSurface(rgba);
  for (int y = 0; y < rgba->h; ++y)
    std::memcpy(&pixels[static_cast<std::size_t>(y) * rgba->w * 4],
                static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch,
                static_cast<std::size_t>(rgba->w) * 4);
  SDL_UnlockSurface(rgba);
  auto tex = std::make_unique<GlTexture>();
  if (rgba->w > 0 && rgba->h > 0) tex->Upload(rgba->w, rgba->h, pixels.data());
  SDL_FreeSurface(rgba);
  // When full, the entry with the lowest stamp makes room. This destroys its texture, so a pointer
  // from an earlier Get is good only while its entry lives.
  if (entries_.size() >= kMaxEntries) {
    auto oldest = entries_.begin();
    for (auto it = entries_.begin(); it != entries_.end(); ++it)
      if (it->second.lastUsed < oldest->second.lastUsed) oldest = it;
    entries_.erase(oldest);
  }
  auto& e = entries_[key];
  e.texture = std::move(tex);
  e.lastUsed = frame_;
  return e.texture->width() > 0 ? e.texture.get() : nullptr;
}

void TextCache::EndFrame() {
  ++frame_;
  // A text last used in frame 10 survives frame 190 (a difference of 180) and goes in frame 191.
  std::erase_if(entries_, [&](const auto& kv) { return frame_ - kv.second.lastUsed > kKeepFrames; });
}

}  // namespace busker
