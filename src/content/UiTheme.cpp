/*
 * Paints the interface's sprites from simple shapes instead of loading image files. Items builds a
 * table of names, pixel sizes, slicing borders and drawing functions; Each paints the whole table
 * at once for a sink, while Register hands the sprite library a painter for each entry.
 * Coordinates are fractions of the picture with y pointing down, and later shapes cover earlier
 * ones, so the order of the calls inside a drawing matters. Shapes meant for tinting are painted
 * in white, the others carry their own colours.
 */
#include "content/UiTheme.h"

#include <cmath>
#include <string>
#include <vector>

#include "content/Scenery.h"

namespace busker {

namespace {
using V = glm::vec2;
using C = glm::vec4;
constexpr float kPi = 3.14159265f;
const C kWhite{1, 1, 1, 1}, kInk{0.12f, 0.1f, 0.16f, 1}, kGold{1, 0.8f, 0.2f, 1}, kGoldDark{0.85f, 0.55f, 0.08f, 1},
    kRed{0.9f, 0.25f, 0.28f, 1}, kGreen{0.3f, 0.78f, 0.36f, 1};

C Shade(C c, float k) { return {glm::vec3(c) * k, c.a}; }

// A rounded slab: a darker lip along the bottom, the body, and (when gloss)
// a soft light over its upper half. Sizes are fractions of the picture.
void Slab(Picture& p, float r, float lip, C body, bool gloss) {
  p.Rect({0, 0}, {1, 1}, r, Shade(body, 0.62f));
  // The body stops at 1 - lip, so the darker slab beneath shows as the lip: 0.1 on a 64 pixel
  // button is about 6 pixels. The slightly smaller radius keeps the two outlines parallel at the
  // corners.
  p.Rect({0.015f, 0.015f}, {0.985f, 1 - lip}, r * 0.95f, body);
  if (gloss) p.Rect({0.06f, 0.05f}, {0.94f, 0.46f}, r * 0.75f, C(1, 1, 1, 0.22f));
}

// One sprite of the table. Its drawing function must own what it uses, because it runs after Items
// has returned.
struct Item {
  std::string name;
  int w, h;
  PictureBorder border;
  std::function<void(Picture&)> draw;
};

PictureBorder Border(int px, float ppu = 2) { return {px, px, px, px, ppu}; }

void CoinIcon(Picture& p) {
  // The dark disc lies 0.06 lower than the gold one of the same size, so only a crescent at the
  // bottom shows, as the coin's thickness.
  p.Disc({0.5f, 0.54f}, 0.44f, kGoldDark);
  p.Disc({0.5f, 0.48f}, 0.44f, kGold);
  p.Ring({0.5f, 0.48f}, 0.33f, 0.04f, Shade(kGoldDark, 1.05f));
  p.Rect({0.44f, 0.27f}, {0.56f, 0.69f}, 0.04f, kGoldDark);
  p.Ellipse({0.36f, 0.3f}, {0.08f, 0.05f}, C(1, 1, 1, 0.55f));
}

// The position is the centre of the note's head and s scales everything from there. Negative y is
// up: at (0.42, 0.6) with s = 1 the stem rises to (0.51, 0.18) and the flag ends at (0.67, 0.28).
void Note(Picture& p, V at, float s, C c) {
  p.Ellipse(at, V(0.11f, 0.08f) * s, c);
  p.Line(at + V(0.09f, 0) * s, at + V(0.09f, -0.42f) * s, 0.055f * s, c);
  p.Line(at + V(0.09f, -0.42f) * s, at + V(0.25f, -0.32f) * s, 0.06f * s, c);
}

void Gear(Picture& p, C c, C hub) {
  for (int i = 0; i < 8; ++i) {
    float a = 2 * kPi * static_cast<float>(i) / 8;
    V d(std::cos(a), std::sin(a));
    // Teeth are thick strokes from 0.15 to 0.3 from the centre. The disc of radius 0.22 then
    // covers their inner ends, leaving 0.08 of each standing out.
    p.Line(V(0.5f, 0.5f) + d * 0.15f, V(0.5f, 0.5f) + d * 0.3f, 0.1f, c);
  }
  p.Disc({0.5f, 0.5f}, 0.22f, c);
  // The hole is painted, not cut out, so hub has to be the colour of whatever lies behind the
  // gear.
  p.Disc({0.5f, 0.5f}, 0.09f, hub);
}

void Street(Picture& p, int location) {
  const Scenery::Swatch s = Scenery::SwatchOf(location);
  // Sky in bands, the far city, a row of houses with windows, the pavement.
  for (int i = 0; i < 12; ++i) {
    // Dividing by 11, not 12, makes the first band exactly the top colour and the last exactly the
    // horizon. Bands are 0.06 high but 0.05 apart, so they overlap without seams.
    float t = static_cast<float>(i) / 11;
    p.Rect({0, t * 0.55f}, {1, t * 0.55f + 0.06f}, 0, glm::mix(s.skyTop, s.skyHorizon, t));
  }
  // Six edges bound five houses: house i runs from xs[i] to xs[i + 1], and its roof is at tops[i],
  // where a smaller number is taller.
  const float xs[] = {0, 0.2f, 0.38f, 0.6f, 0.78f, 1};
  const float tops[] = {0.22f, 0.12f, 0.28f, 0.18f, 0.25f};
  for (int i = 0; i < 5; ++i) {
    // Three wall colours in turn, so neighbours differ; houses 0 and 3 share one, as do 1 and 4.
    C wall = s.walls[i % 3];
    p.Rect({xs[i], tops[i]}, {xs[i + 1], 0.78f}, 0, wall);
    // Windows start 0.06 below the roof and repeat while they fit. House 0 (x 0 to 0.2, roof 0.22)
    // gets rows at 0.28, 0.40 and 0.52 and columns at 0.04 and 0.11; a third column at 0.18 would
    // cross the wall's edge.
    for (float y = tops[i] + 0.06f; y < 0.6f; y += 0.12f)
      for (float x = xs[i] + 0.04f; x + 0.04f < xs[i + 1]; x += 0.07f)
        p.Rect({x, y}, {x + 0.035f, y + 0.06f}, 0, s.night ? C(1, 0.85f, 0.5f, 1) : C(0.3f, 0.42f, 0.55f, 1));
    // Awning stripes come after the windows so that they cover any that reach this low. The wall
    // shows through between the stripes.
    for (float x = xs[i] + 0.02f; x + 0.03f < xs[i + 1]; x += 0.06f)
      p.Rect({x, 0.62f}, {x + 0.03f, 0.68f}, 0, i % 2 ? s.awning : C(1, 1, 1, 1));
  }
  p.Rect({0, 0.78f}, {1, 0.9f}, 0, s.pavement);
  p.Rect({0, 0.9f}, {1, 1}, 0, s.road);
}

// Builds the table afresh on each call. The drawings capture the locals below (tintable, sign,
// tile, round) by value, since they are called when those locals no longer exist.
std::vector<Item> Items() {
  std::vector<Item> v;
  const C tintable{1, 1, 1, 1};  // the tint is the colour: bodies stay pure white
  // ---- sliced shapes, white to be tinted ----
  v.push_back({"panel", 96, 96, Border(40), [=](Picture& p) {
                 p.Rect({0, 0}, {1, 1}, 0.36f, Shade(tintable, 0.7f));
                 p.Rect({0.02f, 0.02f}, {0.98f, 0.95f}, 0.34f, tintable);
                 p.Rect({0.06f, 0.06f}, {0.94f, 0.9f}, 0.3f, C(1, 1, 1, 0.12f));
               }});
  v.push_back({"card", 64, 64, Border(26), [=](Picture& p) { Slab(p, 0.36f, 0.07f, tintable, false); }});
  v.push_back({"bottom_bar", 64, 64, Border(28), [=](Picture& p) {
                 // The darker shape shows along the top edge here, not the bottom, because the
                 // body starts at 0.06 and runs down to the end.
                 p.Rect({0, 0}, {1, 1}, 0.4f, Shade(tintable, 0.7f));
                 p.Rect({0, 0.06f}, {1, 1}, 0.4f, tintable);
               }});
  // Pills: edges drawn big enough that any height makes them fully round.
  v.push_back({"pill", 64, 64, Border(31, 0.25f), [=](Picture& p) {
                 p.Disc({0.5f, 0.5f}, 0.5f, tintable);
                 p.Ring({0.5f, 0.5f}, 0.47f, 0.03f, C(1, 1, 1, 0.25f));
               }});
  for (const char* bar : {"bar_bg", "bar"})
    v.push_back({bar, 32, 32, Border(15, 0.25f), [=](Picture& p) {
                   p.Rect({0, 0}, {1, 1}, 0.47f, tintable);
                   p.Rect({0.06f, 0.5f}, {0.94f, 0.94f}, 0.3f, C(1, 1, 1, 0.1f));
                 }});
  v.push_back({"bar_fill", 32, 32, Border(15, 0.25f), [=](Picture& p) {
                 // The darker shape shows through the lowest 14 % as the shaded underside of the
                 // fill.
                 p.Rect({0, 0}, {1, 1}, 0.47f, Shade(tintable, 0.8f));
                 p.Rect({0, 0}, {1, 0.86f}, 0.47f, tintable);
                 p.Rect({0.15f, 0.14f}, {0.85f, 0.4f}, 0.15f, C(1, 1, 1, 0.45f));
               }});
  v.push_back({"badge", 32, 32, Border(15, 0.25f), [=](Picture& p) { Slab(p, 0.47f, 0.08f, tintable, true); }});
  v.push_back({"badge_free", 32, 32, Border(15, 0.25f), [=](Picture& p) { Slab(p, 0.47f, 0.1f, tintable, true); }});
  for (const char* b : {"button_ad", "button_levelup", "button", "location_open"})
    v.push_back({b, 64, 64, Border(26), [=](Picture& p) { Slab(p, 0.36f, 0.1f, tintable, true); }});
  // ---- the three looks of a shop button, in their own colours ----
  v.push_back({"button_buy", 64, 64, Border(26), [](Picture& p) { Slab(p, 0.36f, 0.1f, UiTheme::kButtonBuy, true); }});
  v.push_back({"button_watch", 64, 64, Border(26), [](Picture& p) { Slab(p, 0.36f, 0.1f, UiTheme::kButtonWatch, true); }});
  v.push_back({"button_expensive", 64, 64, Border(26),
               [](Picture& p) { Slab(p, 0.36f, 0.1f, UiTheme::kButtonExpensive, true); }});
  v.push_back({"button_locked", 64, 64, Border(26), [](Picture& p) {
                 // No gloss on this one. The hatching strokes begin left of the picture and run
                 // out past its right side, so the pattern has no bare corner.
                 Slab(p, 0.36f, 0.1f, UiTheme::kButtonLocked, false);
                 // Hatched, so that it reads as shut even without colour.
                 for (float x = -0.6f; x < 1.0f; x += 0.18f)
                   p.Line({x, 0.9f}, {x + 0.5f, 0.1f}, 0.05f, C(1, 1, 1, 0.1f));
               }});
  v.push_back({"location_other", 64, 64, Border(26), [](Picture& p) {
                 Slab(p, 0.36f, 0.06f, C(0.94f, 0.92f, 0.97f, 1), false);
               }});
  v.push_back({"location_current", 64, 64, Border(26), [](Picture& p) {
                 // Three nested shapes leave a green frame 0.07 wide round a pale middle. The
                 // frame lies well within the 26 pixel border, so stretching the card does not
                 // thicken it.
                 p.Rect({0, 0}, {1, 1}, 0.36f, Shade(kGreen, 0.7f));
                 p.Rect({0.03f, 0.03f}, {0.97f, 0.94f}, 0.34f, kGreen);
                 p.Rect({0.1f, 0.1f}, {0.9f, 0.86f}, 0.28f, C(0.94f, 0.98f, 0.94f, 1));
               }});
  // ---- tiles of the bottom bar: a rounded square with the tab's sign ----
  auto tile = [=](Picture& p) { Slab(p, 0.24f, 0.08f, tintable, true); };
  const C sign = C(0.38f, 0.3f, 0.2f, 1);
  // The tile goes down first and the sign over it. The empty border marks a picture that is not
  // cut into slices, as with the icons below.
  v.push_back({"tab_0", 64, 64, {}, [=](Picture& p) { tile(p); Note(p, {0.42f, 0.6f}, 1.0f, sign); }});
  v.push_back({"tab_1", 64, 64, {}, [=](Picture& p) {
                 tile(p);
                 p.Rect({0.26f, 0.36f}, {0.74f, 0.66f}, 0.05f, sign);
                 // With y pointing down, the angles from pi to 2 pi are the upper half of the
                 // circle, which makes this the handle above the bag.
                 p.Arc({0.5f, 0.36f}, 0.1f, kPi, 2 * kPi, 0.05f, sign);
                 p.Line({0.3f, 0.5f}, {0.7f, 0.5f}, 0.03f, Shade(tintable, 0.9f));
               }});
  v.push_back({"tab_2", 64, 64, {}, [=](Picture& p) {
                 tile(p);
                 p.Rect({0.34f, 0.22f}, {0.66f, 0.52f}, 0.04f, sign);
                 p.Rect({0.2f, 0.5f}, {0.8f, 0.58f}, 0.03f, sign);
                 p.Rect({0.34f, 0.44f}, {0.66f, 0.48f}, 0.0f, Shade(tintable, 0.85f));
               }});
  v.push_back({"tab_3", 64, 64, {}, [=](Picture& p) {
                 tile(p);
                 p.Disc({0.5f, 0.34f}, 0.12f, sign);
                 p.Ellipse({0.5f, 0.68f}, {0.22f, 0.16f}, sign);
               }});
  v.push_back({"tab_4", 64, 64, {}, [=](Picture& p) {
                 tile(p);
                 p.Disc({0.5f, 0.4f}, 0.17f, sign);
                 // The triangle's top edge lies inside the disc, where the disc is about 0.30 wide
                 // against the triangle's 0.28, so the two merge into one pin. The pale dot must
                 // come last to read as its hole.
                 p.Triangle({0.36f, 0.48f}, {0.64f, 0.48f}, {0.5f, 0.76f}, sign);
                 p.Disc({0.5f, 0.4f}, 0.07f, Shade(tintable, 0.95f));
               }});
  // ---- icons in their own colours ----
  v.push_back({"coin_icon", 64, 64, {}, CoinIcon});
  v.push_back({"check", 64, 64, {}, [](Picture& p) {
                 p.Disc({0.5f, 0.5f}, 0.44f, Shade(kGreen, 0.75f));
                 p.Disc({0.5f, 0.47f}, 0.42f, kGreen);
                 p.Line({0.3f, 0.5f}, {0.45f, 0.65f}, 0.1f, kWhite);
                 p.Line({0.45f, 0.65f}, {0.72f, 0.34f}, 0.1f, kWhite);
               }});
  v.push_back({"close", 64, 64, {}, [](Picture& p) {
                 p.Disc({0.5f, 0.5f}, 0.44f, Shade(kRed, 0.7f));
                 p.Disc({0.5f, 0.47f}, 0.42f, kRed);
                 // The cross is centred at (0.5, 0.47), the middle of the bright disc and not of
                 // the picture.
                 p.Line({0.34f, 0.31f}, {0.66f, 0.63f}, 0.1f, kWhite);
                 p.Line({0.66f, 0.31f}, {0.34f, 0.63f}, 0.1f, kWhite);
               }});
  v.push_back({"lock", 64, 64, {}, [](Picture& p) {
                 p.Arc({0.5f, 0.42f}, 0.17f, kPi, 2 * kPi, 0.08f, C(0.75f, 0.75f, 0.8f, 1));
                 // The shackle's legs continue from the ends of the arc, x = 0.5 - 0.17 and 0.5 +
                 // 0.17, down to 0.5. The body, painted next, starts at 0.46 and hides where they
                 // stop.
                 p.Line({0.33f, 0.42f}, {0.33f, 0.5f}, 0.08f, C(0.75f, 0.75f, 0.8f, 1));
                 p.Line({0.67f, 0.42f}, {0.67f, 0.5f}, 0.08f, C(0.75f, 0.75f, 0.8f, 1));
                 p.Rect({0.24f, 0.46f}, {0.76f, 0.86f}, 0.07f, kGoldDark);
                 p.Rect({0.24f, 0.46f}, {0.76f, 0.8f}, 0.07f, kGold);
                 p.Disc({0.5f, 0.6f}, 0.06f, kInk);
                 p.Line({0.5f, 0.6f}, {0.5f, 0.72f}, 0.05f, kInk);
               }});
  // The switches of the settings: white signs on a dark round button, so
  // they read over any street.
  auto round = [](Picture& p) {
    p.Disc({0.5f, 0.52f}, 0.48f, C(0.06f, 0.05f, 0.1f, 0.9f));
    // Takes the theme's colour but sets its own alpha of 0.95, so a little of what lies behind
    // comes through.
    p.Disc({0.5f, 0.49f}, 0.46f, glm::vec4(glm::vec3(UiTheme::kRoundButton), 0.95f));
  };
  v.push_back({"gear", 64, 64, {}, [=](Picture& p) {
                 round(p);
                 // The hub gets the button's colour, which makes the middle of the gear look open.
                 Gear(p, kWhite, UiTheme::kRoundButton);
               }});
  v.push_back({"music", 64, 64, {}, [=](Picture& p) {
                 round(p);
                 Note(p, {0.34f, 0.68f}, 0.8f, kWhite);
                 Note(p, {0.56f, 0.62f}, 0.7f, kWhite);
               }});
  v.push_back({"vibro", 64, 64, {}, [=](Picture& p) {
                 round(p);
                 p.Rect({0.38f, 0.24f}, {0.62f, 0.76f}, 0.06f, kWhite);
                 p.Rect({0.42f, 0.3f}, {0.58f, 0.64f}, 0.02f, UiTheme::kRoundButton);
                 // One arc on each side of the phone, reaching 0.5 radians either way from its
                 // middle: round 0 on the right, round pi on the left.
                 for (float s : {-1.0f, 1.0f})
                   p.Arc({0.5f, 0.5f}, 0.24f, s > 0 ? -0.5f : kPi - 0.5f, s > 0 ? 0.5f : kPi + 0.5f, 0.04f, kWhite);
               }});
  // Comfort: three sliders, each set at its own place.
  v.push_back({"comfort", 64, 64, {}, [=](Picture& p) {
                 round(p);
                 // Both arrays are read with the same index: the height of a slider and the place
                 // of its knob.
                 const float ys[] = {0.32f, 0.5f, 0.68f}, knobs[] = {0.38f, 0.62f, 0.45f};
                 for (int i = 0; i < 3; ++i) {
                   p.Line({0.25f, ys[i]}, {0.75f, ys[i]}, 0.05f, kWhite);
                   p.Disc({knobs[i], ys[i]}, 0.075f, kWhite);
                 }
               }});
  v.push_back({"crossed", 64, 64, {}, [](Picture& p) {
                 // Two strokes and no ground behind them, so the sprite can be laid over another
                 // icon. The darker, wider stroke below gives the red one an edge.
                 p.Line({0.18f, 0.18f}, {0.82f, 0.82f}, 0.14f, Shade(kRed, 0.7f));
                 p.Line({0.18f, 0.16f}, {0.82f, 0.8f}, 0.1f, kRed);
               }});
  v.push_back({"booster", 64, 64, {}, [](Picture& p) {
                 p.Disc({0.5f, 0.52f}, 0.46f, Shade(kGoldDark, 0.8f));
                 p.Disc({0.5f, 0.48f}, 0.44f, C(0.98f, 0.55f, 0.15f, 1));
                 // A rocket climbing to the right.
                 p.Ellipse({0.52f, 0.46f}, {0.12f, 0.24f}, kWhite);
                 p.Triangle({0.4f, 0.6f}, {0.3f, 0.74f}, {0.46f, 0.68f}, kRed);
                 p.Triangle({0.64f, 0.6f}, {0.74f, 0.74f}, {0.58f, 0.68f}, kRed);
                 p.Disc({0.52f, 0.4f}, 0.05f, C(0.3f, 0.6f, 0.95f, 1));
                 // The flame begins at 0.7, exactly the hull's lowest point (0.46 + 0.24).
                 p.Triangle({0.46f, 0.7f}, {0.58f, 0.7f}, {0.52f, 0.86f}, kGold);
               }});
  v.push_back({"autotap", 64, 64, {}, [](Picture& p) {
                 p.Disc({0.5f, 0.52f}, 0.46f, C(0.6f, 0.6f, 0.6f, 1));
                 p.Disc({0.5f, 0.48f}, 0.44f, C(0.95f, 0.95f, 0.95f, 1));
                 p.Ring({0.46f, 0.36f}, 0.13f, 0.04f, C(0.55f, 0.3f, 0.3f, 1));
                 p.Rect({0.41f, 0.3f}, {0.51f, 0.66f}, 0.05f, C(1, 0.82f, 0.66f, 1));
                 p.Ellipse({0.52f, 0.68f}, {0.16f, 0.14f}, C(1, 0.82f, 0.66f, 1));
               }});
  v.push_back({"arrow_up", 64, 64, {}, [](Picture& p) {
                 p.Triangle({0.5f, 0.12f}, {0.88f, 0.52f}, {0.12f, 0.52f}, kWhite);
                 // The shaft starts 0.02 above the triangle's base, so no seam shows between them.
                 p.Rect({0.36f, 0.5f}, {0.64f, 0.88f}, 0.04f, kWhite);
               }});
  v.push_back({"finger", 64, 64, {}, [](Picture& p) { UiTheme::PointingHand(p, false); }});
  v.push_back({"finger_up", 64, 64, {}, [](Picture& p) { UiTheme::PointingHand(p, true); }});
  v.push_back({"energy_button", 64, 64, {}, [=](Picture& p) {
                 p.Disc({0.5f, 0.52f}, 0.48f, Shade(tintable, 0.55f));
                 p.Disc({0.5f, 0.49f}, 0.46f, tintable);
                 p.Ellipse({0.5f, 0.3f}, {0.3f, 0.16f}, C(1, 1, 1, 0.18f));
               }});
  v.push_back({"energy_fill", 64, 64, {}, [](Picture& p) { p.Disc({0.5f, 0.5f}, 0.49f, kWhite); }});
  v.push_back({"energy_ring", 64, 64, {}, [](Picture& p) {
                 p.Ring({0.5f, 0.5f}, 0.45f, 0.06f, kWhite);
                 // The bead's centre lies on the ring's line at the top: 0.5 - 0.45 = 0.05. It is
                 // the one mark that shows when the ring is turned.
                 p.Disc({0.5f, 0.05f}, 0.05f, kWhite);
               }});
  v.push_back({"dim", 4, 4, {}, [](Picture& p) { p.Rect({0, 0}, {1, 1}, 0, kWhite); }});
  v.push_back({"glow", 64, 64, {}, [](Picture& p) {
                 // Ten faint discs, from radius 0.5 down to 0.05, add up towards the centre: the
                 // rim has a single layer of 0.12, the middle all ten, about 1 - 0.88^10 = 0.72.
                 for (int i = 10; i >= 1; --i) p.Disc({0.5f, 0.5f}, 0.05f * static_cast<float>(i), C(1, 1, 1, 0.12f));
               }});
  // Names count from 1 and locations from 0, so street_1 shows location 0.
  for (int l = 0; l < Scenery::kLocations; ++l)
    v.push_back({"street_" + std::to_string(l + 1), 128, 80, {}, [l](Picture& p) { Street(p, l); }});
  return v;
}
}  // namespace

// Drawn with its outline first and the skin over it, so it reads on the
// light cards and on the street alike. Upward, it is the same hand mirrored.
void UiTheme::PointingHand(Picture& p, bool up) {
  const C skin{1, 0.84f, 0.7f, 1}, shade{0.93f, 0.72f, 0.58f, 1}, edge{0.36f, 0.22f, 0.18f, 1};
  const C cuff{0.25f, 0.5f, 0.9f, 1};
  // The hand is laid out pointing down; for the upward one y is flipped, so the nail at 0.88 moves
  // to 0.12. Every point goes through here, and sizes need no change.
  auto at = [up](float x, float y) { return glm::vec2(x, up ? 1 - y : y); };
  auto box = [&](float x0, float y0, float x1, float y1, float r, C c) {
    // Flipping swaps the upper and lower corner: y from 0 to 0.2 becomes 1 to 0.8. Taking min and
    // max puts them back in the order Rect is given elsewhere.
    glm::vec2 a = at(x0, y0), b = at(x1, y1);
    p.Rect(glm::min(a, b), glm::max(a, b), r, c);
  };
  // The sleeve's cuff, away from the tip.
  box(0.27f, 0.0f, 0.81f, 0.2f, 0.05f, edge);
  box(0.3f, 0.0f, 0.78f, 0.17f, 0.04f, cuff);
  // The fist with the thumb along its left side.
  box(0.22f, 0.14f, 0.82f, 0.6f, 0.15f, edge);
  // The outlines of fist and thumb are both painted before the skin of either, so no dark line is
  // left where the two join. The outline is the same shape made 0.03 larger.
  p.Ellipse(at(0.27f, 0.44f), {0.11f, 0.17f}, edge);
  box(0.25f, 0.17f, 0.79f, 0.57f, 0.13f, skin);
  p.Ellipse(at(0.27f, 0.44f), {0.08f, 0.14f}, skin);
  // Three folded fingers: their joints as lines across the fist.
  for (float x : {0.58f, 0.68f}) p.Line(at(x, 0.36f), at(x, 0.56f), 0.025f, edge);
  p.Ellipse(at(0.68f, 0.52f), {0.11f, 0.05f}, shade);
  // The index finger, stretched out, with its nail at the tip.
  box(0.37f, 0.44f, 0.59f, 0.995f, 0.11f, edge);
  // The outline of this finger falls on the fist and sets it apart, while its skin starts at 0.46,
  // well inside the fist, and covers the fist's lower edge so that the finger grows out of it.
  box(0.4f, 0.46f, 0.56f, 0.965f, 0.08f, skin);
  p.Ellipse(at(0.48f, 0.88f), {0.05f, 0.045f}, C(1, 0.95f, 0.92f, 1));
}

// Paints the pictures one after another, each in full before the sink gets it, in the order of the
// table.
void UiTheme::Each(const Sink& sink) {
  for (const Item& it : Items()) {
    Picture p(it.w, it.h);
    it.draw(p);
    sink({it.name, p, it.border});
  }
}

void UiTheme::Register(SpriteLibrary& sprites) {
  // Nothing is painted here. The items are taken by non-const reference so that their drawing
  // functions can be moved into the painters; the table itself is thrown away after the loop.
  for (Item& it : Items()) {
    sprites.RegisterPainted(
        it.name, it.w, it.h,
        [w = it.w, h = it.h, draw = std::move(it.draw)] {
          // Each call of the painter starts a new picture of the registered size, so it can run
          // again with the same result.
          Picture p(w, h);
          draw(p);
          // The picture gives up its pixels here and is not used afterwards.
          return std::move(p).TakeRgba();
        },
        it.border);
  }
}

}  // namespace busker
