/*
 * Draws simulation runs as a static chart made of plain boxes and labels under one canvas. Build
 * first scans the runs for the longest time and the highest level and wallet, since both plots and
 * each curve must share those scales. It then lays down the axes, and for each run its two curves,
 * its street lines and its legend entry. Builder creates the objects; the rest only works out
 * pixel positions.
 */
#include "sim/SimChart.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/Economy.h"
#include "platform/Canvas.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Label.h"
#include "platform/Scene.h"

namespace busker {

namespace {

constexpr glm::vec4 kBackground{0.11f, 0.11f, 0.15f, 1};
constexpr glm::vec4 kPlotBackground{0.16f, 0.16f, 0.21f, 1};
constexpr glm::vec4 kGrid{0.3f, 0.3f, 0.37f, 1};
constexpr glm::vec4 kText{0.85f, 0.85f, 0.9f, 1};
constexpr float kLine = 3;  // a curve's thickness in pixels

// Places everything in pixels from the bottom left corner, since the anchors sit at (0, 0) of the
// canvas. Scene and canvas are borrowed and must outlive the builder.
struct Builder {
  Scene& s;
  GameObject* canvas;

  void Box(glm::vec2 lo, glm::vec2 hi, glm::vec4 colour) {
    GameObject* g = s.CreateObject("Box", canvas);
    RectTransform& r = g->MakeRect();
    r.anchorMin = r.anchorMax = r.pivot = glm::vec2(0);
    r.anchoredPosition = lo;
    // At least one pixel each way, so a flat or reversed range still gives a box.
    r.sizeDelta = glm::max(hi - lo, glm::vec2(1));
    auto* img = g->AddComponent<Image>();
    img->color = colour;
    img->raycastTarget = false;
  }

