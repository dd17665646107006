/*
 * Paints pictures pixel by pixel from small cloth, skin and metal formulas and hands them to a
 * sprite library as painters that can run later. A look is built by calling one paint function per
 * body slot over a grid of square regions, while a cup is a single shaded surface. The speckle
 * comes from a hash of pixel and seed, so a picture is the same each time it is painted. The grid
 * constants tie painting to the texture coordinates handed out for a slot.
 */
#include "content/CharacterTextures.h"

#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/SpriteLibrary.h"

namespace busker {

namespace {
// Look and SlotRegion both derive the grid from these, so they must agree: eight cells of 128 by
// 128 pixels, filled row by row from the top left.
constexpr int kW = 256, kH = 512, kCols = 2, kRows = 4;
using Paint = std::function<glm::vec3(float u, float v, int x, int y)>;

glm::vec3 C(int r, int g, int b) { return glm::vec3(r, g, b) / 255.0f; }

// Hashes in unsigned arithmetic, where overflow simply wraps, and keeps 16 bits, giving 0 to 1
// inclusive.
float Noise(int x, int y, std::uint32_t seed) {
  std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u + seed * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return static_cast<float>((h ^ (h >> 16)) & 0xffff) / 65535.0f;
}

// Knitted wool: ribs across, and a speckle.
glm::vec3 Knit(glm::vec3 base, int x, int y, std::uint32_t seed) {
  float rib = (y / 3) % 2 == 0 ? 1.0f : 0.9f;
  return base * rib * (0.92f + 0.16f * Noise(x, y, seed));
}

// The size is a half extent: at u 0.72 with 0.07 the patch spans 0.65 to 0.79. Inside it d is
// negative, and its outer 0.02 carries the dashed stitches.
glm::vec3 Patch(glm::vec3 under, float u, float v, glm::vec2 at, glm::vec2 size, glm::vec3 cloth, int x, int y) {
  glm::vec2 d = glm::abs(glm::vec2(u, v) - at) - size;
  if (d.x > 0 || d.y > 0) return under;
  bool stitch = (d.x > -0.02f || d.y > -0.02f) && ((x + y) / 2) % 2 == 0;
  return stitch ? C(230, 220, 190) : cloth * (0.9f + 0.12f * Noise(x, y, 9));
}

// Six repeats per region, about 21 pixels each. Where two bands cross it is dark a, under one band
// a blend, elsewhere b; the thin line lies in the b half.
glm::vec3 Plaid(float u, float v, glm::vec3 a, glm::vec3 b, glm::vec3 line, int x, int y) {
  float su = std::fmod(u * 6, 1.0f), sv = std::fmod(v * 6, 1.0f);
  bool bu = su < 0.5f, bv = sv < 0.5f;
  glm::vec3 c = bu && bv ? a * 0.75f : (bu || bv ? glm::mix(a, b, 0.5f) : b);
  if (std::fabs(su - 0.75f) < 0.03f || std::fabs(sv - 0.75f) < 0.03f) c = line;
  return c * (0.95f + 0.08f * Noise(x, y, 3));
}

// Stepping on x + y makes the twill diagonal: two bright pixels in every six.
glm::vec3 Denim(glm::vec3 base, int x, int y) {
  float twill = ((x + y) / 2) % 3 == 0 ? 1.12f : 0.95f;
  return base * twill * (0.9f + 0.18f * Noise(x, y, 5));
}

glm::vec3 Skin(int x, int y) { return C(236, 188, 150) * (0.97f + 0.05f * Noise(x, y, 11)); }

// The five regions of a look, painted region by region.
std::vector<std::uint8_t> Look(const Paint (&slots)[CharacterTextures::kSlots]) {
  std::vector<std::uint8_t> px(static_cast<std::size_t>(kW) * kH * 4, 255);
  const int rw = kW / kCols, rh = kH / kRows;
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      int slot = (y / rh) * kCols + x / rw;
      glm::vec3 c(0.5f);
      if (slot < CharacterTextures::kSlots) {
        // Both run from 0 to just under 1 within the region, v downwards. The painters also get x
        // and y of the whole picture, for patterns measured in pixels.
        float u = static_cast<float>(x % rw) / rw, v = static_cast<float>(y % rh) / rh;
        c = slots[slot](u, v, x, y);
      }
      std::uint8_t* p = &px[(static_cast<std::size_t>(y) * kW + x) * 4];
      // The clamp matters: a scarf channel of 240 with speckle 1.08 comes to 259, which would wrap
      // to 3 in a byte. Alpha keeps its initial 255.
      for (int k = 0; k < 3; ++k) p[k] = static_cast<std::uint8_t>(std::lround(glm::clamp(c[k], 0.0f, 1.0f) * 255));
    }
  return px;
}

std::vector<std::uint8_t> Metal(glm::vec3 top, glm::vec3 bottom, glm::vec3 shine) {
  // Must equal the width and height the cups are registered with.
  const int n = 64;
  std::vector<std::uint8_t> px(n * n * 4, 255);
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      float v = static_cast<float>(y) / (n - 1), u = static_cast<float>(x) / (n - 1);
      // Dividing y by 8 holds each noise value for eight rows, which gives short vertical brush
      // marks.
      glm::vec3 c = glm::mix(top, bottom, v) * (0.96f + 0.06f * Noise(x, y / 8, 21));
      // A soft highlight centred at u 0.3; at u 0.41 it has dropped to about 0.37 of its peak.
      float streak = std::exp(-std::pow((u - 0.3f) * 9, 2.0f));
      c = glm::mix(c, shine, 0.55f * streak);
      std::uint8_t* p = &px[(static_cast<std::size_t>(y) * n + x) * 4];
      for (int k = 0; k < 3; ++k) p[k] = static_cast<std::uint8_t>(std::lround(glm::clamp(c[k], 0.0f, 1.0f) * 255));
    }
  return px;
}
}  // namespace

