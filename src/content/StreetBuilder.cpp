/*
 * Turns descriptions of a street's sky, ground and buildings into coloured geometry, gathered by
 * material in a few shared mesh builders. Building lays out one house and calls ShopFront, Window
 * and Roofline for its parts; Finish then makes one static object from each builder that isn't
 * empty, so it has to come after everything else is drawn. Doors and Sun don't wait for it and
 * create their scene objects at once. Variation comes from hashing seeds, so the same input gives
 * the same street. Smaller z is nearer the road, and details stand out from a wall by subtracting
 * from z.
 */
#include "content/StreetBuilder.h"

#include <algorithm>
#include <cmath>

#include "content/StreetMeshes.h"
#include "platform/Collider.h"
#include "platform/Context.h"
#include "platform/Light.h"
#include "platform/MathUtil.h"
#include "platform/MeshLibrary.h"
#include "platform/MeshRenderer.h"
#include "platform/Scene.h"
#include "world/Doors.h"

namespace busker {

namespace {
using C = glm::vec4;
using V = glm::vec3;
constexpr float kPi = 3.14159265358979f;

// Scales the colour and leaves alpha alone, which matters because ShopFront and Building read a
// ground alpha of 0 as "use the wall's colour". Nothing is clamped, so a k above 1 can push a
// channel past 1.
C Shade(C c, float k) { return {glm::vec3(c) * k, c.a}; }
C Mix(C a, C b, float t) { return glm::mix(a, b, t); }
// Trigger volumes are kept off the tap ray's layers.
constexpr int kIgnoreRaycastLayer = 2;
}  // namespace

// Mixes the bits of x and scales the low 24 to 0..1, both ends included. A float holds 24 bits
// exactly, so no rounding comes in. Zero always gives 0, and nearby inputs give unrelated results,
// which is why callers simply add offsets to a seed to get separate numbers.
float StreetBuilder::Noise(std::uint32_t x) {
  x ^= x >> 16;
  x *= 0x7feb352dU;
  x ^= x >> 15;
  x *= 0x846ca68bU;
  x ^= x >> 16;
  return static_cast<float>(x & 0xffffff) / static_cast<float>(0xffffff);
}

// The prefix goes in front of every mesh name. Meshes already registered under a name are reused,
// so streets that differ need different prefixes.
StreetBuilder::StreetBuilder(Scene& scene, GameObject* root, std::string meshPrefix)
    : scene_(scene), root_(root), prefix_(std::move(meshPrefix)) {}

void StreetBuilder::Sky(const SkyLook& k) {
  // A tall backdrop far behind the rooftops, banded from the horizon up, with
  // the outline of the far city in front of it.
  const float z = 70, x = 110, y0 = -10, y1 = 16, y2 = 80;
  // Both bands have the middle colour along y1, so the gradient runs on without a seam.
  sky_.Quad({-x, y0, z}, {x, y0, z}, {x, y1, z}, {-x, y1, z}, k.horizon, k.horizon, k.middle, k.middle);
  sky_.Quad({-x, y1, z}, {x, y1, z}, {x, y2, z}, {-x, y2, z}, k.middle, k.middle, k.top, k.top);
  for (int i = 0; i < 40; ++i) {
    float cx = -100 + 5.2f * static_cast<float>(i) + 2 * Noise(900 + i);
    // Multiplying two random numbers favours small results: most blocks stay low and a few rise,
    // up to 6 + 22 + 4 = 32.
    float w = 3 + 3 * Noise(1000 + i), h = 6 + 22 * Noise(1100 + i) * Noise(1200 + i) + 4 * Noise(1300 + i);
    float zz = 55 + 8 * Noise(1400 + i);
    C c = Mix(k.skyline, k.horizon, 0.35f * Noise(1500 + i));
    sky_.Quad({cx - w, -1, zz}, {cx + w, -1, zz}, {cx + w, h, zz}, {cx - w, h, zz}, c);
  }
  for (int i = 0; i < k.stars; ++i) {
    // Each star is a small diamond one unit in front of the backdrop, between heights 22 and 77,
    // and so below the backdrop's top at 80.
    float sx = -95 + 190 * Noise(2000 + i), sy = 22 + 55 * Noise(3000 + i), r = 0.12f + 0.2f * Noise(4000 + i);
    C c = Mix(C(1, 1, 0.9f, 1), k.top, 0.5f * Noise(5000 + i));
    sky_.Quad({sx - r, sy, z - 1}, {sx, sy - r, z - 1}, {sx + r, sy, z - 1}, {sx, sy + r, z - 1}, c);
  }
}

void StreetBuilder::Ground(const GroundLook& g) {
  const float x = 60, back = kFacadeZ + 14;
  // Pavement slabs, each a shade off its neighbours, with their joints showing.
  const float t = g.tile;
  for (float z0 = kCurbZ; z0 < kFacadeZ + 0.01f; z0 += t)
    for (float x0 = -16; x0 < 16; x0 += t) {
      // Adding 100 keeps the slab's indices positive before they become unsigned. With a tile of
      // 1, x0 = -16 gives ix = 84. The different factors for ix and iz keep neighbouring rows from
      // repeating the same shades.
      auto ix = static_cast<std::uint32_t>(std::lround((x0 + 100) / t)), iz = static_cast<std::uint32_t>(std::lround((z0 + 100) / t));
      C c = Shade(g.pavement, 0.96f + 0.06f * Noise(ix * 131 + iz * 7919));
      // The last row is cut off at the facade when the tile size doesn't divide the pavement
      // evenly.
      float z1 = std::min(z0 + t, kFacadeZ);
      const float j = 0.03f;
      ground_.Quad({x0 + j, 0, z0 + j}, {x0 + t - j, 0, z0 + j}, {x0 + t - j, 0, z1 - j}, {x0 + j, 0, z1 - j}, c);
    }
  // This sheet lies 2 mm under the slabs, so it shows only in the gaps between them and in the
  // wide stretches beyond x = 16 on either side where no slabs are laid.
  ground_.Quad({-x, -0.002f, kCurbZ}, {x, -0.002f, kCurbZ}, {x, -0.002f, back}, {-x, -0.002f, back}, g.joint);
  // The kerb and the road below it, or a beach and the sea.
  ground_.Box({0, (kRoadY + 0.01f) / 2, kCurbZ - 0.15f}, {2 * x, -kRoadY + 0.01f, 0.3f}, Shade(g.curb, 0.9f), g.curb);
  const float farKerb = kCurbZ - 10.5f;
  // The beach runs from the kerb to 16 out, and the sea lies 0.1 lower from there to 60. The
  // return skips the lane marks and the far pavement, which belong to a road.
  if (!g.hasRoad) {
    ground_.Quad({-x, kRoadY, kCurbZ - 16}, {x, kRoadY, kCurbZ - 16}, {x, kRoadY, kCurbZ - 0.3f},
                 {-x, kRoadY, kCurbZ - 0.3f}, g.road);
    ground_.Quad({-x, kRoadY - 0.1f, kCurbZ - 60}, {x, kRoadY - 0.1f, kCurbZ - 60}, {x, kRoadY - 0.1f, kCurbZ - 16},
                 {-x, kRoadY - 0.1f, kCurbZ - 16}, g.sea);
    // Wave streaks float 0.01 above the water, so they don't flicker against it.
    for (int i = 0; i < 30; ++i) {
      float wx = -40 + 80 * Noise(600 + i), wz = kCurbZ - 17 - 30 * Noise(700 + i), wl = 1 + 2 * Noise(800 + i);
      ground_.Quad({wx, kRoadY - 0.09f, wz}, {wx + wl, kRoadY - 0.09f, wz}, {wx + wl, kRoadY - 0.09f, wz + 0.12f},
                   {wx, kRoadY - 0.09f, wz + 0.12f}, Mix(g.sea, C(1, 1, 1, 1), 0.5f));
    }
    return;
  }
  ground_.Quad({-x, kRoadY, farKerb}, {x, kRoadY, farKerb}, {x, kRoadY, kCurbZ - 0.3f}, {-x, kRoadY, kCurbZ - 0.3f},
               g.road);
  // Lane dashes, and a crossing to the right of the corner.
  const float mid = (farKerb + kCurbZ - 0.3f) / 2, ly = kRoadY + 0.004f;
  for (float x0 = -x; x0 < x; x0 += 3.0f) {
    // Dashes start every 3 units from -60. The one at 3 ends at 4.6, those at 6 and 9 are dropped,
    // and the next is at 12, which leaves the crossing from 5.5 to 9.5 clear.
    if (x0 > 4 && x0 < 11) continue;
    ground_.Quad({x0, ly, mid - 0.08f}, {x0 + 1.6f, ly, mid - 0.08f}, {x0 + 1.6f, ly, mid + 0.08f}, {x0, ly, mid + 0.08f},
                 g.line);
  }
  for (int i = 0; i < 8; ++i) {
    // The last stripe starts 8.9 from the far kerb and ends at 9.5, within the road's width of
    // 10.2.
    float z0 = farKerb + 0.5f + 1.2f * static_cast<float>(i);
    ground_.Quad({5.5f, ly, z0}, {9.5f, ly, z0}, {9.5f, ly, z0 + 0.6f}, {5.5f, ly, z0 + 0.6f}, g.line);
  }
  ground_.Box({0, -0.075f + kRoadY / 2, farKerb - 0.15f}, {2 * x, 0.15f - kRoadY, 0.3f}, Shade(g.curb, 0.9f), g.curb);
  ground_.Quad({-x, 0, farKerb - 0.3f}, {x, 0, farKerb - 0.3f}, {x, 0, farKerb - 14}, {-x, 0, farKerb - 14}, g.pavement);
}

// Draws one window centred at c on the wall's plane. Its layers step forward by millimetres (frame
// front at 0.06, pane 0.065, streak 0.068), so keep that order when changing an offset or surfaces
// will hide each other or flicker.
void StreetBuilder::Window(const Facade& f, V c, glm::vec2 size, bool lit, std::uint32_t seed) {
  MeshBuilder& b = buildings_;
  const float w = size.x, h = size.y;
  C glass = Shade(f.glass, 0.9f + 0.2f * Noise(seed));
  switch (f.windows) {
    // These styles get no single windows, because Building glazes their upper floors in strips. A
    // plain ground floor in these styles therefore has none either.
    case Windows::Curtain:
    case Windows::Ribbon:
      break;
    default: {
      b.Box(c + V(0, 0, -0.03f), {w + 0.18f, h + 0.18f, 0.06f}, f.trim, MeshBuilder::kBack);
      // Lit panes go to the glow mesh, which Finish marks as unlit, so the sun's shading doesn't
      // darken them.
      MeshBuilder& pane = lit ? glow_ : b;
      // Uses a number of its own: on the upper floors Noise(seed) has already decided which
      // windows are lit, so reusing it would give lit panes only values below litShare.
      C paneColor = lit ? Shade(f.lit, 0.85f + 0.15f * Noise(seed + 5)) : glass;
      pane.Quad(c + V(-w / 2, -h / 2, -0.065f), c + V(w / 2, -h / 2, -0.065f), c + V(w / 2, h / 2, -0.065f),
                c + V(-w / 2, h / 2, -0.065f), paneColor);
      if (!lit) {
        // A pale streak: the sky caught in the pane.
        C shine = Mix(glass, C(1, 1, 1, 1), 0.28f);
        b.Quad(c + V(-w / 2 + 0.05f, -h * 0.1f, -0.068f), c + V(-w / 2 + 0.2f, -h * 0.1f, -0.068f),
               c + V(w / 2 - 0.3f, h / 2 - 0.05f, -0.068f), c + V(w / 2 - 0.45f, h / 2 - 0.05f, -0.068f), shine);
      }
      // Details on the wall: their backs against it are never seen.
      const std::uint8_t back = MeshBuilder::kBack;
      b.Box(c + V(0, 0, -0.075f), {0.05f, h, 0.02f}, f.trim, back);
      b.Box(c + V(0, h * 0.12f, -0.075f), {w, 0.05f, 0.02f}, f.trim, back);
      b.Box(c + V(0, -h / 2 - 0.12f, -0.1f), {w + 0.34f, 0.08f, 0.2f}, Shade(f.trim, 0.92f), back);
      if (f.windows == Windows::Arched)
        b.Wedge(c + V(0, h / 2 + 0.22f, -0.04f), {w + 0.3f, 0.3f, 0.08f}, Shade(f.trim, 0.95f));
      else
        b.Box(c + V(0, h / 2 + 0.14f, -0.05f), {w + 0.26f, 0.12f, 0.1f}, Shade(f.trim, 0.95f), back);
      if (f.windows == Windows::Shuttered)
        for (float side : {-1.0f, 1.0f}) {
          // Each shutter is half a window wide and starts 0.2 outside the opening, clear of the
          // frame and sill. For w = 0.95 it covers 0.675 to 1.15 from the centre.
          V sc = c + V(side * (w / 2 + 0.2f + w / 4), 0, -0.05f);
          b.Box(sc, {w / 2, h + 0.05f, 0.04f}, f.shutter, back);
          const C slat = Shade(f.shutter, 0.8f);
          for (int i = 0; i < 5; ++i) {
            // Five slats at even spacing, 2 mm in front of the shutter's face.
            V sy = sc + V(0, -h / 2 + h * (static_cast<float>(i) + 0.5f) / 5, -0.022f);
            b.Quad(sy + V(-w / 4 + 0.03f, -0.015f, 0), sy + V(w / 4 - 0.03f, -0.015f, 0), sy + V(w / 4 - 0.03f, 0.015f, 0),
                   sy + V(-w / 4 + 0.03f, 0.015f, 0), slat);
          }
        }
      // About 65 in 100 windows get a box. The plants go into the furniture mesh, the one that
      // casts shadows.
      if (f.flowerBoxes && Noise(seed + 11) > 0.35f) {
        b.Box(c + V(0, -h / 2 - 0.3f, -0.2f), {w + 0.1f, 0.25f, 0.25f}, Shade(f.shutter, 0.7f), back);
        furniture_.Lump(c + V(-w / 4, -h / 2 - 0.12f, -0.2f), {w * 0.3f, 0.16f, 0.14f}, C(0.3f, 0.55f, 0.25f, 1), seed);
        furniture_.Lump(c + V(w / 4, -h / 2 - 0.1f, -0.2f), {w * 0.25f, 0.14f, 0.12f}, f.flowers, seed + 1);
      }
      break;
    }
  }
}

// Draws a ground floor of glass and doorways on the plane z. It walks from left to right with x as
// the cursor: glass up to the next door, then the doorway, then on from its right edge. Building
// also uses it for lobbies and for single doors in plain walls, passing altered copies of the
// facade.
void StreetBuilder::ShopFront(const Facade& f, float z) {
  MeshBuilder& b = buildings_;
  const float gh = f.groundHeight;
  // An alpha of 0 means the ground floor has no colour of its own.
  const C wall = f.ground.a > 0 ? f.ground : f.wall;
  const float pil = 0.35f;
  // Pilasters at both ends and the band of the sign over the whole front.
  b.Box({f.x0 + pil / 2, gh / 2, z - 0.05f}, {pil, gh, 0.1f}, Shade(wall, 0.95f), MeshBuilder::kBack);
  b.Box({f.x1 - pil / 2, gh / 2, z - 0.05f}, {pil, gh, 0.1f}, Shade(wall, 0.95f), MeshBuilder::kBack);
  const float signY0 = gh - 0.8f, signY1 = gh - 0.1f;
  MeshBuilder& signMesh = f.glowingSign ? glow_ : b;
  b.Box({(f.x0 + f.x1) / 2, (signY0 + signY1) / 2, z - 0.06f}, {f.x1 - f.x0, signY1 - signY0, 0.12f}, f.sign,
        MeshBuilder::kBack);
  b.Box({(f.x0 + f.x1) / 2, gh - 0.02f, z - 0.12f}, {f.x1 - f.x0 + 0.1f, 0.14f, 0.24f}, f.trim);
  // Letters: short strokes of a made-up name, centred on the sign.
  {
    // Gives 4 to 8 letters, or 9 if Noise returns exactly 1. Six letters take 6 * 0.3 - 0.08 =
    // 1.72, since no gap follows the last.
    const int n = 4 + static_cast<int>(Noise(f.seed + 3) * 5);
    const float lw = 0.22f, gap = 0.08f, total = n * (lw + gap) - gap;
    float x = (f.x0 + f.x1) / 2 - total / 2;
    const float cy = (signY0 + signY1) / 2;
    for (int i = 0; i < n; ++i, x += lw + gap) {
      float hh = 0.3f + 0.08f * Noise(f.seed + 40 + i);
      signMesh.Box({x + lw / 2, cy, z - 0.13f}, {lw, hh, 0.02f}, f.letters);
    }
  }
  // Between the pilasters: display windows on a low plinth, and the door openings.
  std::vector<float> doors = f.doors;
  // The cursor only moves right, so the doors must come in rising order. The copy leaves the
  // facade's own list as it was.
  std::sort(doors.begin(), doors.end());
  const float half = kLeafWidth + 0.1f;  // opening plus jamb
  float x = f.x0 + pil;
  auto display = [&](float a, float e) {
    // Slivers are left out, and so are the zero or negative widths that arise when a door touches
    // the pilaster or another door.
    if (e - a < 0.2f) return;
    b.Box({(a + e) / 2, 0.3f, z - 0.03f}, {e - a, 0.6f, 0.06f}, Shade(wall, 0.8f), MeshBuilder::kBack);
    C glass = f.front == Front::Shop ? Shade(f.glass, 0.95f) : f.glass;
    // Any litShare above 0 lights the whole display; only the windows above draw lots one by one.
    MeshBuilder& pane = f.litShare > 0 ? glow_ : b;
    C paneColor = f.litShare > 0 ? Shade(f.lit, 0.9f) : glass;
    pane.Quad({a, 0.6f, z + 0.03f}, {e, 0.6f, z + 0.03f}, {e, signY0, z + 0.03f}, {a, signY0, z + 0.03f}, paneColor);
    if (f.litShare <= 0)
      b.Quad({a + 0.2f, 0.9f, z + 0.02f}, {a + 0.45f, 0.9f, z + 0.02f}, {std::min(e, a + 1.6f), signY0 - 0.1f, z + 0.02f},
             {std::min(e, a + 1.35f), signY0 - 0.1f, z + 0.02f}, Mix(glass, C(1, 1, 1, 1), 0.22f));
    // Mullions every metre and a half.
    int n = std::max(1, static_cast<int>((e - a) / 1.5f));
    // Mullions stand between equal panes, none at the ends: a width of 5 gives 3 panes and 2
    // mullions, and below 3 there is none.
    for (int i = 1; i < n; ++i) {
      float mx = a + (e - a) * static_cast<float>(i) / static_cast<float>(n);
      b.Box({mx, (0.6f + signY0) / 2, z - 0.0f}, {0.08f, signY0 - 0.6f, 0.08f}, f.trim);
    }
    b.Box({(a + e) / 2, 0.62f, z - 0.04f}, {e - a, 0.05f, 0.1f}, f.trim);
    if (f.awning) {
      // Striped canvas sloping out over the window, with a scalloped hem.
      const int stripes = std::max(2, static_cast<int>((e - a) / 0.32f));
      const float y0 = signY0 - 0.05f, y1 = signY0 - 0.7f, z0 = z - 0.12f, z1 = z - 1.35f;
      // Stripes share the width equally, so none is cut short: a width of 2 gives 6 stripes of
      // about 0.33. There are at least two, to show both colours.
      for (int i = 0; i < stripes; ++i) {
        float s0 = a + (e - a) * static_cast<float>(i) / stripes, s1 = a + (e - a) * static_cast<float>(i + 1) / stripes;
        C c = i % 2 ? f.awningB : f.awningA;
        furniture_.Quad({s0, y0, z0}, {s1, y0, z0}, {s1, y1, z1}, {s0, y1, z1}, c);
        furniture_.Quad({s0, y1, z1}, {s1, y1, z1}, {s1, y1 - 0.22f, z1 - 0.01f}, {s0, y1 - 0.22f, z1 - 0.01f}, Shade(c, 0.92f));
        furniture_.Triangle({s0, y1 - 0.22f, z1 - 0.01f}, {s1, y1 - 0.22f, z1 - 0.01f},
                            {(s0 + s1) / 2, y1 - 0.34f, z1 - 0.01f}, Shade(c, 0.92f));
      }
      furniture_.Quad({a, y0, z0}, {a, y1, z1}, {a, y1 - 0.22f, z1}, {a, y0, z0 + 0.01f}, Shade(f.awningA, 0.8f));
      furniture_.Quad({e, y0, z0}, {e, y1, z1}, {e, y1 - 0.22f, z1}, {e, y0, z0 + 0.01f}, Shade(f.awningA, 0.8f));
    }
  };
  for (float d : doors) {
    float a = d - half, e = d + half;
    // A door that would overlap the previous opening or reach into a pilaster is skipped; the
    // cursor stays put and the glass runs on across its place.
    if (a < x || e > f.x1 - pil) continue;
    display(x, a);
    // The frame of the opening, the glass over it and the shop inside.
    b.Box({a + 0.05f, kDoorHeight / 2, z - 0.04f}, {0.1f, kDoorHeight + 0.1f, 0.12f}, f.trim);
    b.Box({e - 0.05f, kDoorHeight / 2, z - 0.04f}, {0.1f, kDoorHeight + 0.1f, 0.12f}, f.trim);
    b.Box({d, kDoorHeight + 0.06f, z - 0.04f}, {2 * half, 0.12f, 0.12f}, f.trim);
    b.Quad({a, kDoorHeight + 0.12f, z + 0.03f}, {e, kDoorHeight + 0.12f, z + 0.03f}, {e, signY0, z + 0.03f},
           {a, signY0, z + 0.03f}, Shade(f.glass, 0.8f));
    const C inside(0.5f, 0.4f, 0.32f, 1);
    // A shallow room from 0.1 to 2.7 behind the front, open towards the street so that it can be
    // seen through the doorway. The floor below lies 4 mm higher than the box's bottom to hide it.
    b.Box({d, 1.5f, z + 1.4f}, {3.4f, 3.0f, 2.6f}, Shade(inside, 0.7f), MeshBuilder::kFront);
    b.Quad({d - 1.7f, 0.004f, z + 0.1f}, {d + 1.7f, 0.004f, z + 0.1f}, {d + 1.7f, 0.004f, z + 2.7f},
           {d - 1.7f, 0.004f, z + 2.7f}, Shade(inside, 0.9f));
    b.Box({d - 0.9f, 0.5f, z + 2.2f}, {1.2f, 1.0f, 0.6f}, Shade(f.sign, 0.9f));  // a counter
    glow_.Box({d, 2.8f, z + 1.4f}, {1.2f, 0.05f, 0.3f}, C(1, 0.95f, 0.8f, 1));
    // The step in front.
    furniture_.Box({d, 0.03f, z - 0.25f}, {2 * half + 0.3f, 0.06f, 0.5f}, Shade(f.trim, 0.8f));
    x = e;
  }
  // Glass for what is left after the last door, or for the whole front when there are no doors.
  display(x, f.x1 - pil);
}

// Here top is the height of the finished wall and z the plane of the upper floors, which lies
// behind the shop front when the building has a setback.
void StreetBuilder::Roofline(const Facade& f, float top, float z) {
  MeshBuilder& b = buildings_;
  const float w = f.x1 - f.x0, cx = (f.x0 + f.x1) / 2;
  switch (f.roof) {
    case Roof::Cornice:
      b.Box({cx, top - 0.15f, z - 0.18f}, {w + 0.1f, 0.3f, 0.36f}, f.trim);
      b.Box({cx, top + 0.2f, z + 0.05f}, {w, 0.4f, 0.2f}, Shade(f.wall, 0.9f));
      break;
    case Roof::Parapet:
      b.Box({cx, top + 0.3f, z + 0.1f}, {w, 0.6f, 0.25f}, Shade(f.wall, 0.92f));
      b.Box({cx, top + 0.62f, z + 0.1f}, {w + 0.06f, 0.06f, 0.3f}, f.trim);
      break;
    case Roof::Gable: {
      // A stepped front gable over the middle, a pitched roof behind.
      b.Box({cx, top - 0.1f, z - 0.1f}, {w + 0.1f, 0.2f, 0.2f}, f.trim);
      b.Push({cx, top, z + 4});
      b.Wedge({0, 1.4f, 0}, {w - 0.05f, 2.8f, 8.1f}, f.roofColor);
      b.Pop();
      float gw = std::min(w * 0.55f, 3.5f);
      // The quarter turn swaps the wedge's x and z, so it is 0.3 thick and gw wide across the
      // front. A 6 wide house gets a gable of 3.3; from about 6.4 on it stays at 3.5.
      b.Push({cx, top, z + 0.02f}, EulerDegrees(0, 90, 0));
      b.Wedge({0, 1.1f, 0}, {0.3f, 2.2f, gw}, f.wall);
      b.Pop();
      b.Box({cx, top + 0.75f, z - 0.14f}, {0.5f, 0.5f, 0.06f}, f.trim);
      b.Box({cx, top + 0.75f, z - 0.16f}, {0.36f, 0.36f, 0.04f}, f.glass);
      break;
    }
    case Roof::Mansard: {
      b.Box({cx, top - 0.12f, z - 0.15f}, {w + 0.1f, 0.25f, 0.3f}, f.trim);
      // Everything up to the matching Pop is relative to this point, 0.6 behind the wall, so a
      // local z of -0.6 is the wall's plane.
      b.Push({cx, top, z + 0.6f});
      b.Quad({-w / 2, 0, -0.6f}, {w / 2, 0, -0.6f}, {w / 2 - 0.2f, 2.2f, 0.4f}, {-w / 2 + 0.2f, 2.2f, 0.4f}, f.roofColor);
      b.Box({0, 1.5f, 3.4f}, {w - 0.4f, 3.0f, 6.0f}, Shade(f.roofColor, 0.85f), MeshBuilder::kFront);
      int n = std::max(1, static_cast<int>(w / 2.2f));
      // Dormers sit in the middle of equal shares of the width, about one per 2.2: a width of 7
      // gives three, at -2.33, 0 and 2.33.
      for (int i = 0; i < n; ++i) {
        float dx = -w / 2 + w * (static_cast<float>(i) + 0.5f) / static_cast<float>(n);
        b.Box({dx, 1.05f, -0.05f}, {0.9f, 1.2f, 0.5f}, f.trim);
        b.Box({dx, 1.0f, -0.31f}, {0.6f, 0.8f, 0.02f}, f.glass);
        b.Push({dx, 1.65f, 0.0f});
        b.Wedge({0, 0.2f, -0.05f}, {1.05f, 0.4f, 0.6f}, f.roofColor);
        b.Pop();
      }
      b.Pop();
      break;
    }
  }
  // Chimneys and roof boxes for a broken skyline.
  int extras = static_cast<int>(Noise(f.seed + 77) * 3);
  for (int i = 0; i < extras; ++i) {
    float ex = f.x0 + 0.8f + (w - 1.6f) * Noise(f.seed + 80 + i);
    float eh = 0.8f + 1.2f * Noise(f.seed + 90 + i);
    // The base sits exactly on top, because the centre is raised by half the full height of eh +
    // 0.6. The 0.8 margin above keeps the 0.6 wide box inside the building's sides.
    b.Box({ex, top + eh / 2 + 0.3f, z + 2.5f + 2 * Noise(f.seed + 95 + i)}, {0.6f, eh + 0.6f, 0.6f},
          Shade(f.roof == Roof::Gable ? f.wall : f.roofColor, 0.8f));
  }
}

// Draws one building from the ground up: body, ground floor, upper floors, roof. The ground floor
// stands on kFacadeZ, while everything above uses zu, moved back by the setback; mixing the two
// would leave parts floating or buried.
void StreetBuilder::Building(const Facade& f) {
  MeshBuilder& b = buildings_;
  const float z = kFacadeZ;
  const float zu = z + f.setback;
  const float top = f.groundHeight + f.floorHeight * static_cast<float>(f.floors);
  const float depth = 12;
  // The body: its front is made of the pieces below.
  b.Box({(f.x0 + f.x1) / 2, top / 2, zu + depth / 2}, {f.x1 - f.x0, top, depth}, Shade(f.wall, 0.92f),
        MeshBuilder::kFront | MeshBuilder::kBottom);
  const C wall = f.ground.a > 0 ? f.ground : f.wall;
  // Fills the step between the two planes, with a top to cover the ledge. Its front is left out
  // because the ground floor's pieces stand there.
  if (f.setback > 0.01f) {
    b.Box({(f.x0 + f.x1) / 2, f.groundHeight / 2, z + f.setback / 2}, {f.x1 - f.x0, f.groundHeight, f.setback}, wall,
          MeshBuilder::kFront | MeshBuilder::kBack | MeshBuilder::kBottom);
  }
  // Ground floor.
  if (f.front == Front::Shop) {
    ShopFront(f, z);
  } else if (f.front == Front::Lobby) {
    // An office lobby: glass from the plinth up, under a steel canopy.
    Facade lobby = f;
    lobby.awning = false;
    lobby.glass = Mix(f.glass, C(0.9f, 0.85f, 0.7f, 1), 0.35f);
    ShopFront(lobby, z);
    // The canopy is at most 4 wide and otherwise stays half a unit inside each end of the
    // building.
    const float cx = (f.x0 + f.x1) / 2, cw = std::min(4.0f, f.x1 - f.x0 - 1);
    furniture_.Box({cx, f.groundHeight - 0.9f, z - 0.8f}, {cw, 0.12f, 1.6f}, Shade(f.trim, 0.7f));
    furniture_.Box({cx, f.groundHeight - 0.83f, z - 1.58f}, {cw, 0.2f, 0.05f}, Shade(f.trim, 0.9f));
  } else {
    b.Quad({f.x0, 0, z}, {f.x1, 0, z}, {f.x1, f.groundHeight, z}, {f.x0, f.groundHeight, z}, wall);
    b.Box({(f.x0 + f.x1) / 2, 0.25f, z - 0.04f}, {f.x1 - f.x0, 0.5f, 0.08f}, Shade(wall, 0.75f), MeshBuilder::kBack);
    b.Box({(f.x0 + f.x1) / 2, f.groundHeight - 0.05f, z - 0.1f}, {f.x1 - f.x0 + 0.08f, 0.16f, 0.2f}, f.trim);
    Facade g = f;
    g.flowerBoxes = false;
    const int n = f.columns > 0 ? f.columns : std::max(1, static_cast<int>((f.x1 - f.x0) / 1.7f));
    for (int i = 0; i < n; ++i) {
      float cx = f.x0 + (f.x1 - f.x0) * (static_cast<float>(i) + 0.5f) / static_cast<float>(n);
      bool nearDoor = false;
      // Windows closer than 1.3 to a door are left out to make room for its frame. On an 8 wide
      // front with 4 columns the centres are 1, 3, 5 and 7; a door at 3.5 removes only the one at
      // 3.
      for (float d : f.doors) nearDoor = nearDoor || std::abs(cx - d) < 1.3f;
      if (!nearDoor) Window(g, {cx, f.groundHeight * 0.55f, z}, {0.9f, 1.5f}, Noise(f.seed * 31 + i) < f.litShare, f.seed + i);
    }
    for (float d : f.doors) {
      Facade one = f;
      one.doors = {d};
      // The narrow front is just the opening plus two pilasters. The 0.1 and 0.35 repeat the jamb
      // and pil of ShopFront and have to change together with them.
      one.x0 = d - kLeafWidth - 0.1f - 0.35f;
      one.x1 = d + kLeafWidth + 0.1f + 0.35f;
      one.awning = false;
      one.groundHeight = kDoorHeight + 0.9f;
      one.ground = Shade(wall, 0.9f);
      ShopFront(one, z);
    }
  }
  // Upper floors: the wall, then rows of windows.
  b.Quad({f.x0, f.groundHeight, zu}, {f.x1, f.groundHeight, zu}, {f.x1, top, zu}, {f.x0, top, zu}, f.wall);
  const float w = f.x1 - f.x0;
  if (f.windows == Windows::Curtain || f.windows == Windows::Ribbon) {
    const bool curtain = f.windows == Windows::Curtain;
    for (int fl = 0; fl < f.floors; ++fl) {
      float y0 = f.groundHeight + f.floorHeight * static_cast<float>(fl);
      // A curtain wall leaves 0.15 of wall at top and bottom, a ribbon 0.9 below and 0.5 above. On
      // a 3.2 high floor the glass is 2.9 or 1.8 tall.
      float gy0 = y0 + (curtain ? 0.15f : 0.9f), gy1 = y0 + f.floorHeight - (curtain ? 0.15f : 0.5f);
      const int panes = std::max(2, static_cast<int>(w / 1.4f));
      for (int p = 0; p < panes; ++p) {
        float a = f.x0 + 0.25f + (w - 0.5f) * static_cast<float>(p) / panes;
        float e = f.x0 + 0.25f + (w - 0.5f) * static_cast<float>(p + 1) / panes;
        // Every pane has its own seed as long as a floor has no more than 31 panes; beyond that,
        // panes would repeat those of the floor above.
        std::uint32_t seed = f.seed * 97 + static_cast<std::uint32_t>(fl * 31 + p);
        bool lit = Noise(seed) < f.litShare;
        MeshBuilder& pane = lit ? glow_ : b;
        // The random brightening fades with height: with 6 floors it is up to 0.3 on the lowest
        // and 0.11 on the highest.
        float k = 0.85f + 0.3f * Noise(seed + 3) * (1 - static_cast<float>(fl) / (f.floors + 2));
        C c = lit ? Shade(f.lit, 0.8f + 0.2f * Noise(seed + 4)) : Shade(f.glass, k);
        pane.Quad({a + 0.03f, gy0, zu - 0.03f}, {e - 0.03f, gy0, zu - 0.03f}, {e - 0.03f, gy1, zu - 0.03f},
                  {a + 0.03f, gy1, zu - 0.03f}, c);
        b.Box({a, (gy0 + gy1) / 2, zu - 0.04f}, {0.06f, gy1 - gy0, 0.08f}, f.trim);
      }
      // Each pane brings only the post at its left, so this one closes the right end.
      b.Box({f.x1 - 0.25f, (gy0 + gy1) / 2, zu - 0.04f}, {0.06f, gy1 - gy0, 0.08f}, f.trim);
      b.Box({(f.x0 + f.x1) / 2, gy0 - 0.03f, zu - 0.05f}, {w - 0.5f, 0.08f, 0.1f}, f.trim);
      b.Box({(f.x0 + f.x1) / 2, gy1 + 0.03f, zu - 0.05f}, {w - 0.5f, 0.08f, 0.1f}, f.trim);
    }
  } else {
    const int n = f.columns > 0 ? f.columns : std::max(1, static_cast<int>(w / 1.75f));
    const float ww = f.windows == Windows::Arched ? 0.85f : 0.95f;
    // Windows take 55 percent of the floor's height, up to 1.7: a 3 high floor gives 1.65.
    const float wh = std::min(1.7f, f.floorHeight * 0.55f);
    for (int fl = 0; fl < f.floors; ++fl) {
      float cy = f.groundHeight + f.floorHeight * (static_cast<float>(fl) + 0.5f) + 0.05f;
      for (int i = 0; i < n; ++i) {
        float cx = f.x0 + w * (static_cast<float>(i) + 0.5f) / static_cast<float>(n);
        std::uint32_t seed = f.seed * 131 + static_cast<std::uint32_t>(fl * 17 + i);
        Window(f, {cx, cy, zu}, {ww, wh}, Noise(seed) < f.litShare, seed);
      }
      // A string course between floors.
      b.Box({(f.x0 + f.x1) / 2, f.groundHeight + f.floorHeight * static_cast<float>(fl) + 0.03f, zu - 0.03f},
            {w, 0.08f, 0.06f}, Shade(f.wall, 0.88f), MeshBuilder::kBack);
      // Balconies go on every second floor from the lowest upper one, and under every second
      // window, using the same centres as the windows.
      if (f.balconies && fl % 2 == 0) {
        float by = f.groundHeight + f.floorHeight * static_cast<float>(fl) + 0.1f;
        for (int i = 0; i < n; i += 2) {
          float cx = f.x0 + w * (static_cast<float>(i) + 0.5f) / static_cast<float>(n);
          furniture_.Box({cx, by, zu - 0.45f}, {1.6f, 0.1f, 0.9f}, Shade(f.trim, 0.9f));
          furniture_.Box({cx, by + 0.5f, zu - 0.88f}, {1.6f, 0.05f, 0.05f}, Shade(f.shutter, 0.6f));
          // Nine bars, from -0.78 to 0.78 around the centre, just inside the ends of the 1.6 wide
          // rail.
          for (int k = 0; k <= 8; ++k)
            furniture_.Box({cx - 0.78f + 0.195f * static_cast<float>(k), by + 0.27f, zu - 0.88f}, {0.03f, 0.45f, 0.03f},
                           Shade(f.shutter, 0.6f));
        }
      }
    }
  }
  // Quoins or a plain edge where the building meets its neighbour.
  b.Box({f.x0 + 0.08f, (f.groundHeight + top) / 2, zu - 0.04f}, {0.16f, top - f.groundHeight, 0.08f}, Shade(f.wall, 0.85f));
  b.Box({f.x1 - 0.08f, (f.groundHeight + top) / 2, zu - 0.04f}, {0.16f, top - f.groundHeight, 0.08f}, Shade(f.wall, 0.85f));
  Roofline(f, top, zu);
}

// Makes a working pair of doors at x, separate from the static street because the leaves move.
// ShopFront draws only the opening around them, so x should match an entry in the facade's doors.
GameObject* StreetBuilder::Doors(float x, const DoorLook& look) {
  ++doors_;
  GameObject* d = scene_.CreateObject("Doors", root_);
  d->transform.localPosition = {x, 0, kFacadeZ};
  d->layer = kIgnoreRaycastLayer;
  // Whoever walks out of (or into) the shop crosses this box.
  auto* trigger = d->AddComponent<Collider>();
  trigger->isTrigger = true;
  trigger->size = {2.2f, 2.4f, 1.4f};
  // The box reaches from 1.2 in front of the facade to 0.2 behind it, and from the ground to 2.4.
  trigger->center = {0, 1.2f, -0.5f};
  // Two leaves at rest in the opening, each its own mesh so that it can slide:
  // child 0 moves to +x, child 1 to -x.
  for (int leaf = 0; leaf < 2; ++leaf) {
    const float side = leaf == 0 ? 1.0f : -1.0f;
    std::string mesh = prefix_ + "/DoorLeaf" + std::to_string(leaf + 1);
    // All doors under one prefix share these two meshes, so the look passed with the first pair is
    // the one they all show.
    if (!Ctx().meshes.Has(mesh)) {
      MeshBuilder m;
      // Both leaves are modelled around the middle of the opening: one covers 0 to kLeafWidth, the
      // other the same to the left, so they meet at 0 with their objects unmoved.
      const float cx = side * kLeafWidth / 2, w = kLeafWidth, h = kDoorHeight;
      m.Box({cx, h / 2, kLeafZ}, {w, h, 0.05f}, look.frame);
      m.Quad({cx - w / 2 + 0.08f, 0.12f, kLeafZ - 0.027f}, {cx + w / 2 - 0.08f, 0.12f, kLeafZ - 0.027f},
             {cx + w / 2 - 0.08f, h - 0.08f, kLeafZ - 0.027f}, {cx - w / 2 + 0.08f, h - 0.08f, kLeafZ - 0.027f}, look.glass);
      C shine = Mix(look.glass, C(1, 1, 1, 1), 0.3f);
      m.Quad({cx - w / 2 + 0.12f, 0.5f, kLeafZ - 0.03f}, {cx - w / 2 + 0.26f, 0.5f, kLeafZ - 0.03f},
             {cx + w / 2 - 0.12f, 1.5f, kLeafZ - 0.03f}, {cx + w / 2 - 0.12f, 1.3f, kLeafZ - 0.03f}, shine);
      m.Box({side * 0.12f, 1.05f, kLeafZ - 0.06f}, {0.04f, 0.5f, 0.04f}, Shade(look.frame, 0.6f));  // the handle
      Ctx().meshes.Register(mesh, m.mesh());
    }
    GameObject* g = scene_.CreateObject(leaf == 0 ? "Door1" : "Door2", d);
    auto* r = g->AddComponent<MeshRenderer>();
    r->mesh = mesh;
    r->castShadow = false;
  }
  // The sliding: the Doors component takes these two children as its leaves.
  d->AddComponent<busker::Doors>();
  return d;
}

void StreetBuilder::Sun(const SunLook& k) {
  GameObject* sun = scene_.CreateObject("Sun", root_);
  // Angles come in degrees. Elevation 90 shines straight down; elevation 30 with azimuth 0 gives
  // the direction (0, -0.5, 0.87), down and towards the facades.
  const float el = k.elevation * kPi / 180, az = k.azimuth * kPi / 180;
  // Shining down and into the street, from the camera's side.
  glm::vec3 dir(std::sin(az) * std::cos(el), -std::sin(el), std::cos(az) * std::cos(el));
  sun->transform.localRotation = LookRotation(dir);
  auto* l = sun->AddComponent<Light>();
  l->color = k.color;
  l->intensity = k.intensity;
  l->ambient = k.ambient;
  l->fogColor = k.fog;
  l->fogStart = k.fogStart;
  l->fogEnd = k.fogEnd;
  l->shadowStrength = k.shadow;
  l->shadowHeight = 0.005f;
}

// Turns one builder into an object under the root, or into nothing if it is empty. If the mesh's
// name is already registered, that mesh is shown and the geometry just gathered is not used.
void StreetBuilder::Part(const std::string& name, MeshBuilder& b, bool shadows, bool unlit, float alpha) {
  if (b.empty()) return;
  const std::string mesh = prefix_ + "/" + name;
  if (!Ctx().meshes.Has(mesh)) Ctx().meshes.Register(mesh, b.mesh());
  GameObject* g = scene_.CreateObject(name, root_);
  auto* r = g->AddComponent<MeshRenderer>();
  r->mesh = mesh;
  r->castShadow = shadows;
  r->unlit = unlit;
  r->color.a = alpha;
  r->isStatic = true;  // the street itself never moves
}

// Call it once, after the last piece is added: geometry added later would not reach the registered
// meshes. Only the furniture casts shadows; sky, glow and pools are unlit, and the pools are
// mostly transparent.
void StreetBuilder::Finish() {
  Part("Sky", sky_, false, true);
  Part("Ground", ground_, false, false);
  Part("Buildings", buildings_, false, false);
  Part("Furniture", furniture_, true, false);
  Part("Glow", glow_, false, true);
  Part("Pools", pools_, false, true, 0.17f);
}

}  // namespace busker