  void Text(const std::string& text, glm::vec2 at, float size, Label::Align align, glm::vec4 colour = kText,
            float width = 400) {
    GameObject* g = s.CreateObject("Text", canvas);
    RectTransform& r = g->MakeRect();
    r.anchorMin = r.anchorMax = glm::vec2(0);
    // The pivot follows the alignment, so `at` is the text's left end, middle or right end, and
    // its centre in height.
    r.pivot = {align == Label::Align::Left ? 0.0f : align == Label::Align::Right ? 1.0f : 0.5f, 0.5f};
    r.anchoredPosition = at;
    r.sizeDelta = {width, size * 1.6f};
    auto* l = g->AddComponent<Label>();
    l->text = text;
    l->fontSize = size;
    l->align = align;
    l->color = colour;
  }
};

// Shortens a number for the axis: 9999 stays "9999", 12345 becomes "12k" and 2500000 becomes
// "2.5m".
std::string Short(double v) {
  char buf[32];
  if (v >= 1e9)
    std::snprintf(buf, sizeof buf, "%.1fb", v / 1e9);
  else if (v >= 1e6)
    std::snprintf(buf, sizeof buf, "%.1fm", v / 1e6);
  else if (v >= 1e4)
    std::snprintf(buf, sizeof buf, "%.0fk", v / 1e3);
  else
    std::snprintf(buf, sizeof buf, "%.0f", v);
  return buf;
}

// One curve through the area: a column of line per pixel, from the last
// value's height to this one's, so steps and slopes both stay joined.
template <class Value>
void Curve(Builder& b, const SimChart::Area& a, const SimRun& run, double hours, double top, Value value,
           glm::vec4 colour) {
  // Guards the division by top below and the lookup of the last row.
  if (run.minutes.empty() || hours <= 0 || top <= 0) return;
  const glm::vec2 size = a.max - a.min;
  // Negative means no column drawn yet; real heights are above zero because both plot areas start
  // above the bottom edge.
  float last = -1;
  const int columns = static_cast<int>(size.x);
  const double lastHour = run.minutes.back().minute / 60.0;
  for (int x = 0; x < columns; ++x) {
    // Dividing by columns - 1 puts the last column exactly at the full time: over 2 hours and 1070
    // columns, x = 0 is hour 0 and x = 1069 is hour 2.
    const double h = hours * x / (columns - 1);
    // A run shorter than the longest one ends its curve here instead of holding its last value;
    // the small margin absorbs rounding.
    if (h > lastHour + 1e-9) break;
    // The row at that time (the minutes count from 1).
    const auto row = std::min<std::size_t>(run.minutes.size() - 1,
                                           static_cast<std::size_t>(std::max(0.0, h * 60 - 1)));
    const float y = a.min.y + static_cast<float>(std::clamp(value(run.minutes[row]) / top, 0.0, 1.0)) * size.y;
    const float lo = last < 0 ? y : std::min(last, y), hi = last < 0 ? y : std::max(last, y);
    // Two pixels wide at a step of one, so neighbouring columns overlap and leave no gaps.
    b.Box({a.min.x + x, lo - kLine / 2}, {a.min.x + x + 2, hi + kLine / 2}, colour);
    last = y;
  }
}

void Axes(Builder& b, const SimChart::Area& a, double hours, double top, const std::string& name, bool level) {
  b.Box(a.min, a.max, kPlotBackground);
  for (int i = 0; i <= 4; ++i) {
    const float y = a.min.y + (a.max.y - a.min.y) * i / 4.0f;
    b.Box({a.min.x, y - 0.5f}, {a.max.x, y + 0.5f}, kGrid);
    const double v = top * i / 4.0;
    b.Text(level ? std::to_string(static_cast<int>(std::lround(v))) : Short(v), {a.min.x - 8, y}, 16,
           Label::Align::Right);
  }
  // Up to an hour is cut in quarters, up to twelve into about one step an hour, and longer runs
  // into twelve: 5.5 hours gives 6 steps, 24 hours gives 12 steps of 2 hours. It is never zero, so
  // the divisions below hold even without data.
  const int steps = hours <= 1 ? 4 : hours <= 12 ? static_cast<int>(std::ceil(hours)) : 12;
  for (int i = 0; i <= steps; ++i) {
    const float x = a.min.x + (a.max.x - a.min.x) * i / static_cast<float>(steps);
    b.Box({x - 0.5f, a.min.y}, {x + 0.5f, a.max.y}, kGrid);
    char buf[16];
    std::snprintf(buf, sizeof buf, hours * i / steps < 10 && hours < 12 ? "%.2g h" : "%.0f h", hours * i / steps);
    b.Text(buf, {x, a.min.y - 16}, 15, Label::Align::Center);
  }
  b.Text(name, {a.min.x, a.max.y + 18}, 20, Label::Align::Left);
}

}  // namespace

glm::vec4 SimChart::Colour(std::size_t i) {
  static constexpr glm::vec4 colours[] = {
      {1.0f, 0.78f, 0.2f, 1}, {0.3f, 0.8f, 1.0f, 1}, {1.0f, 0.42f, 0.62f, 1}, {0.5f, 0.95f, 0.4f, 1}};
  return colours[i % 4];
}

void SimChart::Build(Scene& scene, const std::vector<SimRun>& runs, const std::string& title) {
  GameObject* root = scene.CreateObject("SimChart");
  auto* canvas = root->AddComponent<Canvas>();
  canvas->referenceSize = kSize;
  Builder b{scene, root};
  b.Box({0, 0}, kSize, kBackground);
  b.Text(title, {kSize.x / 2, kSize.y - 26}, 24, Label::Align::Center, kText, kSize.x - 40);

  // The tops start at 1 so that empty runs or empty wallets still give a positive scale and a
  // defined logarithm.
  double hours = 0, topLevel = 1, topCoins = 1;
  for (const SimRun& r : runs) {
    if (r.minutes.empty()) continue;
    hours = std::max(hours, r.minutes.back().minute / 60.0);
    for (const SimMinute& m : r.minutes) {
      topLevel = std::max<double>(topLevel, m.level);
      topCoins = std::max<double>(topCoins, m.coins);
    }
  }
  // Round tops, so the grid's numbers read easily.
  topLevel = std::ceil(topLevel / 4) * 4;
  // The power of ten at or below the top; the next line rounds up to half of it. For 3400 the unit
  // is 1000, and 6.8 halves round up to 7, giving 3500.
  const double unit = std::pow(10, std::floor(std::log10(topCoins)));
  topCoins = std::ceil(topCoins / unit * 2) * unit / 2;
  Axes(b, kLevelArea, hours, topLevel, "level", true);
  Axes(b, kCoinsArea, hours, topCoins, "coins in the wallet", false);

  for (std::size_t i = 0; i < runs.size(); ++i) {
    const SimRun& r = runs[i];
    const glm::vec4 c = Colour(i);
    Curve(b, kLevelArea, r, hours, topLevel, [](const SimMinute& m) { return double(m.level); }, c);
    Curve(b, kCoinsArea, r, hours, topCoins, [](const SimMinute& m) { return double(m.coins); }, c);
    // Far enough left that a run's first street number is never taken as crowded.
    float lastX = -100, drop = 0;
    for (int street = 2; street <= 6; ++street) {
      const double at = r.UnlockHours(street);
      // A negative time has no place on the axis, so that street gets no line.
      if (at < 0 || hours <= 0) continue;
      const float x = kLevelArea.min.x + static_cast<float>(at / hours) * (kLevelArea.max.x - kLevelArea.min.x);
      glm::vec4 faint = c;
      faint.a = 0.55f;
      // One box from the bottom of the wallet plot to the top of the level plot, so the opening
      // can be read against both curves.
      b.Box({x - 1, kCoinsArea.min.y}, {x + 1, kLevelArea.max.y}, faint);
      // Streets that open close together get their numbers one under the other.
      drop = x - lastX < 14 ? drop + 18 : 0;
      lastX = x;
      // Each further run starts 20 pixels lower, which keeps the numbers of runs that open a
      // street at the same time apart.
      b.Text(std::to_string(street), {x + 4, kLevelArea.max.y - 14 - 20 * static_cast<float>(i) - drop}, 16,
             Label::Align::Left, c);
    }
    // The legend, at the top right.
    const glm::vec2 at{kSize.x - 40 - 150 * static_cast<float>(runs.size() - i), kSize.y - 60};
    b.Box(at - glm::vec2(0, 6), at + glm::vec2(26, 6), c);
    b.Text(r.strategy + " " + std::to_string(r.seed), at + glm::vec2(32, 0), 17, Label::Align::Left);
  }
  b.Text("a numbered line: that street opens", {kCoinsArea.max.x, 22}, 15, Label::Align::Right);
}

}  // namespace busker
