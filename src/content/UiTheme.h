#pragma once
#include <functional>
#include <string>

#include <glm/glm.hpp>

#include "content/Picture.h"
#include "platform/SpriteLibrary.h"

namespace busker {

// The look of the screen overlay: rounded panels, cards, bars, badges, the
// three looks of a shop button (can buy, too expensive, locked), tab tiles,
// the small icons of the bars and dialogs, and a picture of each street for
// the locations tab. Pictures meant to be tinted by their Image are drawn in
// white and greys, so the tint gives the colour and the picture the shape and
// the shading; the others carry their own colours. Sliced pictures keep their
// rounded edges at any size. The named colours are the tints the game scene
// gives its overlay, so tests can look for them on screen.
class Picture;

class UiTheme {
 public:
  struct Entry {
    const std::string& name;
    const Picture& picture;
    PictureBorder border;
  };
  using Sink = std::function<void(const Entry&)>;

  // Tints of the overlay.
  static constexpr glm::vec4 kBottomBar{0.18f, 0.14f, 0.3f, 1};
  static constexpr glm::vec4 kTopPill{0.12f, 0.1f, 0.2f, 0.72f};
  static constexpr glm::vec4 kBarBack{0.16f, 0.13f, 0.24f, 0.9f};
  static constexpr glm::vec4 kLevelFill{0.36f, 0.85f, 0.4f, 1};
  static constexpr glm::vec4 kLevelUp{1.0f, 0.78f, 0.2f, 1};
  static constexpr glm::vec4 kPanel{0.27f, 0.22f, 0.4f, 0.97f};
  static constexpr glm::vec4 kBadge{0.12f, 0.1f, 0.2f, 0.8f};
  static constexpr glm::vec4 kRoundButton{0.27f, 0.22f, 0.4f, 0.9f};
  static constexpr glm::vec4 kDim{0.05f, 0.03f, 0.1f, 0.55f};
  // The colours drawn into the three shop-button pictures.
  static constexpr glm::vec4 kButtonBuy{0.3f, 0.76f, 0.34f, 1};
  static constexpr glm::vec4 kButtonExpensive{0.86f, 0.46f, 0.24f, 1};
  // An ad-paid button carries its colour in the picture: the game tints it
  // white when a video is ready and grey when not.
  static constexpr glm::vec4 kButtonWatch{0.2f, 0.6f, 1, 1};
  static constexpr glm::vec4 kButtonLocked{0.55f, 0.55f, 0.6f, 1};

  static void Each(const Sink& sink);
  // The one pointing hand of every tutorial pointer, on screen and in the
  // street: pointing down (or up), its fingertip at the bottom (top) centre.
  static void PointingHand(Picture& p, bool up);
  // Every picture as a painter: painted when first shown.
  static void Register(SpriteLibrary& sprites);
};

}  // namespace busker
