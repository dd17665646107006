/*
 * Builds the statistics dialog as a tree of UI objects and hands the parts that change to the
 * PlayerStatistics component on the game controller's object. The value labels, the chart's bars
 * and the dialog itself are made once here, and pointers to them are stored in the component.
 * Control comes back the same way: the buttons call the component to open and close. The dialog is
 * left inactive at the end, so nothing of it shows until it is opened.
 */
#include <string>

#include "content/ShopContent.h"
#include "content/UiBuild.h"
#include "content/UiTheme.h"
#include "core/GameController.h"
#include "events/PlayerStatistics.h"

// The statistics panel, opened from the settings menu: the player's counters
// and a bar per minute of the last hour's income.

namespace busker {

using namespace ui;

namespace {

constexpr glm::vec2 kChartSize{380, 120};
constexpr float kBarGap = 1.5f;

// Returns only the value label, the part that changes. With centred rects the caption spans -190
// to 30 and the value 30 to 190, so the two meet without overlapping.
Label* Row(Scene& s, GameObject* panel, const std::string& name, const std::string& caption, float y) {
  Label* l = Text(s, name + "Caption", panel, kTop, {-80, y}, {220, 36}, 21, caption);
  l->align = Label::Align::Left;
  l->color = {0.85f, 0.82f, 0.95f, 1};
  Label* v = Text(s, name, panel, kTop, {110, y}, {160, 36}, 24);
  v->align = Label::Align::Right;
  v->bold = true;
  return v;
}

// Three rising bars on a round button, inside a finger-sized hit area as
// the menu's other switches have.
void StatisticsIcon(Scene& s, GameObject* hit) {
  GameObject* icon = Rect(s, "Icon", hit, kCentre, {0, 0}, {50, 50});
  ui::Picture(icon, "energy_button", UiTheme::kRoundButton)->raycastTarget = false;
  const float heights[] = {14, 22, 30};
  for (int i = 0; i < 3; ++i) {
    // The pivot at the bottom puts all three bars on one baseline, 10 above the button's lower
    // edge.
    GameObject* bar = Rect(s, "Bar", icon, {0.5f, 0}, {-10.0f + 10.0f * i, 10}, {7, heights[i]});
    bar->MakeRect().pivot = {0.5f, 0};
    ui::Picture(bar, "", {1, 0.86f, 0.35f, 1})->raycastTarget = false;
  }
}

}  // namespace

void BuildStatistics(Scene& s, GameController& gc, GameObject* canvas) {
  auto* stats = gc.gameObject()->GetComponent<PlayerStatistics>();
  // Without the component nothing could fill or open the panel, so neither the panel nor its
  // button is made.
  if (!stats) return;
  // The menu's last switch, under music, vibration and comfort.
  if (GameObject* menu = gc.SettingsAnimator ? gc.SettingsAnimator->gameObject() : nullptr) {
    // Only this button depends on the menu; with no SettingsAnimator the dialog below is still
    // built.
    GameObject* icon = Rect(s, "OpenStatistics", menu, kTop, {0, -284}, {kTouch, kTouch});
    StatisticsIcon(s, icon);
    Press<PlayerStatistics>(icon, stats, [](PlayerStatistics& p) { p.OpenStatistics(); });
  }

  GameObject* dialog = Rect(s, "StatisticsDialog", canvas, kCentre, {0, 0}, {540, 960});
  ui::Picture(dialog, "dim", UiTheme::kDim);
  GameObject* panel = Rect(s, "StatisticsPanel", dialog, kCentre, {0, 0}, {460, 580});
  ui::Picture(panel, "panel", UiTheme::kPanel);
  Text(s, "Title", panel, kTop, {0, -44}, {400, 44}, 32, "Statistics")->bold = true;
  stats->PlayTimeText = Row(s, panel, "PlayTime", "Play time", -110);
  stats->CoinsEarnedText = Row(s, panel, "CoinsEarned", "Coins earned", -160);
  stats->CitizensText = Row(s, panel, "CitizensPaid", "Citizens who paid", -210);
  stats->TapsText = Row(s, panel, "Taps", "Taps", -260);

  Label* caption = Text(s, "IncomeCaption", panel, kTop, {0, -315}, {400, 30}, 19, "Income, the last hour of play");
  caption->color = {0.85f, 0.82f, 0.95f, 1};
  GameObject* chart = Rect(s, "IncomeChart", panel, kTop, {0, -405}, kChartSize);
  ui::Picture(chart, "bar_bg", UiTheme::kBarBack)->raycastTarget = false;
  Label* top = Text(s, "IncomeTop", chart, {0, 1}, {70, -12}, {140, 22}, 15);
  top->align = Label::Align::Left;
  top->color = {1, 0.86f, 0.35f, 1};
  stats->IncomeTopText = top;
  const float inner = kChartSize.y - 30;  // room above the bars for the top's label
  // Four units stay free at each side. With 60 minutes a slot is 372 / 60 = 6.2 wide and its bar
  // 4.7.
  const float width = (kChartSize.x - 8) / PlayerStatistics::kMinutes;
  stats->incomeBarHeight = inner;
  // Bars kept from an earlier build would push the new ones to later indices, away from their
  // minutes.
  stats->IncomeBars.clear();
  for (int i = 0; i < PlayerStatistics::kMinutes; ++i) {
    // The height of 1 is a placeholder; the bottom pivot lets a bar grow upwards when its height
    // is set.
    GameObject* bar = Rect(s, "Minute", chart, {0, 0}, {4 + width * (i + 0.5f), 4}, {width - kBarGap, 1});
    bar->MakeRect().pivot = {0.5f, 0};
    ui::Picture(bar, "", {1, 0.78f, 0.2f, 1})->raycastTarget = false;
    bar->SetActive(false);
    // Bars are stored from left to right, so index 0 stands over "an hour ago" and the last over
    // "now".
    stats->IncomeBars.emplace_back(bar);
  }
  Text(s, "Now", chart, {1, 0}, {-24, -12}, {60, 20}, 14, "now")->color = {0.75f, 0.72f, 0.85f, 1};
  Text(s, "HourAgo", chart, {0, 0}, {44, -12}, {120, 20}, 14, "an hour ago")->color = {0.75f, 0.72f, 0.85f, 1};

  GameObject* close = Rect(s, "CloseStatistics", panel, kBottom, {0, 56}, {180, kTouch});
  ui::Picture(close, "button_buy");
  Press<PlayerStatistics>(close, stats, [](PlayerStatistics& p) { p.CloseStatistics(); });
  Text(s, "Text", close, kCentre, {0, 0}, {180, kTouch}, 22, "Close")->bold = true;

  dialog->SetActive(false);
  stats->StatisticsPanel = dialog;
}

}  // namespace busker
