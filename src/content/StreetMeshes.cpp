/*
 * Adds street props to a caller's MeshBuilder as stacks of simple solids: boxes, tapering
 * cylinders, lumps and a few loose triangles. Most props push a frame at their place, build in
 * local coordinates with y up from the ground, and pop the frame again; Bunting works directly in
 * the coordinates it is given, and Railing uses a frame for its rails alone. Where a glow builder
 * is passed, its frames are pushed and popped in step with the main one. Nothing is stored between
 * calls, so variety comes from the seeds, sizes and colours passed in.
 */
#include "content/StreetMeshes.h"

#include <algorithm>
#include <cmath>

#include "content/MeshBuilder.h"
#include "platform/MathUtil.h"

namespace busker {

namespace {
constexpr float kPi = 3.14159265358979f;
using C = glm::vec4;

// Scales the colour and leaves alpha alone. A factor above 1 brightens and nothing is clamped
// here: a channel of 0.95 at 1.1 becomes 1.045.
C Shade(C c, float k) { return {glm::vec3(c) * k, c.a}; }
glm::quat Yaw(float degrees) { return EulerDegrees(0, degrees, 0); }
}  // namespace

void StreetMeshes::Lamp(MeshBuilder& b, MeshBuilder* glow, glm::vec3 at, LampStyle style, C pole, C glass) {
  // Without a glow builder the glass joins the pole's mesh. Pass null for that, not b itself: the
  // same builder twice would get the offset pushed twice.
  MeshBuilder& lit = glow ? *glow : b;
  b.Push(at);
  if (glow) glow->Push(at);
  switch (style) {
    case LampStyle::Lantern: {
      // A cast-iron post with a four-sided lantern.
      b.Cylinder({0, 0, 0}, 0.16f, 0.35f, 8, pole, 0.11f);
      // The parts stack by their heights: foot 0 to 0.35, post to 3.35, plate 3.37 to 3.43, glass
      // 3.43 to 3.88, then the cap. Changing one height means moving everything above it.
      b.Cylinder({0, 0.35f, 0}, 0.07f, 3.0f, 8, pole, 0.05f);
      b.Box({0, 3.4f, 0}, {0.28f, 0.06f, 0.28f}, pole);
      lit.Push({0, 3.43f, 0});
      lit.Cylinder({0, 0, 0}, 0.13f, 0.45f, 4, glass, 0.18f);
      lit.Pop();
      b.Cylinder({0, 3.88f, 0}, 0.22f, 0.2f, 4, pole, 0.02f);
      break;
    }
    case LampStyle::Globe: {
      b.Cylinder({0, 0, 0}, 0.14f, 0.3f, 10, pole, 0.09f);
      b.Cylinder({0, 0.3f, 0}, 0.06f, 3.2f, 8, pole);
      // The two arms overlap in the middle and reach x = 0.75 and -0.75, so the globes centred at
      // 0.72 swallow their ends.
      b.Box({0.35f, 3.5f, 0}, {0.8f, 0.05f, 0.05f}, pole);
      b.Box({-0.35f, 3.5f, 0}, {0.8f, 0.05f, 0.05f}, pole);
      lit.Lump({0.72f, 3.42f, 0}, glm::vec3(0.2f), glass, 3, 0.0f);
      lit.Lump({-0.72f, 3.42f, 0}, glm::vec3(0.2f), glass, 4, 0.0f);
      lit.Lump({0, 3.75f, 0}, glm::vec3(0.2f), glass, 5, 0.0f);
      break;
    }
    case LampStyle::Modern: {
      // A slim mast leaning its head out over the pavement (towards -z).
      b.Box({0, 2.2f, 0}, {0.12f, 4.4f, 0.12f}, pole);
      b.Box({0, 4.45f, -0.55f}, {0.14f, 0.1f, 1.25f}, pole);
      // The head's underside is at 4.45 - 0.05 = 4.40, exactly where the glass box (4.36 to 4.40)
      // ends, so the light hangs just below it.
      lit.Box({0, 4.38f, -0.85f}, {0.1f, 0.04f, 0.55f}, glass);
      break;
    }
  }
  if (glow) glow->Pop();
  b.Pop();
}

void StreetMeshes::Bench(MeshBuilder& b, glm::vec3 at, float yaw, C wood, C iron) {
  b.Push(at, Yaw(yaw));
  for (float x : {-0.7f, 0.7f}) {
    b.Box({x, 0.22f, 0}, {0.07f, 0.44f, 0.5f}, iron);
    b.Box({x, 0.62f, 0.2f}, {0.07f, 0.4f, 0.07f}, iron);
  }
  // Seat slats lie 0.15 apart and are 0.12 deep, which leaves gaps of 0.03. Each is 4 % darker
  // than the one before, so they read as separate boards.
  for (int i = 0; i < 3; ++i) b.Box({0, 0.46f, -0.16f + 0.15f * i}, {1.7f, 0.05f, 0.12f}, Shade(wood, 1 - 0.04f * i));
  for (int i = 0; i < 2; ++i) b.Box({0, 0.62f + 0.16f * i, 0.24f}, {1.7f, 0.11f, 0.04f}, wood);
  b.Pop();
}

void StreetMeshes::Tree(MeshBuilder& b, glm::vec3 at, float size, C trunk, C leaves, std::uint32_t seed) {
  // The seed also sets the heading, so neighbouring seeds turn the tree by just one degree; 400
  // gives 40 degrees. Scaling is about the foot, so any size still stands on the ground.
  b.Push(at, Yaw(static_cast<float>(seed % 360)), glm::vec3(size));
  b.Box({0, 0.03f, 0}, {0.9f, 0.06f, 0.9f}, Shade(trunk, 0.6f));  // the grate round its foot
  b.Cylinder({0, 0, 0}, 0.14f, 2.4f, 6, trunk, 0.09f);
  b.Box({0.22f, 2.1f, 0}, {0.45f, 0.07f, 0.07f}, trunk);
  b.Lump({0, 3.0f, 0}, {1.05f, 0.95f, 1.05f}, leaves, seed);
  b.Lump({0.55f, 2.55f, 0.2f}, {0.65f, 0.55f, 0.65f}, Shade(leaves, 0.92f), seed + 1);
  b.Lump({-0.45f, 2.65f, -0.25f}, {0.6f, 0.55f, 0.6f}, Shade(leaves, 1.06f), seed + 2);
  b.Pop();
}

void StreetMeshes::Cypress(MeshBuilder& b, glm::vec3 at, float size, C trunk, C leaves) {
  b.Push(at, glm::quat(1, 0, 0, 0), glm::vec3(size));
  b.Cylinder({0, 0, 0}, 0.08f, 0.5f, 6, trunk);
  // The crown starts at 0.4, below the trunk's top at 0.5, to hide the joint. Its three sections
  // share their radii where they meet (0.38 at 1.7, 0.2 at 3.0), which keeps the outline free of
  // steps.
  b.Cylinder({0, 0.4f, 0}, 0.45f, 1.3f, 7, leaves, 0.38f);
  b.Cylinder({0, 1.7f, 0}, 0.38f, 1.3f, 7, Shade(leaves, 1.05f), 0.2f);
  b.Cylinder({0, 3.0f, 0}, 0.2f, 0.7f, 7, Shade(leaves, 1.1f), 0.0f);
  b.Pop();
}

void StreetMeshes::Palm(MeshBuilder& b, glm::vec3 at, float size, C trunk, C leaves, std::uint32_t seed) {
  // Multiplying by 47 spreads neighbouring seeds round the circle: seed 10 gives 470 % 360 = 110
  // degrees, seed 11 gives 157.
  b.Push(at, Yaw(static_cast<float>(seed * 47 % 360)), glm::vec3(size));
  // A trunk of stacked rings that leans a little, wider at the foot.
  glm::vec3 p(0);
  const int rings = 7;
  // Each ring is 0.64 tall but the next starts 0.62 higher, so they overlap by 0.02 and show no
  // gap. A ring narrows from 0.2 to 0.17 and the next begins at about 0.19, which makes the
  // notches of the bark. After seven rings p is 4.34 up and 0.44 to the side, and the crown is
  // built from there.
  for (int i = 0; i < rings; ++i) {
    float t = static_cast<float>(i) / rings;
    glm::vec3 q = p + glm::vec3(0.05f + 0.03f * t, 0.62f, 0);
    b.Cylinder(p, 0.2f - 0.08f * t, 0.64f, 6, Shade(trunk, i % 2 ? 0.9f : 1.0f), 0.17f - 0.08f * t);
    p = q;
  }
  b.Lump(p + glm::vec3(0, 0.05f, 0), glm::vec3(0.22f), Shade(trunk, 0.8f), seed);
  // Fronds: long drooping blades round the top.
  for (int i = 0; i < 7; ++i) {
    // Seven fronds stand about 51 degrees apart; seed % 3 turns the whole crown by 0, 0.3 or 0.6
    // of that step.
    float a = 2 * kPi * (static_cast<float>(i) + 0.3f * static_cast<float>(seed % 3)) / 7;
    glm::vec3 dir(std::cos(a), 0, std::sin(a)), side(-dir.z, 0, dir.x);
    glm::vec3 mid = p + dir * 0.9f + glm::vec3(0, 0.35f, 0);
    glm::vec3 tip = p + dir * 1.8f + glm::vec3(0, -0.35f, 0);
    C c = Shade(leaves, i % 2 ? 0.9f : 1.05f);
    // A blade climbs 0.35 to its middle and then drops to 0.35 below the trunk's top at the tip.
    // The raised centre point gives it a fold. The quad and both triangles list their corners the
    // same way round; keep that order, or part of the blade faces the other way.
    b.Quad(p, mid - side * 0.3f, mid + glm::vec3(0, 0.06f, 0), mid + side * 0.3f, c);
    b.Triangle(mid - side * 0.3f, tip, mid + glm::vec3(0, 0.06f, 0), c);
    b.Triangle(mid + glm::vec3(0, 0.06f, 0), tip, mid + side * 0.3f, Shade(c, 0.9f));
  }
  b.Pop();
}

void StreetMeshes::Planter(MeshBuilder& b, glm::vec3 at, glm::vec2 size, C box, C plant, std::uint32_t seed) {
  b.Push(at);
  b.Box({0, 0.3f, 0}, {size.x, 0.6f, size.y}, box, Shade(box, 0.8f));
  b.Box({0, 0.61f, 0}, {size.x + 0.08f, 0.06f, size.y + 0.08f}, Shade(box, 1.1f));
  // One plant per 0.55 of length, at least one, centred in equal shares. A box 2.0 long gets 3, at
  // -0.67, 0 and 0.67; their radius of 0.4 is more than half the spacing, so they grow into a
  // hedge.
  int n = std::max(1, static_cast<int>(size.x / 0.55f));
  for (int i = 0; i < n; ++i) {
    float x = -size.x / 2 + size.x * (static_cast<float>(i) + 0.5f) / static_cast<float>(n);
    b.Lump({x, 0.85f, 0}, {size.x / n * 0.6f, 0.35f, size.y * 0.45f}, Shade(plant, 0.9f + 0.1f * (i % 2)),
           seed + static_cast<std::uint32_t>(i));
  }
  b.Pop();
}

void StreetMeshes::FlowerPot(MeshBuilder& b, glm::vec3 at, C pot, C leaves, C bloom, std::uint32_t seed) {
  b.Push(at);
  b.Cylinder({0, 0, 0}, 0.18f, 0.4f, 7, pot, 0.24f);
  b.Lump({0, 0.55f, 0}, {0.28f, 0.22f, 0.28f}, leaves, seed);
  for (int i = 0; i < 4; ++i) {
    // The seed is added as radians, so each step of it turns the four blooms by about 57 degrees.
    // Their own seeds start at seed + 9, apart from the one the leaves use.
    float a = 2 * kPi * static_cast<float>(i) / 4 + static_cast<float>(seed);
    b.Lump({0.15f * std::cos(a), 0.7f, 0.15f * std::sin(a)}, glm::vec3(0.07f), bloom, seed + 9 + i, 0.1f, 0);
  }
  b.Pop();
}

void StreetMeshes::Bin(MeshBuilder& b, glm::vec3 at, C color) {
  b.Push(at);
  b.Cylinder({0, 0.0f, 0}, 0.24f, 0.8f, 8, color, 0.26f);
  b.Cylinder({0, 0.8f, 0}, 0.28f, 0.06f, 8, Shade(color, 0.8f));
  b.Cylinder({0, 0.86f, 0}, 0.2f, 0.08f, 8, Shade(color, 0.7f), 0.12f);
  b.Pop();
}

void StreetMeshes::Bollard(MeshBuilder& b, glm::vec3 at, C color) {
  b.Push(at);
  b.Cylinder({0, 0, 0}, 0.1f, 0.75f, 8, color, 0.09f);
  b.Cylinder({0, 0.75f, 0}, 0.09f, 0.1f, 8, Shade(color, 1.2f), 0.02f);
  // The box is 0.21 wide and the post about 0.19 thick at this height, so it shows as a band round
  // it.
  b.Box({0, 0.55f, 0}, {0.21f, 0.06f, 0.21f}, Shade(color, 0.6f));
  b.Pop();
}

void StreetMeshes::Hydrant(MeshBuilder& b, glm::vec3 at, C color) {
  b.Push(at);
  b.Cylinder({0, 0, 0}, 0.15f, 0.1f, 8, Shade(color, 0.8f));
  b.Cylinder({0, 0.1f, 0}, 0.11f, 0.5f, 8, color);
  b.Cylinder({0, 0.6f, 0}, 0.13f, 0.12f, 8, color, 0.03f);
  // One box runs right through the barrel of radius 0.11 and sticks out 0.09 on both sides as the
  // two outlets.
  b.Box({0, 0.4f, 0}, {0.4f, 0.08f, 0.08f}, Shade(color, 0.9f));
  b.Pop();
}

void StreetMeshes::AdColumn(MeshBuilder& b, glm::vec3 at, C body, const std::vector<C>& posters) {
  b.Push(at);
  b.Cylinder({0, 0, 0}, 0.5f, 0.3f, 12, Shade(body, 0.8f), 0.45f);
  b.Cylinder({0, 0.3f, 0}, 0.42f, 2.3f, 12, body);
  // Posters: panels standing just off the drum.
  for (std::size_t i = 0; i < posters.size(); ++i) {
    // Posters share the full turn evenly: three stand at 0, 120 and 240 degrees. An empty list
    // never enters the loop, so the division by its size is not reached. At six the edges of
    // neighbouring panels already meet; more would cut into each other.
    float a = 2 * kPi * static_cast<float>(i) / static_cast<float>(posters.size());
    b.Push({0, 0, 0}, EulerDegrees(0, a * 180 / kPi, 0));
    b.Box({0, 1.45f, -0.43f}, {0.5f, 0.75f, 0.02f}, posters[i]);
    b.Box({0, 1.25f, -0.445f}, {0.3f, 0.08f, 0.01f}, Shade(posters[i], 0.5f));
    b.Pop();
  }
  b.Cylinder({0, 2.6f, 0}, 0.5f, 0.12f, 12, Shade(body, 0.75f));
  b.Cylinder({0, 2.72f, 0}, 0.46f, 0.35f, 12, Shade(body, 0.85f), 0.05f);
  b.Pop();
}

void StreetMeshes::ClockPost(MeshBuilder& b, glm::vec3 plate, float yaw, C post, C plateColor) {
  // Local +z is where the clock looks; plate, bracket and post stand behind it.
  b.Push({plate.x, 0, plate.z}, Yaw(yaw));
  // Here plate.y is the height of the plate's centre and the ground is taken as y = 0, unlike the
  // props whose y is the ground. The post ends 0.5 above the plate: for a plate at 2.5 it stops at
  // 3.0, where the tip is set.
  const float h = plate.y;
  b.Cylinder({0, 0, -0.2f}, 0.12f, 0.3f, 8, post, 0.08f);
  b.Cylinder({0, 0.3f, -0.2f}, 0.06f, h + 0.5f - 0.3f, 8, post, 0.045f);
  b.Cylinder({0, h + 0.5f, -0.2f}, 0.08f, 0.12f, 8, post, 0.0f);
  b.Box({0, h, -0.12f}, {0.06f, 0.06f, 0.14f}, post);
  b.Box({0, h, -0.06f}, {0.46f, 0.46f, 0.04f}, plateColor);
  b.Pop();
}

void StreetMeshes::Stall(MeshBuilder& b, glm::vec3 at, float width, C wood, C roofA, C roofB,
                         const std::vector<C>& goods) {
  b.Push(at);
  const float d = 0.9f;
  // The front posts (negative z) are 2.2 tall and the back ones 2.5, so that both end just under
  // the sloping roof, which is at about 2.27 and 2.51 there.
  for (float x : {-width / 2 + 0.05f, width / 2 - 0.05f})
    for (float z : {-d / 2 + 0.05f, d / 2 - 0.05f}) b.Box({x, z < 0 ? 1.1f : 1.25f, z}, {0.06f, z < 0 ? 2.2f : 2.5f, 0.06f}, wood);
  b.Box({0, 0.45f, 0}, {width, 0.9f, d}, Shade(wood, 0.85f), wood);
  // Crates of goods on the table, each heaped with its fruit.
  int n = std::max(1, static_cast<int>(width / 0.5f));
  for (int i = 0; i < n; ++i) {
    float x = -width / 2 + width * (static_cast<float>(i) + 0.5f) / static_cast<float>(n);
    b.Box({x, 1.0f, -0.12f}, {width / n * 0.9f, 0.2f, 0.5f}, Shade(wood, 1.1f));
    // Colours repeat when there are more crates than goods. The empty check comes first because
    // the modulo would otherwise divide by zero.
    C g = goods.empty() ? C(0.8f, 0.3f, 0.2f, 1) : goods[static_cast<std::size_t>(i) % goods.size()];
    b.Lump({x, 1.12f, -0.12f}, {width / n * 0.4f, 0.1f, 0.22f}, g, 77 + static_cast<std::uint32_t>(i), 0.3f);
  }
  // A striped roof sloping towards the front.
  const int stripes = 6;
  for (int i = 0; i < stripes; ++i) {
    // The roof overhangs the table by 0.1 at both ends. A stripe's right edge uses the same
    // formula as the next one's left edge, so no cracks open between them.
    float x0 = -width / 2 - 0.1f + (width + 0.2f) * static_cast<float>(i) / stripes;
    float x1 = -width / 2 - 0.1f + (width + 0.2f) * static_cast<float>(i + 1) / stripes;
    C c = i % 2 ? roofB : roofA;
    b.Quad({x0, 2.2f, -d / 2 - 0.2f}, {x1, 2.2f, -d / 2 - 0.2f}, {x1, 2.55f, d / 2 + 0.1f}, {x0, 2.55f, d / 2 + 0.1f}, c);
    // The strip of cloth hanging from the front edge, from 2.2 down to 2.0, in a darker shade of
    // its stripe.
    b.Quad({x0, 2.2f, -d / 2 - 0.2f}, {x1, 2.2f, -d / 2 - 0.2f}, {x1, 2.0f, -d / 2 - 0.22f}, {x0, 2.0f, -d / 2 - 0.22f},
           Shade(c, 0.9f));
  }
  b.Pop();
}

void StreetMeshes::Bunting(MeshBuilder& b, glm::vec3 from, glm::vec3 to, float sag, const std::vector<C>& flags) {
  const float length = glm::length(to - from);
  const int n = std::max(2, static_cast<int>(length / 0.45f));
  // A parabola through both ends: 4t(1 - t) is 0 at t = 0 and 1, 0.75 at a quarter and 1 in the
  // middle, so sag is the drop at the lowest point.
  auto at = [&](float t) { return glm::mix(from, to, t) - glm::vec3(0, sag * 4 * t * (1 - t), 0); };
  // The two ends must differ, since a zero vector has no direction.
  glm::vec3 dir = glm::normalize(to - from);
  for (int i = 0; i < n; ++i) {
    // A flag covers the middle 70 % of its share of the string, leaving gaps between neighbours.
    float t0 = (static_cast<float>(i) + 0.15f) / n, t1 = (static_cast<float>(i) + 0.85f) / n;
    glm::vec3 a = at(t0), c = at(t1);
    glm::vec3 tip = (a + c) * 0.5f - glm::vec3(0, 0.32f, 0);
    C col = flags.empty() ? C(1, 0.3f, 0.3f, 1) : flags[static_cast<std::size_t>(i) % flags.size()];
    b.Triangle(a, c, tip, col);
    // The cord is one level box per share, set at the middle height of its span. The boxes are not
    // turned, so their sizes suit strings running along x or z.
    b.Box((at(static_cast<float>(i) / n) + at(static_cast<float>(i + 1) / n)) * 0.5f,
          {std::abs(dir.x) * length / n + 0.02f, 0.02f, std::abs(dir.z) * length / n + 0.02f}, C(0.9f, 0.9f, 0.85f, 1));
  }
}

void StreetMeshes::Railing(MeshBuilder& b, glm::vec3 from, glm::vec3 to, C color) {
  const float length = glm::length(to - from);
  // Posts stand at most about 1.2 apart for longer runs: 6.5 gives 6 posts with gaps of 1.3. The
  // minimum of two also keeps posts - 1 from being zero below. The ends must not coincide, as the
  // next line divides by the length.
  const int posts = std::max(2, static_cast<int>(length / 1.2f) + 1);
  glm::vec3 dir = (to - from) / length;
  // The heading that turns local +z onto the run, so the rails can be boxes along z; a run along
  // +x gives 90 degrees. Height is left out, so the rails are level and meet the posts when both
  // ends are equally high.
  float yaw = std::atan2(dir.x, dir.z) * 180 / kPi;
  for (int i = 0; i < posts; ++i) {
    glm::vec3 p = glm::mix(from, to, static_cast<float>(i) / (posts - 1));
    b.Box(p + glm::vec3(0, 0.5f, 0), {0.07f, 1.0f, 0.07f}, color);
  }
  glm::vec3 mid = (from + to) * 0.5f;
  b.Push(mid, Yaw(yaw));
  b.Box({0, 1.0f, 0}, {0.09f, 0.07f, length}, color);
  b.Box({0, 0.55f, 0}, {0.04f, 0.04f, length}, color);
  b.Pop();
}

void StreetMeshes::Fountain(MeshBuilder& b, MeshBuilder* glow, glm::vec3 at, C stone, C water) {
  MeshBuilder& w = glow ? *glow : b;
  b.Push(at);
  if (glow) glow->Push(at);
  b.Cylinder({0, 0, 0}, 1.5f, 0.5f, 12, stone);
  b.Cylinder({0, 0.5f, 0}, 1.6f, 0.1f, 12, Shade(stone, 1.1f));
  w.Cylinder({0, 0.45f, 0}, 1.35f, 0.06f, 12, water);
  b.Cylinder({0, 0.5f, 0}, 0.22f, 1.1f, 8, stone, 0.16f);
  b.Cylinder({0, 1.6f, 0}, 0.7f, 0.15f, 10, Shade(stone, 1.05f), 0.5f);
  // The jet starts at 1.72, inside the upper bowl that ends at 1.75, so no gap shows under it.
  w.Cylinder({0, 1.72f, 0}, 0.14f, 0.5f, 6, water, 0.03f);
  if (glow) glow->Pop();
  b.Pop();
}

void StreetMeshes::Bicycle(MeshBuilder& b, glm::vec3 at, float yaw, C frame) {
  b.Push(at, Yaw(yaw));
  const C tyre(0.12f, 0.12f, 0.12f, 1);
  for (float z : {-0.5f, 0.5f}) {
    // Cylinders stand upright, so a wheel is tipped 90 degrees to put its axle along x. The hub's
    // height equals the radius, 0.35, which rests the tyre on the ground; starting at -0.03
    // centres its width of 0.06.
    b.Push({0, 0.35f, z}, EulerDegrees(0, 0, 90));
    b.Cylinder({0, -0.03f, 0}, 0.35f, 0.06f, 12, tyre);
    b.Pop();
  }
  b.Push({0, 0.55f, -0.05f}, EulerDegrees(35, 0, 0));
  b.Box({0, 0, 0}, {0.05f, 0.05f, 0.75f}, frame);
  b.Pop();
  b.Box({0, 0.6f, 0.25f}, {0.05f, 0.55f, 0.05f}, frame);
  b.Box({0, 0.9f, 0.27f}, {0.12f, 0.05f, 0.22f}, tyre);
  b.Box({0, 0.7f, -0.45f}, {0.05f, 0.7f, 0.05f}, frame);
  b.Box({0, 1.05f, -0.45f}, {0.5f, 0.04f, 0.04f}, tyre);
  b.Pop();
}

void StreetMeshes::ParkedCar(MeshBuilder& b, MeshBuilder* glow, glm::vec3 at, float yaw, C body, C glass) {
  MeshBuilder& lights = glow ? *glow : b;
  b.Push(at, Yaw(yaw));
  if (glow) glow->Push(at, Yaw(yaw));
  const C tyre(0.1f, 0.1f, 0.11f, 1);
  b.Box({0, 0.55f, 0}, {1.7f, 0.6f, 3.9f}, body);
  b.Box({0, 1.1f, 0.15f}, {1.5f, 0.5f, 2.1f}, Shade(body, 1.05f));
  // Windows are two glass boxes pushed through the cabin. This one is 0.02 wider but shorter and
  // shows on the sides; the next is 0.02 longer but narrower and shows at front and back. The
  // cabin colour left at the corners forms the pillars.
  b.Box({0, 1.1f, 0.15f}, {1.52f, 0.38f, 1.9f}, glass);
  b.Box({0, 1.1f, 0.15f}, {1.3f, 0.39f, 2.12f}, glass);
  for (float x : {-0.8f, 0.8f})
    for (float z : {-1.25f, 1.25f}) {
      b.Push({x, 0.33f, z}, EulerDegrees(0, 0, 90));
      b.Cylinder({0, -0.12f, 0}, 0.33f, 0.24f, 10, tyre);
      b.Pop();
    }
  // Headlamps sit at -z, the car's nose at yaw 0, and stand 0.03 out of the body. Only they go to
  // the glow builder; the red tail lamps stay in the lit mesh.
  lights.Box({0.6f, 0.62f, -1.96f}, {0.3f, 0.14f, 0.04f}, C(1, 0.95f, 0.75f, 1));
  lights.Box({-0.6f, 0.62f, -1.96f}, {0.3f, 0.14f, 0.04f}, C(1, 0.95f, 0.75f, 1));
  b.Box({0.6f, 0.62f, 1.96f}, {0.3f, 0.12f, 0.04f}, C(0.8f, 0.1f, 0.1f, 1));
  b.Box({-0.6f, 0.62f, 1.96f}, {0.3f, 0.12f, 0.04f}, C(0.8f, 0.1f, 0.1f, 1));
  if (glow) glow->Pop();
  b.Pop();
}

}  // namespace busker
