#include <string>

#include "content/ShopContent.h"
#include "content/UiBuild.h"
#include "content/UiTheme.h"
#include "core/ComfortMenu.h"
#include "core/GameController.h"

// The comfort settings: a button under the music and vibration switches of
// the settings menu, and the panel it opens, one row a setting. The rows are
// stacked from the top by one rule, so another row is one more entry.

namespace busker {

using namespace ui;

void BuildComfortDialog(Scene& s, GameController& gc, GameObject* canvas) {
  GameObject* menu = gc.SettingsAnimator ? gc.SettingsAnimator->gameObject() : nullptr;
  if (!menu) return;
  auto* comfort = menu->AddComponent<ComfortMenu>();

  // Under the music and vibration switches, a finger-sized hit area as theirs.
  GameObject* button = IconButton(s, "Comfort", menu, kTop, {0, -204}, {50, 50}, "comfort");
  Press<ComfortMenu>(button, comfort, [](ComfortMenu& c) { c.OpenClose(); });

  GameObject* dialog = Rect(s, "ComfortPanel", canvas, kCentre, {0, 0}, {540, 960});
  ui::Picture(dialog, "dim", UiTheme::kDim);
  GameObject* panel = Rect(s, "Panel", dialog, kCentre, {0, 0}, {440, 560});
  ui::Picture(panel, "panel", UiTheme::kPanel);
  Text(s, "Title", panel, kTop, {0, -50}, {380, 50}, 32, "Comfort")->bold = true;

  struct Row {
    const char* name;
    void (ComfortMenu::*press)();
    Weak<Label> ComfortMenu::*label;
  };
  const Row rows[] = {
      {"LowPower", &ComfortMenu::LowPower, &ComfortMenu::LowPowerText},
      {"ReduceMotion", &ComfortMenu::ReduceMotion, &ComfortMenu::ReduceMotionText},
      {"TextSize", &ComfortMenu::TextSize, &ComfortMenu::TextSizeText},
      {"MuteUnfocused", &ComfortMenu::MuteUnfocused, &ComfortMenu::MuteUnfocusedText},
  };
  float y = -120;
  for (const Row& row : rows) {
    GameObject* b = Rect(s, row.name, panel, kTop, {0, y}, {380, 72});
    ui::Picture(b, "button_locked");
    Press<ComfortMenu>(b, comfort, [f = row.press](ComfortMenu& c) { (c.*f)(); });
    comfort->*row.label = Text(s, "Text", b, kCentre, {0, 0}, {350, 64}, 24);
    y -= 86;
  }
  GameObject* close = Rect(s, "ComfortClose", panel, kBottom, {0, 54}, {200, kTouch});
  ui::Picture(close, "button_buy");
  Press<ComfortMenu>(close, comfort, [](ComfortMenu& c) { c.OpenClose(); });
  Text(s, "Text", close, kCentre, {0, 0}, {190, 64}, 24, "Close");

  dialog->SetActive(false);
  comfort->Panel = dialog;
}

}  // namespace busker