glm::vec4 CharacterTextures::SlotRegion(int slot) {
  const int col = slot % kCols, row = slot / kCols;
  const float inset = 2.0f / kW;
  float u0 = static_cast<float>(col) / kCols, u1 = static_cast<float>(col + 1) / kCols;
  float top = static_cast<float>(row) / kRows, bottom = static_cast<float>(row + 1) / kRows;
  // Rows are painted from the top but v counts from the bottom, hence the flip. Slot 3 (column 1,
  // row 1) gives u 0.5 to 1 and v 0.5 to 0.75 before the inset, which keeps filtering from picking
  // up the neighbouring region.
  return {u0 + inset, 1 - bottom + inset, u1 - inset, 1 - top - inset};
}

void CharacterTextures::Register(SpriteLibrary& sprites) {
  // Painted when first worn: the performer shows one look and one cup at a time.
  auto add = [&](const std::string& name, int w, int h, SpriteLibrary::Painter paint) {
    // A name already held is left as it is, so calling Register again changes nothing.
    if (!sprites.Has(name)) sprites.RegisterPainted(name, w, h, std::move(paint));
  };
  const glm::vec3 olive = C(104, 112, 70), brown = C(110, 80, 56), greyBlue = C(120, 130, 140);
  const glm::vec3 worn = C(70, 62, 58);
  // The colours are captured by value because the painter may run after Register has returned; the
  // inner lambdas may use references, as Look calls them before it returns.
  add("tramp_look_plain", kW, kH, [=] {
    const Paint plain[kSlots] = {
        [&](float, float, int x, int y) { return Knit(olive, x, y, 1); },
        [&](float, float, int x, int y) { return Skin(x, y); },
        [&](float, float v, int x, int y) {
          return Knit(std::fmod(v * 4, 1.0f) < 0.2f ? C(150, 150, 150) : greyBlue, x, y, 2);
        },
        [&](float u, float v, int x, int y) {
          glm::vec3 c = brown * ((x / 3) % 2 == 0 ? 1.0f : 0.86f) * (0.94f + 0.1f * Noise(x, y, 4));
          return Patch(c, u, v, {0.72f, 0.4f}, {0.07f, 0.06f}, C(90, 100, 70), x, y);
        },
        [&](float, float v, int x, int y) { return worn * (1.1f - 0.3f * v) * (0.9f + 0.15f * Noise(x, y, 6)); },
    };
    return Look(plain);
  });
  add("tramp_look_a", kW, kH, [=] {
    const Paint shirt[kSlots] = {
        [&](float u, float v, int x, int y) { return Plaid(u, v, C(190, 40, 44), C(40, 30, 34), C(236, 200, 90), x, y); },
        [&](float, float, int x, int y) { return Skin(x, y); },
        [&](float, float, int x, int y) { return Knit(greyBlue, x, y, 2); },
        [&](float u, float, int x, int y) {
          glm::vec3 c = Denim(C(60, 92, 150), x, y);
          return std::fabs(u - 0.5f) < 0.01f ? C(220, 170, 80) : c;
        },
        [&](float, float v, int x, int y) {
          glm::vec3 c = C(120, 70, 36) * (1.15f - 0.4f * v) * (0.95f + 0.06f * Noise(x, y, 7));
          return v < 0.3f && (x / 6) % 2 == 0 && (y / 6) % 2 == 0 ? C(236, 226, 200) : c;
        },
    };
    return Look(shirt);
  });
  add("tramp_look_b", kW, kH, [=] {
    const Paint jacket[kSlots] = {
        [&](float u, float, int x, int y) {
          // Tweed: a dense speckle of two yarns with a faint check.
          glm::vec3 c = glm::mix(C(44, 58, 96), C(80, 96, 136), Noise(x, y, 12));
          if (std::fmod(u * 8, 1.0f) < 0.05f) c *= 1.25f;
          return c;
        },
        [&](float, float v, int x, int y) { return Knit(std::fmod(v * 3, 1.0f) < 0.25f ? C(130, 60, 40) : C(214, 164, 48), x, y, 3); },
        [&](float, float v, int x, int y) { return Knit(std::fmod(v * 5, 1.0f) < 0.5f ? C(210, 40, 50) : C(240, 236, 226), x, y, 2); },
        [&](float u, float v, int x, int y) {
          glm::vec3 c = brown * ((x / 3) % 2 == 0 ? 1.0f : 0.86f) * (0.94f + 0.1f * Noise(x, y, 4));
          return Patch(c, u, v, {0.72f, 0.4f}, {0.07f, 0.06f}, C(90, 100, 70), x, y);
        },
        [&](float, float v, int x, int y) { return worn * (1.1f - 0.3f * v) * (0.9f + 0.15f * Noise(x, y, 6)); },
    };
    return Look(jacket);
  });
  add("cup_tin", 64, 64, [] { return Metal(C(200, 204, 210), C(120, 124, 132), C(250, 252, 255)); });
  add("cup_gold", 64, 64, [] { return Metal(C(255, 214, 90), C(176, 120, 24), C(255, 246, 200)); });
}

}  // namespace busker
