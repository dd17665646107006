#pragma once
#include <functional>
#include <string>

#include "content/Picture.h"
#include "platform/SpriteLibrary.h"

namespace busker {

// Every picture the game draws in code: the emoji bubbles of each set, the
// shop icons and the small UI marks. Names are "SetName/i" for the emoji sets
// (the game controller's sprite arrays) and "Icon/..." for the rest.
class PictureCatalogue {
 public:
  using Sink = std::function<void(const std::string& name, const Picture& picture)>;
  static constexpr int kSize = 64;

  // Paints every picture in turn.
  static void Each(const Sink& sink);
  // Every picture as a painter: painted when first shown.
  static void Register(SpriteLibrary& sprites);
  static int EmojiSetSize(const std::string& set);  // how many pictures a set has
};

}  // namespace busker
