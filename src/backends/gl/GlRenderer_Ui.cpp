/*
 * Draws the 2D interface in screen pixels, with y growing upwards: the canvases go in sort order,
 * and each is walked depth first, so an object's picture and text lie beneath its children's.
 * Shapes collect in the shared batch, which must be flushed before GL state they depend on, such
 * as the scissor, changes. A stack of clip rectangles follows the walk down and up again, each
 * push matched by a pop.
 */
#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "backends/gl/GlRenderer.h"
#include "platform/Button.h"
#include "platform/Canvas.h"
#include "platform/Context.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Label.h"
#include "platform/RectMask2D.h"
#include "platform/SpriteLibrary.h"

namespace busker {

namespace {
constexpr float kTwoPi = 6.28318530718f;
}

void GlRenderer::DrawUi(Context& ctx, glm::vec2 screen) {
  auto canvases = ctx.scene->FindComponents<Canvas>();
  if (canvases.empty()) return;
  // Stable, so canvases with an equal sortOrder keep the order in which they were found and don't
  // swap from frame to frame.
  std::stable_sort(canvases.begin(), canvases.end(),
                   [](Canvas* a, Canvas* b) { return a->sortOrder < b->sortOrder; });
  // Without the depth test, drawing order alone decides what lies on top.
  glDisable(GL_DEPTH_TEST);
  glEnable(GL_BLEND);
  // Alpha has its own factors so that the target keeps its coverage: half-clear over opaque gives
  // 0.5 + 1 × 0.5 = 1, where GL_SRC_ALPHA would leave 0.75.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  batch_.Begin(flat_.id(), flat_.Uniform("uMvp"), glm::ortho(0.0f, screen.x, 0.0f, screen.y, -1.0f, 1.0f));
  glUniform1i(flat_.Uniform("uTex"), 0);
  for (Canvas* c : canvases) {
    float k = c->ScaleFactor(screen);
    for (GameObject* child : c->gameObject()->children())
      DrawUiNode(ctx, *c, child, screen, k, glm::vec2(1));
  }
  batch_.Flush();
}

void GlRenderer::DrawUiNode(Context& ctx, const Canvas& canvas, GameObject* go, glm::vec2 screen,
                            float k, glm::vec2 scale) {
  // Returning here skips the whole subtree, so an inactive parent hides its children too.
  if (!go->activeSelf()) return;
  // A canvas inside a canvas draws in its own turn of the sort order.
  if (go->GetComponent<Canvas>()) return;
  // `scale` is passed by value: it gathers the scales along the path from the canvas down and
  // leaves siblings untouched.
  if (go->rect()) scale *= glm::vec2(go->transform.localScale);
  UiRect r = canvas.ScreenRect(go, screen);
  if (auto* img = go->GetComponent<Image>(); img && img->enabled())
    DrawImage(ctx, go, *img, r, k * std::min(std::abs(scale.x), std::abs(scale.y)));
  if (auto* label = go->GetComponent<Label>(); label && label->enabled()) DrawLabel(*label, r, k, scale);
  auto* mask = go->GetComponent<RectMask2D>();
  // The mask clips the children only; the object's own picture and label are already in the batch,
  // which PushClip flushes under the outer scissor.
  bool clip = mask && mask->enabled() && !go->children().empty();
  if (clip) PushClip(r);
  for (GameObject* child : go->children()) DrawUiNode(ctx, canvas, child, screen, k, scale);
  if (clip) PopClip();
}

void GlRenderer::PushClip(const UiRect& r) {
  batch_.Flush();
  UiRect c = r;
  if (!clips_.empty()) {
    c.min = glm::max(c.min, clips_.back().min);
    // Kept from falling below min, so rectangles that don't meet give an empty clip: an outer 0 to
    // 100 and an inner 150 to 200 end as 150 to 150.
    c.max = glm::max(c.min, glm::min(c.max, clips_.back().max));
  }
  clips_.push_back(c);
  glEnable(GL_SCISSOR_TEST);
  // Rounded outwards, so partly covered pixels are kept: 10.4 to 20.2 becomes 10 to 21, 11 pixels
  // wide. GL rejects a negative width or height, hence the clamp to 0.
  glm::ivec2 lo(glm::floor(c.min)), hi(glm::ceil(c.max));
  glScissor(lo.x, lo.y, std::max(0, hi.x - lo.x), std::max(0, hi.y - lo.y));
}

void GlRenderer::PopClip() {
  // What was batched inside the clip must be drawn before the scissor widens.
  batch_.Flush();
  clips_.pop_back();
  if (clips_.empty()) {
    glDisable(GL_SCISSOR_TEST);
    return;
  }
  // Each entry was already cut by those beneath it, so the top one alone restores the outer clip.
  const UiRect& c = clips_.back();
  glm::ivec2 lo(glm::floor(c.min)), hi(glm::ceil(c.max));
  glScissor(lo.x, lo.y, std::max(0, hi.x - lo.x), std::max(0, hi.y - lo.y));
}

void GlRenderer::DrawImage(Context& ctx, GameObject* go, const Image& img, const UiRect& r, float unit) {
  glm::vec4 c = img.color;
  auto* button = go->GetComponent<Button>();
  // A bare hit area round a small icon: the icon shows the button's look.
  if (GameObject* up = go->parent(); !button && up && !up->GetComponent<Image>()) button = up->GetComponent<Button>();
  if (button) c = ButtonLook(c, button->pressedLook, button->interactable);
  // Leaving before Picture means an invisible image causes no upload.
  if (c.a <= 0) return;
  GLuint tex = Picture(ctx, img.sprite);
  glm::vec2 size = r.size();
  // `at` divides by the size. Negative sizes pass and are drawn as a plain quad or a radial fill.
  if (size.x == 0 || size.y == 0) return;
  float fill = img.filled ? std::clamp(img.fillAmount, 0.0f, 1.0f) : 1.0f;
  if (fill <= 0) return;
  ++stats_.images;
  // Pictures are stored top row first: v = 0 is the top edge.
  auto at = [&](glm::vec2 p) {
    glm::vec2 uv((p.x - r.min.x) / size.x, 1 - (p.y - r.min.y) / size.y);
    return GlBatch::Vertex{glm::vec3(p, 0), uv, c};
  };
  if (fill < 1 && img.fillRadial) {
    // Clockwise from twelve o'clock, cut exactly at the rectangle's corners.
    glm::vec2 centre = r.center(), half = size * 0.5f;
    // The angle from twelve o'clock to the top right corner, 45° for a square; the other three
    // corners mirror it.
    float corner = std::atan2(half.x, half.y);
    float end = fill * kTwoPi;
    std::vector<float> angles{0};
    // Corners before the end angle become extra fan points: a square filled to 0.25 ends at 90°
    // and gets 0°, 45° and 90°, so two triangles.
    for (float a : {corner, kTwoPi / 2 - corner, kTwoPi / 2 + corner, kTwoPi - corner})
      if (a < end) angles.push_back(a);
    angles.push_back(end);
    // Follows the direction from the centre to whichever side it meets first; the huge value
    // stands in for a side the ray runs parallel to, avoiding a division by zero.
    auto edge = [&](float a) {
      glm::vec2 d(std::sin(a), std::cos(a));
      float tx = std::abs(d.x) > 1e-6f ? half.x / std::abs(d.x) : 1e30f;
      float ty = std::abs(d.y) > 1e-6f ? half.y / std::abs(d.y) : 1e30f;
      return centre + d * std::min(tx, ty);
    };
    for (std::size_t i = 0; i + 1 < angles.size(); ++i)
      batch_.Triangle(tex, at(centre), at(edge(angles[i])), at(edge(angles[i + 1])));
    return;
  }
  glm::vec2 lo = r.min, hi = r.max;
  const float cut = lo.x + size.x * fill;  // a bar fills from the left
  const SpriteLibrary::Picture* pic = img.sprite.empty() ? nullptr : ctx.sprites.Peek(img.sprite);
  if (!pic || !pic->border.any() || size.x < 0 || size.y < 0) {
    // `at` takes u from the position, so a half-filled bar shows the left half of the picture, not
    // a squeezed whole.
    hi.x = cut;
    batch_.Quad(tex, at(lo), at({hi.x, lo.y}), at(hi), at({lo.x, hi.y}));
    return;
  }
  // Nine slices: the edges keep their size in reference units, the middle
  // stretches; a rectangle too small for its edges shrinks them evenly.
  const SpriteLibrary::Border& b = pic->border;
  // Screen pixels per picture pixel. With unit 2, pixelsPerUnit 1 and borders of 10 left and
  // right, each edge is 20 wide; a rectangle 30 wide lowers s to 1.5 and each edge to 15.
  float s = unit / b.pixelsPerUnit;
  if (b.left + b.right > 0) s = std::min(s, size.x / static_cast<float>(b.left + b.right));
  if (b.bottom + b.top > 0) s = std::min(s, size.y / static_cast<float>(b.bottom + b.top));
  const float w = static_cast<float>(pic->width), h = static_cast<float>(pic->height);
  const float xs[4] = {lo.x, lo.x + b.left * s, hi.x - b.right * s, hi.x};
  const float us[4] = {0, b.left / w, 1 - b.right / w, 1};
  const float ys[4] = {lo.y, lo.y + b.bottom * s, hi.y - b.top * s, hi.y};
  // Falls from 1 to 0 while ys rises, because v = 0 is the picture's top row.
  const float vs[4] = {1, 1 - b.bottom / h, b.top / h, 0};
  for (int i = 0; i < 3; ++i) {
    float x0 = xs[i], x1 = xs[i + 1], u0 = us[i], u1 = us[i + 1];
    if (x0 >= cut || x1 <= x0) continue;
    if (x1 > cut) {
      // Shortens u in proportion to the column: 20 to 80 with u 0.2 to 0.8, cut at 50, ends at u
      // 0.5.
      u1 = u0 + (u1 - u0) * (cut - x0) / (x1 - x0);
      x1 = cut;
    }
    for (int j = 0; j < 3; ++j) {
      float y0 = ys[j], y1 = ys[j + 1];
      if (y1 <= y0) continue;
      batch_.Quad(tex, {{x0, y0, 0}, {u0, vs[j]}, c}, {{x1, y0, 0}, {u1, vs[j]}, c},
                  {{x1, y1, 0}, {u1, vs[j + 1]}, c}, {{x0, y1, 0}, {u0, vs[j + 1]}, c});
    }
  }
}

namespace {
TextCache::Align TextAlign(const Label& label) {
  return label.align == Label::Align::Left    ? TextCache::Align::Left
         : label.align == Label::Align::Right ? TextCache::Align::Right
                                              : TextCache::Align::Center;
}
}  // namespace

int GlRenderer::FittedSize(const Label& label, int px, int wrap, int boxHeight) {
  auto key = std::make_tuple(label.text, px, label.bold, wrap, boxHeight, textScale_);
  if (auto it = fitted_.find(key); it != fitted_.end()) return it->second;
  // Counters and timers make new texts all the time; the sizes are cheap to find again.
  if (fitted_.size() > 4096) fitted_.clear();
  int size = static_cast<int>(std::lround(px * textScale_));
  // Shrinks by about 8% a step: px 20 at text scale 1.5 tries 30, 27, 24 and 22, then settles for
  // 20 without measuring, so such a label may still overflow.
  while (size > px) {
    const GlTexture* t = text_.Get(label.text, size, label.bold, TextAlign(label), wrap);
    // The same pixel of slack as in DrawLabel, so a size accepted here isn't reported as
    // overflowing.
    if (!t || (t->width() <= wrap + 1 && t->height() <= boxHeight + 1)) break;
    size = std::max(px, std::min(size - 1, static_cast<int>(size * 0.92f)));
  }
  fitted_[key] = size;
  return size;
}

void GlRenderer::DrawLabel(const Label& label, const UiRect& r, float k, glm::vec2 scale) {
  if (label.text.empty() || label.color.a <= 0) return;
  // The box is divided by the scale below, so a scale near zero must stop here.
  if (std::abs(scale.x) < 1e-4f || std::abs(scale.y) < 1e-4f) return;
  // Rendered at the canvas scale; the objects' own scale (a panel popping
  // open) stretches the finished text instead of rendering it anew each frame.
  int px = static_cast<int>(std::lround(label.fontSize * k));
  // Wraps in unscaled pixels: a box 300 wide at scale 0.5 wraps at 600, and the finished text is
  // drawn at half size.
  int wrap = static_cast<int>(std::lround(r.size().x / std::abs(scale.x)));
  int boxHeight = static_cast<int>(std::lround(r.size().y / std::abs(scale.y)));
  if (textScale_ > 1) px = FittedSize(label, px, wrap, boxHeight);
  const GlTexture* t = text_.Get(label.text, px, label.bold, TextAlign(label), wrap);
  if (!t) return;
  ++stats_.labels;
  // A pixel of slack: rounding the rectangle to whole pixels is no overflow.
  if (t->width() > wrap + 1 || t->height() > boxHeight + 1)
    stats_.overflowingLabels.push_back(label.gameObject() ? label.gameObject()->name : "");
  const auto align = TextAlign(label);
  float w = t->width() * std::abs(scale.x), h = t->height() * std::abs(scale.y);
  float x = align == TextCache::Align::Left    ? r.min.x
            : align == TextCache::Align::Right ? r.max.x - w
                                               : r.center().x - w / 2;
  float y = r.center().y - h / 2;
  if (scale == glm::vec2(1)) {
    // Whole pixels keep unscaled text crisp.
    x = std::round(x);
    y = std::round(y);
  }
  glm::vec4 c = label.color;
  batch_.Quad(t->id(), {{x, y, 0}, {0, 1}, c}, {{x + w, y, 0}, {1, 1}, c}, {{x + w, y + h, 0}, {1, 0}, c},
              {{x, y + h, 0}, {0, 0}, c});
}

}  // namespace busker
