/*
 * Holds tables of small drawing functions, one for each picture, and gives every one a name. The
 * helpers at the top paint motifs onto a Picture in 0..1 coordinates, and the tables combine them
 * into emoji sets, numbered icon groups and singly named icons. EachDrawing walks all the tables;
 * Each paints what it finds at once, while Register leaves a painter behind for later, so both use
 * the same names. In the sets and groups the number in a name is the position in the table, so
 * inserting or reordering entries renames pictures.
 */
#include "content/PictureCatalogue.h"
#include "content/UiTheme.h"

#include <cmath>
#include <map>
#include <vector>

namespace busker {

namespace {
using V = glm::vec2;
using C = glm::vec4;
constexpr float kPi = 3.14159265f;
// All are opaque, so a shape hides what lies under it except along its soft edge, and the order of
// calls decides what shows.
const C kInk{0.12f, 0.1f, 0.1f, 1}, kWhite{1, 1, 1, 1}, kYellow{1, 0.83f, 0.2f, 1},
    kRed{0.9f, 0.2f, 0.25f, 1}, kBlue{0.25f, 0.5f, 0.95f, 1}, kGreen{0.3f, 0.75f, 0.35f, 1},
    kBrown{0.55f, 0.33f, 0.15f, 1}, kPurple{0.6f, 0.35f, 0.85f, 1}, kGrey{0.6f, 0.6f, 0.65f, 1},
    kOrange{1, 0.55f, 0.15f, 1}, kPink{1, 0.5f, 0.7f, 1};

using Draw = std::function<void(Picture&)>;

// The base to draw first, since the disc would cover any features already there. The ring
// straddles the disc's rim and reaches 0.435 from the middle, which leaves a narrow transparent
// margin.
void Face(Picture& p, C skin = kYellow) {
  p.Disc({0.5f, 0.5f}, 0.42f, skin);
  p.Ring({0.5f, 0.5f}, 0.42f, 0.03f, C(0.8f, 0.55f, 0.05f, 1));
}
void Eyes(Picture& p, float y = 0.42f) {
  p.Ellipse({0.36f, y}, {0.045f, 0.07f}, kInk);
  p.Ellipse({0.64f, y}, {0.045f, 0.07f}, kInk);
}
void ClosedEyes(Picture& p) {
  // With y down, the angles from 0 to pi run through the bottom of the circle, so each lid sags.
  // Stopping 0.2 short at both ends keeps the curve shallow.
  p.Arc({0.36f, 0.4f}, 0.07f, 0.2f, kPi - 0.2f, 0.035f, kInk);
  p.Arc({0.64f, 0.4f}, 0.07f, 0.2f, kPi - 0.2f, 0.035f, kInk);
}
// The lower part of a circle again: its lowest point is at y = 0.52 + 0.2 = 0.72.
void Smile(Picture& p) { p.Arc({0.5f, 0.52f}, 0.2f, 0.35f, kPi - 0.35f, 0.05f, kInk); }
void Flat(Picture& p) { p.Line({0.36f, 0.68f}, {0.64f, 0.68f}, 0.05f, kInk); }
// `at` is the middle of the note's head, not of the whole sign, and everything else grows up and
// right from it. For at = (0.35, 0.7) and s = 1.3 the stem ends at about (0.45, 0.21) and the flag
// at about (0.64, 0.31).
void Note(Picture& p, V at, float s, C c) {
  p.Ellipse(at, V(0.09f, 0.07f) * s, c);
  p.Line(at + V(0.08f, 0) * s, at + V(0.08f, -0.38f) * s, 0.045f * s, c);
  p.Line(at + V(0.08f, -0.38f) * s, at + V(0.22f, -0.3f) * s, 0.05f * s, c);
}
// Two discs make the lobes and a triangle the point. Around c it reaches 0.24 * s to either side,
// 0.18 * s up and 0.27 * s down, so s = 1.5 at (0.5, 0.45) spans x 0.14 to 0.86 and y 0.18 to
// 0.855.
void Heart(Picture& p, V c, float s, C col) {
  p.Disc(c + V(-0.11f, -0.05f) * s, 0.13f * s, col);
  p.Disc(c + V(0.11f, -0.05f) * s, 0.13f * s, col);
  p.Triangle(c + V(-0.235f, 0.0f) * s, c + V(0.235f, 0.0f) * s, c + V(0, 0.27f) * s, col);
}
void Star(Picture& p, V c, float r, C col) {
  std::vector<V> pts;
  for (int i = 0; i < 10; ++i) {
    // Starts at -pi/2, which is straight up with y down, and steps 36 degrees; even points lie on
    // the outer radius and odd ones on the inner.
    float a = -kPi / 2 + i * kPi / 5;
    float rr = i % 2 ? r * 0.45f : r;
    pts.push_back(c + rr * V(std::cos(a), std::sin(a)));
  }
  // A fan from the centre fills the star although its outline bends inwards; the modulo joins the
  // last point to the first.
  for (int i = 0; i < 10; ++i) p.Triangle(c, pts[i], pts[(i + 1) % 10], col);
}
void Ball(Picture& p, V c, float r, C col) { p.Disc(c, r, col); }
void Zzz(Picture& p) {
  for (int i = 0; i < 3; ++i) {
    // Each letter is larger, further right and higher than the one before: the first is 0.12 wide
    // at (0.2, 0.75), the last 0.24 wide at (0.64, 0.25).
    float s = 0.12f + 0.06f * i;
    V o(0.2f + 0.22f * i, 0.75f - 0.25f * i);
    p.Line(o, o + V(s, 0), 0.05f, kBlue);
    p.Line(o + V(s, 0), o + V(0, s), 0.05f, kBlue);
    p.Line(o + V(0, s), o + V(s, s), 0.05f, kBlue);
  }
}
void Guitar(Picture& p) {
  p.Disc({0.38f, 0.66f}, 0.2f, kOrange);
  p.Disc({0.52f, 0.5f}, 0.14f, kOrange);
  p.Disc({0.4f, 0.64f}, 0.06f, kInk);
  // Neck and head come after the body so that they lie on top of it.
  p.Line({0.45f, 0.57f}, {0.82f, 0.18f}, 0.06f, kBrown);
  p.Rect({0.76f, 0.1f}, {0.88f, 0.22f}, 0.02f, kBrown);
}
void Violin(Picture& p) {
  p.Ellipse({0.45f, 0.66f}, {0.16f, 0.2f}, kBrown);
  p.Ellipse({0.5f, 0.44f}, {0.11f, 0.13f}, kBrown);
  p.Line({0.5f, 0.4f}, {0.72f, 0.1f}, 0.05f, kInk);
  // The bow goes last because it crosses both the body and the neck.
  p.Line({0.15f, 0.35f}, {0.85f, 0.8f}, 0.025f, kGrey);
}
void Dumbbell(Picture& p) {
  p.Line({0.25f, 0.5f}, {0.75f, 0.5f}, 0.07f, kGrey);
  // The plates cover x 0.15 to 0.29 and 0.71 to 0.85, which hides the round ends of the bar drawn
  // before them.
  for (float x : {0.22f, 0.78f}) p.Rect({x - 0.07f, 0.3f}, {x + 0.07f, 0.7f}, 0.03f, kInk);
}
void Mic(Picture& p) {
  p.Disc({0.5f, 0.3f}, 0.15f, kGrey);
  p.Line({0.5f, 0.45f}, {0.5f, 0.85f}, 0.08f, kInk);
  // A holder curving below the head: its lowest point, y = 0.57, meets the handle.
  p.Arc({0.5f, 0.35f}, 0.22f, 0.2f, kPi - 0.2f, 0.035f, kInk);
}
void Soccer(Picture& p) {
  p.Disc({0.5f, 0.5f}, 0.36f, kWhite);
  p.Ring({0.5f, 0.5f}, 0.36f, 0.03f, kInk);
  std::vector<V> pent;
  for (int i = 0; i < 5; ++i) {
    // One corner points straight up and the others follow at 72 degrees.
    float a = -kPi / 2 + i * 2 * kPi / 5;
    pent.push_back(V(0.5f, 0.5f) + 0.12f * V(std::cos(a), std::sin(a)));
  }
  for (int i = 0; i < 5; ++i) p.Triangle({0.5f, 0.5f}, pent[i], pent[(i + 1) % 5], kInk);
  // Each seam runs outwards from a corner of the pentagon, to 0.12 * 2.6 = 0.312 from the centre,
  // which stops short of the rim at 0.36.
  for (auto& v : pent) p.Line(v, V(0.5f, 0.5f) + (v - V(0.5f, 0.5f)) * 2.6f, 0.03f, kInk);
}
void Lotus(Picture& p) {
  for (int i = -2; i <= 2; ++i) {
    // Petals fan out around straight up in steps of 0.45 radians, the outermost 0.9 to each side.
    // All tips are 0.4 from (0.5, 0.72); the middle one lands at (0.5, 0.32).
    float a = -kPi / 2 + i * 0.45f;
    V tip = V(0.5f, 0.72f) + 0.4f * V(std::cos(a), std::sin(a));
    p.Triangle({0.42f, 0.72f}, {0.58f, 0.72f}, tip, i == 0 ? kPink : C(0.95f, 0.6f, 0.8f, 1));
  }
  p.Rect({0.25f, 0.72f}, {0.75f, 0.8f}, 0.03f, kGreen);
}
// Limbs share their end points, the hip at (0.48, 0.55) and the shoulder at (0.55, 0.36), and the
// round line ends close the joints. Moving one end means moving its partners too.
void Runner(Picture& p, C col) {
  p.Disc({0.6f, 0.2f}, 0.08f, col);
  p.Line({0.58f, 0.3f}, {0.48f, 0.55f}, 0.07f, col);
  p.Line({0.48f, 0.55f}, {0.3f, 0.7f}, 0.06f, col);
  p.Line({0.48f, 0.55f}, {0.62f, 0.85f}, 0.06f, col);
  p.Line({0.55f, 0.36f}, {0.75f, 0.45f}, 0.05f, col);
  p.Line({0.55f, 0.36f}, {0.35f, 0.4f}, 0.05f, col);
}
void Ribbon(Picture& p) {
  p.Line({0.3f, 0.85f}, {0.4f, 0.2f}, 0.04f, kBrown);
  for (int i = 0; i < 6; ++i) {
    float t = i / 6.0f;
    // Half circles that step down and to the right, each turned 30 degrees further than the last,
    // so together they read as a curling band.
    p.Arc({0.55f + 0.05f * i, 0.3f + 0.08f * i}, 0.12f, t * kPi, t * kPi + kPi, 0.035f, kRed);
  }
}
// Draws its own white face and features instead of using Face, Eyes and Smile, so changes to those
// do not reach it.
void Mime(Picture& p) {
  p.Disc({0.5f, 0.5f}, 0.42f, kWhite);
  p.Ring({0.5f, 0.5f}, 0.42f, 0.03f, kInk);
  p.Line({0.3f, 0.35f}, {0.42f, 0.35f}, 0.04f, kInk);
  p.Line({0.58f, 0.35f}, {0.7f, 0.35f}, 0.04f, kInk);
  p.Ellipse({0.5f, 0.67f}, {0.07f, 0.05f}, kRed);
  p.Line({0.36f, 0.42f}, {0.36f, 0.55f}, 0.03f, kInk);
  p.Line({0.64f, 0.42f}, {0.64f, 0.55f}, 0.03f, kInk);
}
void Hands(Picture& p) {
  p.Ellipse({0.4f, 0.5f}, {0.14f, 0.24f}, kYellow);
  p.Ellipse({0.6f, 0.5f}, {0.14f, 0.24f}, C(0.98f, 0.75f, 0.15f, 1));
  // Negative angles point up and right because y runs down. Each stroke covers the distance from
  // 0.1 to 0.2 around (0.5, 0.2), like a small burst above the hands.
  for (float a : {-0.6f, -0.9f, -1.2f})
    p.Line(V(0.5f, 0.2f) + 0.1f * V(std::cos(a), std::sin(a)), V(0.5f, 0.2f) + 0.2f * V(std::cos(a), std::sin(a)), 0.03f, kOrange);
}
void Coin(Picture& p) {
  p.Disc({0.5f, 0.5f}, 0.42f, C(0.95f, 0.7f, 0.1f, 1));
  // The smaller, lighter disc leaves a darker rim 0.1 wide.
  p.Disc({0.5f, 0.5f}, 0.32f, kYellow);
  p.Rect({0.45f, 0.3f}, {0.55f, 0.7f}, 0.03f, C(0.95f, 0.7f, 0.1f, 1));
}

// Shop items of the props, looks and staff tabs, in item order.
void Person(Picture& p, C shirt) {
  // The head ends at y = 0.45 and the shirt starts at 0.5, so a gap separates them. Details on the
  // shirt have to be drawn after this call.
  p.Disc({0.5f, 0.3f}, 0.15f, C(0.95f, 0.78f, 0.62f, 1));
  p.Rect({0.26f, 0.5f}, {0.74f, 0.92f}, 0.12f, shirt);
}
const std::vector<Draw>& EquipmentIcons() {
  // Built on the first call and kept for the whole run. The position is the item's number: the dog
  // becomes Icon/Equipment/0 and the flowers Icon/Equipment/9.
  static const std::vector<Draw> icons = {
      [](Picture& p) {  // dog
        p.Ellipse({0.5f, 0.55f}, {0.28f, 0.26f}, kBrown);
        p.Ellipse({0.25f, 0.45f}, {0.09f, 0.2f}, C(0.35f, 0.2f, 0.08f, 1));
        p.Ellipse({0.75f, 0.45f}, {0.09f, 0.2f}, C(0.35f, 0.2f, 0.08f, 1));
        p.Disc({0.41f, 0.5f}, 0.04f, kInk);
        p.Disc({0.59f, 0.5f}, 0.04f, kInk);
        // The eyes and the nose come after the head's ellipse, which would hide them.
        p.Ellipse({0.5f, 0.66f}, {0.08f, 0.06f}, kInk);
      },
      [](Picture& p) {  // sign
        p.Line({0.5f, 0.5f}, {0.5f, 0.95f}, 0.07f, kBrown);
        p.Rect({0.12f, 0.12f}, {0.88f, 0.56f}, 0.04f, C(0.92f, 0.85f, 0.65f, 1));
        for (float y : {0.26f, 0.36f, 0.46f}) p.Line({0.24f, y}, {0.76f, y}, 0.04f, kInk);
      },
      [](Picture& p) {  // golden cup
        p.Triangle({0.2f, 0.2f}, {0.8f, 0.2f}, {0.5f, 0.62f}, kYellow);
        p.Rect({0.2f, 0.16f}, {0.8f, 0.3f}, 0.05f, kYellow);
        // The stem starts above the tip of the bowl at y = 0.62, so no gap opens between the two.
        p.Line({0.5f, 0.6f}, {0.5f, 0.8f}, 0.08f, C(0.95f, 0.7f, 0.1f, 1));
        p.Rect({0.3f, 0.78f}, {0.7f, 0.88f}, 0.03f, C(0.95f, 0.7f, 0.1f, 1));
      },
      [](Picture& p) {  // new carton
        p.Rect({0.16f, 0.36f}, {0.84f, 0.86f}, 0.03f, C(0.8f, 0.6f, 0.35f, 1));
        // Both flaps stand on the carton's top edge at y = 0.36; if the box moves, their lower
        // corners must move with it.
        p.Triangle({0.16f, 0.36f}, {0.5f, 0.36f}, {0.3f, 0.16f}, C(0.7f, 0.5f, 0.28f, 1));
        p.Triangle({0.5f, 0.36f}, {0.84f, 0.36f}, {0.7f, 0.16f}, C(0.7f, 0.5f, 0.28f, 1));
        p.Line({0.5f, 0.36f}, {0.5f, 0.86f}, 0.03f, C(0.55f, 0.38f, 0.2f, 1));
      },
      [](Picture& p) {  // laptop
        p.Rect({0.2f, 0.18f}, {0.8f, 0.62f}, 0.04f, kInk);
        // Inset by 0.05 on every side, which leaves the dark frame around the screen.
        p.Rect({0.25f, 0.23f}, {0.75f, 0.57f}, 0.02f, kBlue);
        p.Rect({0.08f, 0.64f}, {0.92f, 0.76f}, 0.04f, kGrey);
      },
      [](Picture& p) {  // books
        p.Rect({0.15f, 0.66f}, {0.85f, 0.84f}, 0.03f, kRed);
        p.Rect({0.2f, 0.47f}, {0.8f, 0.65f}, 0.03f, kBlue);
        p.Rect({0.12f, 0.28f}, {0.78f, 0.46f}, 0.03f, kGreen);
      },
      [](Picture& p) {  // suitcase
        // The handle is a solid block drawn first; the case covers its lower end from y = 0.28, so
        // just the top shows.
        p.Rect({0.36f, 0.14f}, {0.64f, 0.3f}, 0.05f, kInk);
        p.Rect({0.12f, 0.28f}, {0.88f, 0.84f}, 0.08f, kBrown);
        p.Line({0.12f, 0.5f}, {0.88f, 0.5f}, 0.04f, C(0.35f, 0.2f, 0.08f, 1));
      },
      [](Picture& p) {  // clock
        p.Disc({0.5f, 0.5f}, 0.38f, kWhite);
        p.Ring({0.5f, 0.5f}, 0.38f, 0.06f, kInk);
        // The hands differ in length, 0.24 for the upright one and about 0.19 for the other.
        p.Line({0.5f, 0.5f}, {0.5f, 0.26f}, 0.05f, kInk);
        p.Line({0.5f, 0.5f}, {0.68f, 0.56f}, 0.05f, kInk);
      },
      [](Picture& p) {  // trash can
        p.Rect({0.22f, 0.3f}, {0.78f, 0.88f}, 0.06f, kGreen);
        p.Rect({0.16f, 0.2f}, {0.84f, 0.3f}, 0.03f, C(0.2f, 0.5f, 0.25f, 1));
        for (float x : {0.38f, 0.5f, 0.62f}) p.Line({x, 0.4f}, {x, 0.8f}, 0.03f, C(0.2f, 0.5f, 0.25f, 1));
      },
      [](Picture& p) {  // flowers
        p.Line({0.5f, 0.45f}, {0.5f, 0.9f}, 0.05f, kGreen);
        p.Ellipse({0.38f, 0.7f}, {0.1f, 0.05f}, kGreen);
        for (int i = 0; i < 6; ++i) {
          float a = i * kPi / 3;
          // Neighbouring petals are 0.14 apart with a radius of 0.1, so they overlap into a closed
          // ring.
          p.Disc(V(0.5f, 0.35f) + 0.14f * V(std::cos(a), std::sin(a)), 0.1f, kPink);
        }
        // Covers the middle, where the petals stop 0.04 short of the centre.
        p.Disc({0.5f, 0.35f}, 0.08f, kYellow);
      },
  };
  return icons;
}
const std::vector<Draw>& ImprovementIcons() {
  static const std::vector<Draw> icons = {
      [](Picture& p) {  // hat
        p.Rect({0.3f, 0.22f}, {0.7f, 0.62f}, 0.05f, kInk);
        p.Rect({0.14f, 0.6f}, {0.86f, 0.7f}, 0.04f, kInk);
        // Radius 0 gives square corners, so the band fills the full width of the crown right down
        // to the brim at y = 0.6.
        p.Rect({0.3f, 0.52f}, {0.7f, 0.6f}, 0, kRed);
      },
      [](Picture& p) {  // shirt
        p.Rect({0.28f, 0.25f}, {0.72f, 0.85f}, 0.05f, kBlue);
        // Each sleeve shares a side of the body, x = 0.28 or 0.72, so no gap appears at the
        // shoulder.
        p.Triangle({0.28f, 0.25f}, {0.1f, 0.45f}, {0.28f, 0.5f}, kBlue);
        p.Triangle({0.72f, 0.25f}, {0.9f, 0.45f}, {0.72f, 0.5f}, kBlue);
        p.Triangle({0.42f, 0.25f}, {0.58f, 0.25f}, {0.5f, 0.36f}, kWhite);
      },
      [](Picture& p) {  // trousers
        p.Rect({0.28f, 0.15f}, {0.72f, 0.35f}, 0.03f, C(0.3f, 0.3f, 0.5f, 1));
        // Each leg narrows to a point at y = 0.9, which opens the space between the legs; the
        // rectangles below give the points a cuff.
        p.Triangle({0.28f, 0.3f}, {0.5f, 0.3f}, {0.3f, 0.9f}, C(0.3f, 0.3f, 0.5f, 1));
        p.Triangle({0.5f, 0.3f}, {0.72f, 0.3f}, {0.7f, 0.9f}, C(0.3f, 0.3f, 0.5f, 1));
        p.Rect({0.22f, 0.8f}, {0.44f, 0.9f}, 0.02f, C(0.3f, 0.3f, 0.5f, 1));
        p.Rect({0.56f, 0.8f}, {0.78f, 0.9f}, 0.02f, C(0.3f, 0.3f, 0.5f, 1));
      },
      [](Picture& p) {  // shoes
        p.Ellipse({0.36f, 0.66f}, {0.2f, 0.1f}, kBrown);
        p.Ellipse({0.68f, 0.5f}, {0.2f, 0.1f}, C(0.45f, 0.25f, 0.1f, 1));
      },
      [](Picture& p) {  // jacket
        p.Rect({0.22f, 0.2f}, {0.78f, 0.88f}, 0.08f, kGreen);
        p.Triangle({0.36f, 0.2f}, {0.64f, 0.2f}, {0.5f, 0.55f}, kWhite);
        // The buttons start below the tip of the white opening at y = 0.55.
        for (float y : {0.6f, 0.72f}) p.Disc({0.5f, y}, 0.03f, kInk);
      },
      [](Picture& p) {  // beard
        p.Disc({0.5f, 0.38f}, 0.26f, C(0.95f, 0.78f, 0.62f, 1));
        // Layered from back to front: the beard hides the lower face, then the mouth goes on top
        // of the beard.
        p.Ellipse({0.5f, 0.62f}, {0.28f, 0.24f}, kBrown);
        p.Ellipse({0.5f, 0.56f}, {0.1f, 0.04f}, C(0.8f, 0.3f, 0.3f, 1));
      },
      [](Picture& p) {  // scarf
        p.Rect({0.14f, 0.3f}, {0.86f, 0.46f}, 0.08f, kRed);
        p.Rect({0.56f, 0.4f}, {0.72f, 0.86f}, 0.04f, kRed);
        for (float y : {0.6f, 0.72f}) p.Line({0.56f, y}, {0.72f, y}, 0.03f, kWhite);
      },
      [](Picture& p) {  // glasses
        p.Ring({0.3f, 0.52f}, 0.14f, 0.05f, kInk);
        p.Ring({0.7f, 0.52f}, 0.14f, 0.05f, kInk);
        // The bridge ends where the rings lie, at 0.3 + 0.14 = 0.44 and 0.7 - 0.14 = 0.56.
        p.Line({0.44f, 0.5f}, {0.56f, 0.5f}, 0.04f, kInk);
      },
      [](Picture& p) {  // haircut
        p.Disc({0.5f, 0.55f}, 0.28f, C(0.95f, 0.78f, 0.62f, 1));
        p.Ellipse({0.5f, 0.34f}, {0.32f, 0.18f}, kOrange);
        p.Triangle({0.22f, 0.34f}, {0.4f, 0.3f}, {0.2f, 0.6f}, kOrange);
      },
      [](Picture& p) {  // gloves
        p.Ellipse({0.5f, 0.58f}, {0.22f, 0.26f}, kPurple);
        // Fingers 0.08 wide at steps of 0.12 leave gaps of 0.04, and they reach down into the palm
        // so that they join it.
        for (float x : {0.34f, 0.46f, 0.58f}) p.Rect({x - 0.04f, 0.18f}, {x + 0.04f, 0.5f}, 0.04f, kPurple);
        p.Ellipse({0.74f, 0.5f}, {0.06f, 0.12f}, kPurple);
      },
  };
  return icons;
}
const std::vector<Draw>& PersonalIcons() {
  static const std::vector<Draw> icons = {
      [](Picture& p) {  // manager
        Person(p, kInk);
        // The tie starts at the top of the shirt that Person has just drawn.
        p.Triangle({0.45f, 0.5f}, {0.55f, 0.5f}, {0.5f, 0.8f}, kRed);
      },
      [](Picture& p) {  // stylist
        p.Ring({0.3f, 0.72f}, 0.1f, 0.05f, kRed);
        p.Ring({0.62f, 0.72f}, 0.1f, 0.05f, kRed);
        // Each blade runs from its ring to the opposite upper side, so the two cross.
        p.Line({0.36f, 0.64f}, {0.8f, 0.16f}, 0.05f, kGrey);
        p.Line({0.56f, 0.64f}, {0.2f, 0.16f}, 0.05f, kGrey);
      },
      [](Picture& p) {  // promoter
        p.Triangle({0.2f, 0.44f}, {0.8f, 0.16f}, {0.8f, 0.84f}, kOrange);
        p.Rect({0.12f, 0.38f}, {0.28f, 0.62f}, 0.03f, kInk);
      },
      [](Picture& p) {  // sound man
        // The angles from pi to 2 pi pass over the top of the circle. The band's ends at x = 0.2
        // and 0.8 disappear under the ear pads drawn next.
        p.Arc({0.5f, 0.55f}, 0.3f, kPi, 2 * kPi, 0.07f, kInk);
        p.Rect({0.12f, 0.5f}, {0.3f, 0.8f}, 0.06f, kRed);
        p.Rect({0.7f, 0.5f}, {0.88f, 0.8f}, 0.06f, kRed);
      },
      [](Picture& p) {  // coach
        p.Disc({0.42f, 0.6f}, 0.22f, kGrey);
        p.Rect({0.5f, 0.38f}, {0.86f, 0.54f}, 0.04f, kGrey);
        p.Arc({0.4f, 0.3f}, 0.16f, kPi, 1.8f * kPi, 0.03f, kRed);
      },
      [](Picture& p) {  // photographer
        p.Rect({0.12f, 0.3f}, {0.88f, 0.8f}, 0.08f, kInk);
        p.Rect({0.3f, 0.2f}, {0.5f, 0.32f}, 0.03f, kInk);
        p.Disc({0.5f, 0.55f}, 0.17f, kGrey);
        // Lens rings are stacked from large to small; the other order would hide the inner one.
        p.Disc({0.5f, 0.55f}, 0.1f, kBlue);
      },
  };
  return icons;
}

// The sets, by the game controller's field names.
const std::map<std::string, std::vector<Draw>>& Sets() {
  // The place within a set is the number in the name: EmojiTrampSleepSprites/0 is the row of Zs
  // and EmojiTrampSleepSprites/1 the sleeping face.
  static const std::map<std::string, std::vector<Draw>> sets = {
      {"EmojiTrampActionSprites",
       {[](Picture& p) { Note(p, {0.35f, 0.7f}, 1.3f, kPurple); },
        [](Picture& p) { Star(p, {0.5f, 0.5f}, 0.4f, kYellow); },
        [](Picture& p) { Face(p); Eyes(p); Smile(p); }}},
      {"EmojiTrampStaySprites", {[](Picture& p) { Face(p); Eyes(p); Flat(p); }}},
      {"EmojiTrampSleepSprites",
       {[](Picture& p) { Zzz(p); }, [](Picture& p) { Face(p); ClosedEyes(p); Flat(p); }}},
      {"EmojiCitizenStaySprites",
       {[](Picture& p) { Face(p); Eyes(p, 0.45f); Flat(p); },
        [](Picture& p) { Face(p); ClosedEyes(p); p.Disc({0.5f, 0.68f}, 0.08f, kInk); },
        [](Picture& p) { for (float x : {0.3f, 0.5f, 0.7f}) p.Disc({x, 0.5f}, 0.07f, kGrey); }}},
      {"EmojiCitizenActionSprites",
       {[](Picture& p) { Heart(p, {0.5f, 0.45f}, 1.5f, kRed); },
        [](Picture& p) { Hands(p); },
        [](Picture& p) { Face(p); Eyes(p); Smile(p); Heart(p, {0.8f, 0.2f}, 0.6f, kRed); }}},
      {"EmojiCitizenDanceSprites",
       {[](Picture& p) { Note(p, {0.3f, 0.75f}, 1.0f, kBlue); Note(p, {0.6f, 0.6f}, 0.8f, kPink); },
        [](Picture& p) { Star(p, {0.5f, 0.5f}, 0.38f, kPink); }}},
      {"EmojiCitizenGuitarSprites", {[](Picture& p) { Guitar(p); }}},
      {"EmojiCitizenSportSprites", {[](Picture& p) { Dumbbell(p); }}},
      {"EmojiCitizenFocusSprites",
       {[](Picture& p) { Ball(p, {0.25f, 0.6f}, 0.11f, kRed); Ball(p, {0.5f, 0.3f}, 0.11f, kBlue); Ball(p, {0.75f, 0.6f}, 0.11f, kGreen); }}},
      {"EmojiCitizenSingSprites", {[](Picture& p) { Mic(p); }}},
      {"EmojiCitizenBallSprites", {[](Picture& p) { Soccer(p); }}},
      {"EmojiCitizenYogaSprites", {[](Picture& p) { Lotus(p); }}},
      {"EmojiCitizenViolinSprites", {[](Picture& p) { Violin(p); }}},
      {"EmojiCitizenParkourSprites", {[](Picture& p) { Runner(p, kOrange); }}},
      {"EmojiCitizenGymnasticsSprites", {[](Picture& p) { Ribbon(p); }}},
      {"EmojiCitizenMimeSprites", {[](Picture& p) { Mime(p); }}},
  };
  return sets;
}

// Shop icons: skills in index order (dance .. mime), then the rest.
const std::vector<std::pair<std::string, Draw>>& Icons() {
  // Several entries share their helper with an emoji set, so a change to Guitar alters both the
  // bubble and the shop icon. The three balls of Icon/Skill/3 are written out here and again in
  // EmojiCitizenFocusSprites, so keeping them alike takes two edits.
  static const std::vector<std::pair<std::string, Draw>> icons = {
      {"Icon/Skill/0", [](Picture& p) { Note(p, {0.35f, 0.72f}, 1.2f, kPink); }},
      {"Icon/Skill/1", [](Picture& p) { Guitar(p); }},
      {"Icon/Skill/2", [](Picture& p) { Dumbbell(p); }},
      {"Icon/Skill/3", [](Picture& p) { Ball(p, {0.25f, 0.6f}, 0.11f, kRed); Ball(p, {0.5f, 0.3f}, 0.11f, kBlue); Ball(p, {0.75f, 0.6f}, 0.11f, kGreen); }},
      {"Icon/Skill/4", [](Picture& p) { Mic(p); }},
      {"Icon/Skill/5", [](Picture& p) { Soccer(p); }},
      {"Icon/Skill/6", [](Picture& p) { Lotus(p); }},
      {"Icon/Skill/7", [](Picture& p) { Violin(p); }},
      {"Icon/Skill/8", [](Picture& p) { Runner(p, kOrange); }},
      {"Icon/Skill/9", [](Picture& p) { Ribbon(p); }},
      {"Icon/Skill/10", [](Picture& p) { Mime(p); }},
      {"Icon/Coin", [](Picture& p) { Coin(p); }},
      {"Icon/Energy", [](Picture& p) { p.Triangle({0.55f, 0.1f}, {0.25f, 0.55f}, {0.5f, 0.55f}, kYellow); p.Triangle({0.45f, 0.9f}, {0.75f, 0.45f}, {0.5f, 0.45f}, kYellow); }},
      {"Icon/Lock", [](Picture& p) { p.Arc({0.5f, 0.42f}, 0.16f, kPi, 2 * kPi, 0.07f, kGrey); p.Rect({0.28f, 0.42f}, {0.72f, 0.82f}, 0.05f, kInk); }},
      {"Icon/Done", [](Picture& p) { p.Line({0.22f, 0.52f}, {0.42f, 0.72f}, 0.1f, kGreen); p.Line({0.42f, 0.72f}, {0.8f, 0.28f}, 0.1f, kGreen); }},
      {"Icon/Star", [](Picture& p) { Star(p, {0.5f, 0.52f}, 0.42f, kYellow); }},
      {"Icon/Heart", [](Picture& p) { Heart(p, {0.5f, 0.45f}, 1.5f, kRed); }},
      {"Icon/Play", [](Picture& p) { p.Rect({0.12f, 0.22f}, {0.88f, 0.78f}, 0.1f, kRed); p.Triangle({0.42f, 0.36f}, {0.42f, 0.64f}, {0.64f, 0.5f}, kWhite); }},
      {"Icon/Finger", [](Picture& p) { UiTheme::PointingHand(p, false); }},
  };
  return icons;
}
}  // namespace

// Looks at the emoji sets alone: an unknown name or an icon group gives 0, while
// EmojiTrampActionSprites gives 3.
int PictureCatalogue::EmojiSetSize(const std::string& set) {
  auto it = Sets().find(set);
  return it == Sets().end() ? 0 : static_cast<int>(it->second.size());
}

namespace {
// Every picture's name with the drawing that paints it; the drawings live in
// the tables above for the whole run.
void EachDrawing(const std::function<void(const std::string& name, const Draw& draw)>& visit) {
  for (auto& [name, draws] : Sets())
    for (std::size_t i = 0; i < draws.size(); ++i) visit(name + "/" + std::to_string(i), draws[i]);
  // These prefixes already end in a slash, so the index is appended directly. The pointers stay
  // valid because the tables are static.
  const std::pair<const char*, const std::vector<Draw>*> tabs[] = {
      {"Icon/Equipment/", &EquipmentIcons()}, {"Icon/Improvement/", &ImprovementIcons()}, {"Icon/Personal/", &PersonalIcons()}};
  for (auto& [prefix, draws] : tabs)
    for (std::size_t i = 0; i < draws->size(); ++i) visit(prefix + std::to_string(i), (*draws)[i]);
  // Names here are complete, so nothing is added to them.
  for (auto& [name, draw] : Icons()) visit(name, draw);
}
}  // namespace

// The picture lives just for the duration of the sink call; a sink that wants to keep it must copy
// it.
void PictureCatalogue::Each(const Sink& sink) {
  EachDrawing([&](const std::string& name, const Draw& draw) {
    Picture p(kSize, kSize);
    draw(p);
    sink(name, p);
  });
}

void PictureCatalogue::Register(SpriteLibrary& sprites) {
  EachDrawing([&](const std::string& name, const Draw& draw) {
    // The painter keeps a pointer to the drawing, not a copy. That holds because EachDrawing
    // passes references into the static tables; handing it a temporary Draw would leave the
    // pointer dangling.
    sprites.RegisterPainted(name, kSize, kSize, [d = &draw] {
      Picture p(kSize, kSize);
      (*d)(p);
      // TakeRgba can be called only on an rvalue, hence the move; the pixels leave without a copy.
      return std::move(p).TakeRgba();
    });
  });
}

}  // namespace busker
