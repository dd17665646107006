/*
 * Builds the low-poly geometry of a street figure one body part at a time, turning a PersonLook
 * into coloured boxes, balls, cones and tubes appended to a LowPolyMesh. Parts are modelled around
 * their own local origin, with limbs hanging down -y and the face towards +z, so they meet only if
 * their sizes agree across methods. The mesh carries the current colour from one shape to the
 * next; a part sets its own colour before its first shape, so parts don't depend on the order they
 * are built in. Clothing is mostly a slightly larger shape over the body shape.
 */
#include "content/PersonParts.h"

#include <algorithm>
#include <cmath>

namespace busker {

namespace {
using Top = PersonLook::Top;
using Bottom = PersonLook::Bottom;

glm::vec4 Shade(glm::vec4 c, float f) { return {glm::clamp(glm::vec3(c) * f, 0.0f, 1.0f), c.a}; }
// Linear blend, alpha included. Nothing is clamped, so f has to stay within 0..1 for the result to
// lie between the two colours.
glm::vec4 Mix(glm::vec4 a, glm::vec4 b, float f) { return a + (b - a) * f; }

// Height of the figure against the standard one: lengths follow it, widths
// follow girth.
float Size(const PersonLook& l) { return l.shape.hipHeight() / 0.92f; }

// longSleeves overrides the garment, but only for these three; the other tops have long sleeves
// whatever the flag says. A dress counts here too, though UpperArm gives it no sleeve at all.
bool ShortSleeves(const PersonLook& l) {
  return !l.longSleeves && (l.topKind == Top::tee || l.topKind == Top::vest || l.topKind == Top::dress);
}
// A dress bares the legs whatever bottomKind says, so callers that go on to look at bottomKind
// must rule out the dress themselves.
bool BareLegs(const PersonLook& l) {
  return l.bottomKind == Bottom::shorts || l.bottomKind == Bottom::skirt || l.topKind == Top::dress;
}
// Shared by Torso and Scarf, so that the hanging end of the scarf finds the same chest front.
float TrunkDepth(const PersonLook& l) { return 0.21f * l.girth; }
}  // namespace

// The height grows with headSize just as the radii do, so the chin stays close to the neck: at
// size 1 the skull ends at 0.12 - 0.142 = -0.022, at size 1.5 at -0.032. Both are well below the
// top of the neck tube at 0.04.
glm::vec3 PersonParts::HeadCentre(const PersonLook& l) { return {0, 0.12f * l.headSize, 0.014f}; }
// The factor 1.2 returns as hs or f in the methods that place things on the head. Change it in one
// place only and eyes, hair and hats no longer fit the skull.
glm::vec3 PersonParts::HeadRadii(const PersonLook& l) {
  return glm::vec3(0.097f, 0.118f, 0.107f) * (1.2f * l.headSize);
}

// The belly widens the hips by up to 15% through g, while the depth follows plain girth.
void PersonParts::Pelvis(LowPolyMesh& m, const PersonLook& l) {
  const float k = Size(l), g = l.girth * (1 + 0.15f * l.belly);
  const float w = (2 * l.shape.hipWidth + 0.15f) * g;
  const bool dress = l.topKind == Top::dress;
  m.SetColor(dress ? l.top : l.bottom);
  m.RoundBox({0, 0.03f * k, 0}, {w, 0.2f * k, 0.2f * l.girth}, 0.06f);
  // The belt. Its extra 0.008 lifts it 0.004 clear of the hips on each side, so the surfaces don't
  // coincide; a dress or skirt covers the waist and goes without.
  if (!dress && l.bottomKind != Bottom::skirt) {
    m.SetColor(Shade(l.shoes, 0.9f));
    m.RoundBox({0, 0.12f * k, 0}, {w + 0.008f, 0.03f, 0.2f * l.girth + 0.008f}, 0.012f);
  }
  if (dress || l.bottomKind == Bottom::skirt) {
    m.SetColor(dress ? l.top : l.bottom);
    m.Cone({0, -0.36f * k, 0}, 0.21f * g, 0.15f * g, 0.46f * k, 10, false, true);
  }
  if (l.topKind == Top::coat) {
    m.SetColor(l.top);
    m.Cone({0, -0.3f * k, -0.005f}, 0.2f * g, 0.165f * g, 0.42f * k, 10, false, true);
  }
  // The jacket's lower edge spans 0.05 * k to 0.15 * k and is 0.02 larger than the hips, against
  // 0.008 for the belt, so it encloses the belt at 0.12 * k.
  if (l.topKind == Top::jacket || l.topKind == Top::suit) {
    m.SetColor(l.top);
    m.RoundBox({0, 0.1f * k, 0}, {w + 0.02f, 0.1f * k, 0.2f * l.girth + 0.02f}, 0.04f);
  }
  // Half the bag's thickness is 0.03, so its inner face just touches the hip: with w = 0.36 the
  // centre is at x = -0.21 and the face at -0.18. The strap is made in Torso.
  if (l.bag) {
    m.SetColor(l.accent);
    m.RoundBox({-(w * 0.5f + 0.03f), -0.06f * k, 0.02f}, {0.06f, 0.2f, 0.24f}, 0.03f);
  }
}

// The trunk is two overlapping boxes between y0 and y1: the abdomen reaches up to y0 + 0.22 * k,
// while the chest starts at about y0 + 0.15 * k. The overlap hides the seam. Garment details come
// afterwards, placed relative to front, chestLow and chestMid.
void PersonParts::Torso(LowPolyMesh& m, const PersonLook& l) {
  const float k = Size(l), g = l.girth;
  const BodyShape& b = l.shape;
  const float y0 = -(b.spine + b.chest) + 0.1f * k, y1 = b.neck;
  const float depth = TrunkDepth(l), front = depth * 0.5f;
  const float chestLow = y0 + 0.15f * k, chestMid = (chestLow + y1) * 0.5f;
  const float chestW = (2 * b.shoulderWidth - 0.05f) * g;

  m.SetColor(l.top);
  m.RoundBox({0, y0 + 0.1f * k, 0.03f * l.belly},
             {chestW * 0.86f + 0.08f * l.belly, 0.24f * k, depth * 0.94f + 0.1f * l.belly}, 0.07f);
  m.RoundBox({0, chestMid, 0}, {chestW, y1 - chestLow + 0.02f, depth}, 0.075f);
  // Small bellies are left to the abdomen box, which also deepens with belly. At belly 0.5 and
  // girth 1 the ball reaches z = 0.075 + 0.135 = 0.21, where the box ends near 0.139.
  if (l.belly > 0.3f)
    m.Ball({0, y0 + 0.1f * k, 0.05f + 0.05f * l.belly}, glm::vec3(0.17f, 0.15f, 0.11f + 0.05f * l.belly) * g, 8, 5);
  // Shoulder caps round off the joint where the arms hang.
  for (float s : {-1.0f, 1.0f}) {
    // A sleeveless dress has bare upper arms, so the caps must be skin too. The top colour is
    // restored after each cap, for whatever follows the loop.
    if (l.topKind == Top::dress && !l.longSleeves) m.SetColor(l.skin);
    m.Ball({s * (b.shoulderWidth - 0.04f), y1 - b.shoulderDrop - 0.035f, 0}, glm::vec3(0.06f * g, 0.055f, 0.062f * g), 7, 5);
    m.SetColor(l.top);
  }

  switch (l.topKind) {
    case Top::tee:
      m.SetColor(l.trim);
      // The stripe is a whole box around the chest, 0.003 proud on each side; with the chest's own
      // size its faces would coincide with the shirt's.
      m.RoundBox({0, chestMid + 0.01f, 0}, {chestW + 0.006f, 0.045f * k, depth + 0.006f}, 0.05f);
      break;
    case Top::sweater:
      m.SetColor(l.trim);
      for (float y : {chestMid + 0.04f * k, chestMid - 0.02f * k})
        m.RoundBox({0, y, 0}, {chestW + 0.006f, 0.022f * k, depth + 0.006f}, 0.05f);
      m.SetColor(Shade(l.top, 0.8f));
      m.RoundBox({0, y0 + 0.0f, 0.01f}, {(2 * b.shoulderWidth - 0.09f) * g, 0.04f, depth + 0.02f}, 0.03f);
      break;
    case Top::shirt:
      m.SetColor(Shade(l.top, 1.08f));
      for (float s : {-1.0f, 1.0f})
        m.Quad({s * 0.012f, y1 - 0.005f, front + 0.012f}, {s * 0.075f, y1 - 0.0f, front - 0.01f},
               {s * 0.055f, y1 - 0.06f, front + 0.006f}, {s * 0.012f, y1 - 0.05f, front + 0.014f});
      m.SetColor(Shade(l.top, 0.8f));
      // The button strip is 0.06 shorter than the trunk and centred on it, so it stops 0.03 short
      // of y0 and y1.
      m.RoundBox({0, (y0 + y1) * 0.5f, front + 0.003f}, {0.012f, y1 - y0 - 0.06f, 0.01f}, 0.003f);
      break;
    case Top::hoodie:
      m.SetColor(Shade(l.top, 0.92f));
      // The predicate drops the front and the underside of the ball, leaving a hood that lies open
      // behind the neck.
      m.BallPart({0, y1 - 0.02f, -0.07f}, {0.14f * g, 0.1f, 0.1f}, 8, 5,
                 [](glm::vec3 n) { return n.z < 0.35f && n.y > -0.5f; });
      m.SetColor(Shade(l.top, 0.82f));
      m.RoundBox({0, y0 + 0.08f * k, front + 0.02f * (1 + l.belly)}, {0.2f * g, 0.09f, 0.02f}, 0.01f);
      m.SetColor(l.trim);
      for (float s : {-1.0f, 1.0f}) m.RoundBox({s * 0.04f, y1 - 0.08f, front + 0.006f}, {0.01f, 0.1f, 0.008f}, 0.003f);
      break;
    case Top::jacket:
    case Top::suit:
    case Top::coat: {
      // The shirt shows in the open front; lapels fold over it.
      m.SetColor(l.trim);
      // The offsets from front keep the layers apart: shirt at 0.006, inner edges of the lapels at
      // 0.008 to 0.012, and the tie, added further down, at 0.014 to 0.016. A new layer needs a
      // depth of its own between them.
      m.Quad({-0.055f, y1 + 0.005f, front + 0.006f}, {0.055f, y1 + 0.005f, front + 0.006f},
             {0.012f, chestLow - 0.02f, front + 0.006f}, {-0.012f, chestLow - 0.02f, front + 0.006f});
      m.SetColor(Shade(l.top, 0.85f));
      for (float s : {-1.0f, 1.0f}) {
        m.Quad({s * 0.055f, y1 + 0.006f, front + 0.008f}, {s * 0.1f, y1 - 0.02f, front + 0.002f},
               {s * 0.05f, chestMid - 0.03f, front + 0.012f}, {s * 0.025f, chestMid, front + 0.012f});
      }
      m.SetColor(Shade(l.top, 0.6f));
      // A coat gets two columns of buttons at +-0.05, four in all; jacket and suit get one column
      // of two, slightly off the middle.
      const float bx = l.topKind == Top::coat ? 0.05f : 0.025f;
      for (float y : {chestLow - 0.04f, chestLow - 0.1f}) {
        m.Ball({bx, y, front + 0.012f}, glm::vec3(0.01f), 5, 3);
        if (l.topKind == Top::coat) m.Ball({-bx, y, front + 0.012f}, glm::vec3(0.01f), 5, 3);
      }
      break;
    }
    case Top::vest:
      m.SetColor(l.trim);
      for (float y : {chestLow - 0.05f, chestMid + 0.02f})
        m.RoundBox({0, y, 0.005f}, {chestW + 0.008f, 0.03f, depth + 0.014f}, 0.05f);
      break;
    case Top::dress:
      m.SetColor(Shade(l.top, 0.85f));
      m.RoundBox({0, y0 + 0.02f, 0}, {(2 * b.shoulderWidth - 0.08f) * g, 0.035f, depth + 0.015f}, 0.04f);
      break;
  }
  if (l.tie) {
    m.SetColor(l.accent);
    m.RoundBox({0, y1 - 0.035f, front + 0.014f}, {0.032f, 0.03f, 0.016f}, 0.006f);
    m.Quad({-0.018f, y1 - 0.05f, front + 0.016f}, {0.018f, y1 - 0.05f, front + 0.016f},
           {0.024f, chestLow - 0.02f, front + 0.014f + 0.02f * l.belly},
           {-0.024f, chestLow - 0.02f, front + 0.014f + 0.02f * l.belly});
  }
  if (l.backpack) {
    m.SetColor(l.accent);
    // Half the depth is 0.065 but the centre is only 0.06 behind the back, so the pack sinks 0.005
    // into it and no gap shows.
    m.RoundBox({0, chestMid - 0.03f, -(front + 0.06f)}, {0.27f, 0.33f * k, 0.13f}, 0.045f);
    m.SetColor(Shade(l.accent, 0.7f));
    // The pack's rear face lies at front + 0.125. This pocket runs from front + 0.115 to front +
    // 0.145, so 0.02 of it sticks out.
    m.RoundBox({0, chestMid - 0.1f, -(front + 0.13f)}, {0.18f, 0.1f, 0.03f}, 0.012f);
    for (float s : {-1.0f, 1.0f})
      m.RoundBox({s * 0.075f, chestMid, front + 0.004f}, {0.03f, y1 - chestLow, 0.012f}, 0.004f);
  }
  if (l.bag) {
    // The strap of the bag on the left hip runs from the right shoulder.
    m.SetColor(Shade(l.accent, 0.75f));
    // Only the strap belongs to the torso; the bag is part of Pelvis. Moving one means moving the
    // other.
    m.Quad({0.1f, y1 + 0.0f, front - 0.01f}, {0.14f, y1 - 0.02f, front - 0.01f},
           {-0.1f, y0 + 0.02f, front + 0.02f * (1 + l.belly)}, {-0.14f, y0 + 0.04f, front + 0.02f * (1 + l.belly)});
  }
  if (l.scarf) Scarf(m, l);
}

// Works in the torso's frame, since Torso calls it. Eight tubes form a ring around the neck: at
// girth 1 the ring's radius is 0.09 and the cloth's 0.034, leaving 0.056 inside for a neck of
// 0.046. The last tube ends at a full turn and so closes the ring.
void PersonParts::Scarf(LowPolyMesh& m, const PersonLook& l) {
  const BodyShape& b = l.shape;
  const float y = b.neck - 0.005f, r = 0.075f * l.girth + 0.015f;
  m.SetColor(l.accent);
  const int n = 8;
  for (int i = 0; i < n; ++i) {
    float a0 = 6.2831853f * static_cast<float>(i) / n, a1 = 6.2831853f * static_cast<float>(i + 1) / n;
    m.Tube({std::sin(a0) * r, y, std::cos(a0) * r}, {std::sin(a1) * r, y, std::cos(a1) * r}, 0.034f,
           0.034f, 5, false, false);
  }
  const float front = TrunkDepth(l) * 0.5f;
  m.RoundBox({0.045f, y - 0.12f, front + 0.02f}, {0.065f, 0.2f, 0.025f}, 0.01f);
  m.SetColor(Shade(l.accent, 0.7f));
  // A darker band near the end of the scarf, 0.002 larger than the hanging piece so that it shows
  // on its surface.
  m.RoundBox({0.045f, y - 0.2f, front + 0.022f}, {0.067f, 0.02f, 0.027f}, 0.006f);
}

// Features are placed by fractions of the skull's radii, so they stay on its surface at any
// headSize. R already contains hs; offsets taken from R must not be multiplied by it again.
void PersonParts::Head(LowPolyMesh& m, const PersonLook& l) {
  const glm::vec3 c = HeadCentre(l), R = HeadRadii(l);
  const float hs = l.headSize * 1.2f;
  m.SetColor(l.skin);
  // The square root lets the neck thicken more slowly than the body: girth 1.44 gives a neck 1.2
  // times as wide at its base.
  m.Tube({0, -0.1f, -0.008f}, {0, 0.04f, -0.008f}, 0.046f * std::sqrt(l.girth), 0.044f, 7, false, false);
  m.Ball(c, R, 9, 7);
  // Cheeks and chin fill the lower face a little.
  m.Ball(c + glm::vec3(0, -0.045f, 0.02f) * hs, glm::vec3(0.078f, 0.062f, 0.083f) * hs, 8, 5);
  m.SetColor(Shade(l.skin, 0.92f));
  m.RoundBox(c + glm::vec3(0, -0.008f, R.z - 0.004f), glm::vec3(0.027f, 0.045f, 0.042f) * hs, 0.01f);
  for (float s : {-1.0f, 1.0f})
    m.Ball(c + glm::vec3(s * R.x * 0.97f, -0.005f, -0.008f), glm::vec3(0.018f, 0.032f, 0.024f) * hs, 6, 4);
  m.SetColor({0.08f, 0.06f, 0.06f, 1});
  // The eyes are balls sunk into the skull. At headSize 1 the centre lies at z = 0.113 from the
  // head's centre and the front at 0.127, about 0.01 outside the skull there.
  for (float s : {-1.0f, 1.0f})
    m.Ball(c + glm::vec3(s * 0.036f * hs, 0.02f * hs, R.z * 0.88f), glm::vec3(0.015f, 0.019f, 0.012f) * hs, 6, 4);
  m.SetColor(Shade(l.hair, 0.8f));
  for (float s : {-1.0f, 1.0f})
    m.RoundBox(c + glm::vec3(s * 0.037f * hs, 0.052f * hs, R.z * 0.86f), glm::vec3(0.042f, 0.011f, 0.014f) * hs,
               0.003f);
  m.SetColor({0.62f, 0.3f, 0.3f, 1});
  m.RoundBox(c + glm::vec3(0, -0.055f * hs, R.z * 0.9f), glm::vec3(0.042f, 0.01f, 0.014f) * hs, 0.003f);
}

// The style comes from the argument; l.hairStyle is not read, so a caller may ask for another one.
// Hair is a skull-shaped shell scaled by a factor above 1, or it would vanish inside the head,
// with predicates that cut the face free.
void PersonParts::Hair(LowPolyMesh& m, const PersonLook& l, PersonLook::Hair style) {
  using H = PersonLook::Hair;
  const glm::vec3 c = HeadCentre(l), R = HeadRadii(l);
  m.SetColor(l.hair);
  // Keeps the crown, the back down to n.y = -0.5 and the sides above the ears. Straight ahead, n =
  // (0, 0, 1) fails all three tests, so the face stays open; sideways, (1, 0, 0) passes the third.
  auto crop = [&](float grow) {
    m.BallPart(c + glm::vec3(0, 0.004f, -0.004f), R * grow, 10, 7, [](glm::vec3 n) {
      return n.y > 0.28f || (n.z < -0.1f && n.y > -0.5f) || (std::fabs(n.x) > 0.8f && n.y > -0.3f && n.z < 0.25f);
    });
  };
  switch (style) {
    case H::bald:
      // Only a band round the sides and back remains; everything above n.y = 0.2 is left bare.
      m.BallPart(c, R * 1.04f, 10, 7, [](glm::vec3 n) { return n.y > -0.4f && n.y < 0.2f && n.z < 0.1f; });
      break;
    case H::buzz:
      m.BallPart(c, R * 1.03f, 10, 7, [](glm::vec3 n) { return n.y > 0.3f || (n.z < -0.1f && n.y > -0.5f); });
      break;
    case H::crop: crop(1.08f); break;
    case H::side:
      crop(1.09f);
      m.RoundBox(c + glm::vec3(-0.025f, R.y * 0.72f, R.z * 0.62f), glm::vec3(0.15f, 0.05f, 0.07f) * (1.2f * l.headSize), 0.02f);
      break;
    case H::fringe:
      crop(1.09f);
      m.RoundBox(c + glm::vec3(0, R.y * 0.66f, R.z * 0.72f), glm::vec3(0.18f, 0.055f, 0.06f) * (1.2f * l.headSize), 0.022f);
      break;
    case H::longHair:
      crop(1.1f);
      m.RoundBox(c + glm::vec3(0, -0.11f, -R.z * 0.55f), {R.x * 2.05f, 0.28f, 0.1f}, 0.045f);
      for (float s : {-1.0f, 1.0f})
        m.RoundBox(c + glm::vec3(s * R.x * 0.9f, -0.07f, -0.045f), {0.045f, 0.2f, 0.09f}, 0.02f);
      break;
    case H::bun:
      crop(1.07f);
      m.Ball(c + glm::vec3(0, R.y * 0.92f, -R.z * 0.5f), glm::vec3(0.065f * l.headSize), 7, 5);
      break;
    case H::ponytail:
      crop(1.08f);
      m.Tube(c + glm::vec3(0, 0.03f, -R.z * 1.02f), c + glm::vec3(0, -0.17f, -R.z * 1.3f), 0.036f, 0.018f, 6);
      break;
    case H::curly:
      m.BallPart(c + glm::vec3(0, 0.02f, -0.01f), R * 1.3f, 9, 6,
                 [](glm::vec3 n) { return n.y > 0.05f || (n.z < -0.05f && n.y > -0.55f) || std::fabs(n.x) > 0.75f; });
      break;
    case H::mohawk:
      // The shaved sides are a thin darker shell; the full hair colour has to be set again before
      // the ridge.
      m.SetColor(Shade(l.hair, 0.6f));
      m.BallPart(c, R * 1.02f, 10, 7, [](glm::vec3 n) { return n.y > 0.3f || (n.z < -0.1f && n.y > -0.5f); });
      m.SetColor(l.hair);
      // The ridge is 0.09 high and centred 0.035 above the skull, so its foot is 0.01 inside the
      // head.
      m.RoundBox(c + glm::vec3(0, R.y + 0.035f, -0.015f), {0.035f, 0.09f, R.z * 1.7f}, 0.012f);
      break;
  }
}

// As with Hair, the kind is the argument and l.hat is not read. Hats either wrap the skull as an
// enlarged shell or stand on a height measured down from top, the crown of the head.
void PersonParts::Hat(LowPolyMesh& m, const PersonLook& l, PersonLook::Hat kind) {
  using K = PersonLook::Hat;
  const glm::vec3 c = HeadCentre(l), R = HeadRadii(l);
  const float top = c.y + R.y, f = 1.2f * l.headSize;
  m.SetColor(l.hatColor);
  switch (kind) {
    case K::none: break;
    case K::cap:
      // At 1.1 times the skull this shell lies outside cropped hair at 1.08, but curly hair at 1.3
      // would come through it.
      m.BallPart(c + glm::vec3(0, 0.012f, -0.004f), R * 1.1f, 10, 7, [](glm::vec3 n) { return n.y > 0.2f; });
      m.RoundBox(c + glm::vec3(0, R.y * 0.42f, R.z * 1.12f), glm::vec3(0.17f, 0.016f, 0.11f) * f, 0.006f);
      break;
    case K::beanie:
      m.BallPart(c + glm::vec3(0, 0.01f, -0.004f), R * 1.13f, 10, 7, [](glm::vec3 n) { return n.y > 0.15f; });
      m.SetColor(Shade(l.hatColor, 0.8f));
      m.Cone(c + glm::vec3(0, R.y * 0.12f, -0.004f), R.x * 1.16f, R.x * 1.14f, 0.045f, 10, false, false);
      m.SetColor(l.trim);
      m.Ball({0, top + 0.03f * f, c.z - 0.01f}, glm::vec3(0.032f * f), 6, 4);
      break;
    case K::fedora:
      m.Cone({0, top - 0.045f * f, c.z - 0.004f}, 0.195f * f, 0.18f * f, 0.014f, 12);
      // The crown of the hat starts below the top of the head to swallow it. At headSize 1 that is
      // 0.048 down, where the skull is about 0.087 by 0.096 and the cone 0.123 wide in radius.
      m.Cone({0, top - 0.04f * f, c.z - 0.004f}, R.x * 1.06f, R.x * 0.88f, 0.12f * f, 10);
      m.SetColor(l.accent);
      m.Cone({0, top - 0.03f * f, c.z - 0.004f}, R.x * 1.08f, R.x * 1.05f, 0.03f * f, 10, false, false);
      break;
    case K::topHat:
      m.Cone({0, top - 0.04f * f, c.z - 0.004f}, 0.17f * f, 0.165f * f, 0.014f, 12);
      m.Cone({0, top - 0.035f * f, c.z - 0.004f}, 0.095f * f, 0.105f * f, 0.21f * f, 12);
      m.SetColor(l.accent);
      m.Cone({0, top - 0.025f * f, c.z - 0.004f}, 0.098f * f, 0.1f * f, 0.035f * f, 12, false, false);
      break;
    case K::sunHat:
      m.Cone({0, top - 0.05f * f, c.z - 0.004f}, 0.27f * f, 0.25f * f, 0.012f, 14);
      m.Cone({0, top - 0.045f * f, c.z - 0.004f}, R.x * 1.08f, 0.07f * f, 0.09f * f, 10);
      m.SetColor(l.accent);
      m.Cone({0, top - 0.04f * f, c.z - 0.004f}, R.x * 1.1f, R.x * 1.0f, 0.025f * f, 10, false, false);
      break;
    case K::hardHat:
      m.BallPart(c + glm::vec3(0, 0.015f, 0), R * 1.18f, 10, 7, [](glm::vec3 n) { return n.y > 0.12f; });
      m.Cone(c + glm::vec3(0, R.y * 0.2f, 0.01f), R.x * 1.36f, R.x * 1.3f, 0.014f, 12);
      m.RoundBox({0, top + 0.02f * f, c.z}, {0.03f * f, 0.03f * f, R.z * 1.6f}, 0.01f);
      break;
    case K::beret:
      m.Ball(c + glm::vec3(0.015f, R.y * 0.78f, -0.01f), glm::vec3(0.135f, 0.045f, 0.125f) * f, 10, 5);
      break;
    case K::crown:
      m.Cone({0, top - 0.03f * f, c.z}, 0.085f * f, 0.1f * f, 0.08f * f, 10, false, false);
      m.SetColor(l.accent);
      // Five balls, 72 degrees apart, sit on the upper rim: the band ends at top + 0.05 * f and
      // their centres are 0.005 * f above that.
      for (int i = 0; i < 5; ++i) {
        float a = 6.2831853f * static_cast<float>(i) / 5;
        m.Ball({std::sin(a) * 0.095f * f, top + 0.055f * f, c.z + std::cos(a) * 0.095f * f}, glm::vec3(0.016f * f), 5, 3);
      }
      break;
  }
}

void PersonParts::Glasses(LowPolyMesh& m, const PersonLook& l, bool dark) {
  const glm::vec3 c = HeadCentre(l), R = HeadRadii(l);
  const float hs = l.headSize * 1.2f;
  const glm::vec4 frame{0.1f, 0.08f, 0.08f, 1};
  for (float s : {-1.0f, 1.0f}) {
    glm::vec3 at = c + glm::vec3(s * 0.033f * hs, 0.018f * hs, R.z * 0.95f);
    m.SetColor(dark ? glm::vec4(0.04f, 0.04f, 0.06f, 1) : frame);
    m.RoundBox(at, glm::vec3(0.042f, 0.03f, 0.01f) * hs, 0.006f);
    if (!dark) {
      m.SetColor({0.8f, 0.9f, 0.95f, 1});
      // The pane is thinner than the frame, so it is pushed forward to show: at headSize 1 its
      // front is 0.0078 from the middle of the frame, whose own front is at 0.006.
      m.RoundBox(at + glm::vec3(0, 0, 0.003f), glm::vec3(0.03f, 0.02f, 0.008f) * hs, 0.004f);
    }
  }
  m.SetColor(frame);
  m.RoundBox(c + glm::vec3(0, 0.024f * hs, R.z * 0.98f), glm::vec3(0.026f, 0.007f, 0.008f) * hs, 0.002f);
  for (float s : {-1.0f, 1.0f})
    m.RoundBox(c + glm::vec3(s * R.x * 0.97f, 0.02f * hs, R.z * 0.42f), glm::vec3(0.008f, 0.008f, R.z * 1.05f), 0.002f);
}

// The moustache is made in either case; full adds the beard around jaw and chin.
void PersonParts::Beard(LowPolyMesh& m, const PersonLook& l, bool full) {
  const glm::vec3 c = HeadCentre(l), R = HeadRadii(l);
  m.SetColor(l.hair);
  if (full) {
    m.BallPart(c + glm::vec3(0, -0.012f, 0.004f), R * 1.07f, 10, 7,
               [](glm::vec3 n) { return n.y < -0.12f && n.z > -0.05f; });
    // Follows the cheek and chin ball of Head with slightly larger radii; if that ball changes,
    // this one must still enclose it.
    m.BallPart(c + glm::vec3(0, -0.045f, 0.024f) * (1.2f * l.headSize), glm::vec3(0.085f, 0.07f, 0.09f) * (1.2f * l.headSize), 8, 5,
               [](glm::vec3 n) { return n.y < 0.1f && n.z > 0.0f; });
  }
  // Only y is multiplied by the head's scale, because R.z already includes it. The bar ends just
  // above the mouth.
  m.RoundBox(c + glm::vec3(0, -0.036f, R.z * 0.93f) * glm::vec3(1, 1.2f * l.headSize, 1), glm::vec3(0.065f, 0.018f, 0.024f) * (1.2f * l.headSize), 0.007f);
}

// The dress is tested first because ShortSleeves is true for it as well and would give it sleeves.
void PersonParts::UpperArm(LowPolyMesh& m, const PersonLook& l) {
  const float len = l.shape.upperArm, g = l.girth;
  const float r0 = 0.056f * g, r1 = 0.045f * g;
  if (l.topKind == Top::dress && !l.longSleeves) {
    m.SetColor(l.skin);
    m.Tube({0, 0, 0}, {0, -len, 0}, r0 * 0.9f, r1 * 0.9f, 7);
  } else if (ShortSleeves(l)) {
    m.SetColor(l.top);
    m.Tube({0, 0.01f, 0}, {0, -len * 0.48f, 0}, r0 * 1.14f, r0 * 1.08f, 7, true, false);
    m.SetColor(l.skin);
    // Bare skin starts at 42% of the arm, inside a sleeve that ends at 48%. For an arm of 0.28
    // that is an overlap of about 0.017, which keeps the join closed.
    m.Tube({0, -len * 0.42f, 0}, {0, -len, 0}, r0 * 0.92f, r1 * 0.92f, 7, false, true);
  } else {
    m.SetColor(l.top);
    m.Tube({0, 0, 0}, {0, -len, 0}, r0, r1, 7);
  }
}

// The elbow radius of 0.045 * g equals the lower end of UpperArm, so a long sleeve runs on without
// a step.
void PersonParts::ForeArm(LowPolyMesh& m, const PersonLook& l) {
  const float len = l.shape.foreArm, g = l.girth;
  const float r0 = 0.045f * g, r1 = 0.036f * g;
  if (ShortSleeves(l) || (l.topKind == Top::dress && !l.longSleeves)) {
    m.SetColor(l.skin);
    m.Tube({0, 0, 0}, {0, -len, 0}, r0 * 0.92f, r1 * 0.92f, 7);
    return;
  }
  m.SetColor(l.top);
  m.Tube({0, 0, 0}, {0, -len + 0.02f, 0}, r0, r1 * 1.05f, 7, true, false);
  const bool cuffs = l.topKind == Top::shirt || l.topKind == Top::suit || l.topKind == Top::jacket ||
                     l.topKind == Top::coat;
  m.SetColor(cuffs ? l.trim : Shade(l.top, 0.85f));
  // The cuff hides the sleeve's end: it begins 0.015 above it and overlaps the strip of wrist
  // below by 0.005.
  m.Tube({0, -len + 0.035f, 0}, {0, -len + 0.005f, 0}, r1 * 1.1f, r1 * 1.08f, 7, false, false);
  m.SetColor(l.skin);
  m.Tube({0, -len + 0.01f, 0}, {0, -len, 0}, r1 * 0.9f, r1 * 0.85f, 6, false, true);
}

// The wrist is an offset in the mesh's frame, added to both shapes. The sign of in mirrors the
// thumb, and the root of girth keeps heavy people's hands from growing as fast as their arms.
void PersonParts::Hand(LowPolyMesh& m, const PersonLook& l, bool right, glm::vec3 wrist) {
  // At rest the palm faces the thigh and the thumb points forward.
  const float in = right ? -1.0f : 1.0f, s = std::sqrt(l.girth);
  m.SetColor(l.skin);
  m.RoundBox(wrist + glm::vec3(0, -0.045f, 0.004f), glm::vec3(0.03f * s, 0.085f, 0.06f * s), 0.013f);
  m.Tube(wrist + glm::vec3(in * 0.006f, -0.022f, 0.026f * s), wrist + glm::vec3(in * 0.014f, -0.058f, 0.04f * s),
         0.011f, 0.009f, 5);
}

void PersonParts::Thigh(LowPolyMesh& m, const PersonLook& l) {
  const float len = l.shape.thigh, g = l.girth * (1 + 0.1f * l.belly);
  const float r0 = 0.078f * g, r1 = 0.058f * g;
  if (BareLegs(l)) {
    // BareLegs is also true for a dress, whose bottomKind may still say shorts; the second test
    // keeps those from being made. The skin below runs the full length, inside the wider trouser
    // leg.
    if (l.bottomKind == Bottom::shorts && l.topKind != Top::dress) {
      m.SetColor(l.bottom);
      m.Tube({0, 0.02f, 0}, {0, -len * 0.6f, 0}, r0 * 1.1f, r0 * 1.0f, 8, true, false);
    }
    m.SetColor(l.skin);
    m.Tube({0, 0, 0}, {0, -len, 0}, r0 * 0.92f, r1 * 0.92f, 7);
    return;
  }
  m.SetColor(l.bottom);
  m.Tube({0, 0, 0}, {0, -len, 0}, r0, r1, 8);
}

void PersonParts::Shin(LowPolyMesh& m, const PersonLook& l) {
  const float len = l.shape.shin, g = l.girth;
  const float r0 = 0.058f * g, r1 = 0.043f * g;
  if (BareLegs(l)) {
    m.SetColor(l.skin);
    m.Tube({0, 0, 0}, {0, -len, 0}, r0 * 0.9f, r1 * 0.9f, 7);
    // Shorts go with white socks; under a skirt the band is almost the colour of the skin.
    m.SetColor(l.bottomKind == Bottom::shorts ? glm::vec4(0.95f, 0.95f, 0.95f, 1) : Shade(l.skin, 0.95f));
    m.Tube({0, -len + 0.06f, 0}, {0, -len - 0.01f, 0}, r1, r1 * 0.98f, 7, false, false);
    return;
  }
  m.SetColor(l.bottom);
  m.Tube({0, 0, 0}, {0, -len + 0.02f, 0}, r0, r1 * 1.12f, 8, true, false);
  // Jeans get a paler turn-up, a quarter of the way to white: 0.2, 0.22, 0.3 becomes 0.4, 0.415,
  // 0.475. Other trousers keep the colour set above.
  if (l.bottomKind == Bottom::jeans) m.SetColor(Mix(l.bottom, {1, 1, 1, 1}, 0.25f));
  m.Tube({0, -len + 0.04f, 0}, {0, -len - 0.005f, 0}, r1 * 1.16f, r1 * 1.16f, 8, false, false);
}

void PersonParts::Shoe(LowPolyMesh& m, const PersonLook& l) {
  const float a = l.shape.ankle, s = std::pow(l.girth, 0.3f);
  m.SetColor(l.shoes);
  m.RoundBox({0, -a * 0.38f, 0.04f}, {0.095f * s, a * 1.2f, 0.235f}, 0.035f);
  // Halving the colour and mixing in 35% light grey makes the sole stand out both ways: a channel
  // of 0.15 rises to about 0.35, one of 1 falls to about 0.62.
  m.SetColor({glm::mix(glm::vec3(l.shoes) * 0.5f, glm::vec3(0.85f), 0.35f), 1});
  m.RoundBox({0, -a + 0.012f, 0.045f}, {0.1f * s, 0.024f, 0.25f}, 0.008f);
}

}  // namespace busker
