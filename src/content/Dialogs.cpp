#include <string>

#include "content/ShopContent.h"
#include "content/UiBuild.h"
#include "core/GameController.h"
#include "events/TutorialHint.h"

// The reward dialog, the settings and rate-us buttons and the tutorial's
// screen pointers.

namespace busker {

using namespace ui;

namespace {

// The reward dialog is the dim backdrop; `RewardPanel` inside it holds
// 0 the amount, 1 the title, and 6 the tripling button.
void BuildRewardDialog(Scene& s, GameController& gc, GameObject* canvas) {
  GameObject* dialog = Rect(s, "RewardDialog", canvas, kCentre, {0, 0}, {540, 960});
  Picture(dialog, "dim", {0, 0, 0, 0.55f});
  GameObject* panel = Rect(s, "RewardPanel", dialog, kCentre, {0, 0}, {420, 340});
  Picture(panel, "panel", {0.3f, 0.22f, 0.35f, 1});
  panel->AddComponent<Animator>()->controller = PanelAnimations();
  Text(s, "Amount", panel, kCentre, {20, 20}, {240, 60}, 44);
  Text(s, "Title", panel, kTop, {0, -40}, {360, 40}, 30);
  Picture(Rect(s, "CoinIcon", panel, kCentre, {-110, 20}, {50, 50}), "Icon/Coin");
  GameObject* plain = Rect(s, "CloseReward", panel, kBottom, {-95, 56}, {160, kTouch});
  Picture(plain, "button_buy");
  Press<GameController>(plain, &gc, [](GameController& c) { c.CloseReward(); });
  Text(s, "Text", plain, kCentre, {0, 0}, {160, kTouch}, 22, "Collect");
  Picture(Rect(s, "Glow", panel, kCentre, {0, 20}, {300, 120}), "glow", {1, 1, 1, 0.15f})->raycastTarget =
      false;
  Rect(s, "Spacer", panel, kCentre, {0, 0}, {0, 0});
  GameObject* triple = Rect(s, "Getx3", panel, kBottom, {95, 56}, {160, kTouch});
  Picture(triple, "button_watch");
  Press<GameController>(triple, &gc, [](GameController& c) { c.Getx3(); });
  Picture(Rect(s, "Icon", triple, kCentre, {-34, 0}, {34, 34}), "Icon/Play")->raycastTarget = false;
  Text(s, "Text", triple, kCentre, {18, 0}, {80, kTouch}, 22, "x3")->bold = true;
  dialog->SetActive(false);
  gc.RewardPanel = panel;
}

// The settings menu slides out from its gear; the switches are the music and
// vibration icons the overlay made, whose crossed-out marks show "off".
void BuildSettings(Scene& s, GameController& gc, GameObject* canvas) {
  auto slide = std::make_shared<AnimatorController>();
  auto at = [](float from, float to) {
    return [from, to](GameObject& g, float t, float len) {
      float k = len > 0 ? Clamp01(t / len) : 1;
      g.MakeRect().anchoredPosition.x = from + (to - from) * k;
    };
  };
  (*slide)["SettingsOpen"] = AnimatorState{0.25f, false, at(60, -40)};
  (*slide)["SettingsClose"] = AnimatorState{0.25f, false, at(-40, 60)};

  GameObject* menu = gc.SettingsAnimator ? gc.SettingsAnimator->gameObject() : nullptr;
  if (!menu) {
    menu = Rect(s, "SettingsAnimator", canvas, {1, 1}, {60, -120}, {60, 200});
    gc.SettingsAnimator = menu->AddComponent<Animator>();
  }
  menu->name = "SettingsAnimator";  // named after its field, as scripts find it
  menu->MakeRect().anchoredPosition.x = 60;  // starts slid in, off the edge
  gc.SettingsAnimator->controller = slide;

  GameObject* gear = IconButton(s, "Settings", canvas, {1, 1}, {-40, -120}, {56, 56}, "gear");
  Press<GameController>(gear, &gc, [](GameController& c) { c.Settings(); });

  // Each switch is the parent of its crossed-out mark, named after what it calls.
  if (GameObject* m = gc.MusicNo ? gc.MusicNo->parent() : nullptr) {
    m->name = "Music";
    Press<GameController>(m, &gc, [](GameController& c) { c.Music(); });
    if (auto* img = gc.MusicNo->GetComponent<Image>()) img->raycastTarget = false;
  }
  if (GameObject* v = gc.VibroNo ? gc.VibroNo->parent() : nullptr) {
    v->name = "Vibro";
    Press<GameController>(v, &gc, [](GameController& c) { c.Vibro(); });
    if (auto* img = gc.VibroNo->GetComponent<Image>()) img->raycastTarget = false;
  }
}

void BuildRateUs(Scene& s, GameController& gc, GameObject* canvas) {
  GameObject* panel = gc.RateUsPanel.get();
  if (!panel) {
    panel = Rect(s, "RateUsPanel", canvas, kCentre, {0, 0}, {420, 300});
    Picture(panel, "panel");
    panel->SetActive(false);
    gc.RateUsPanel = panel;
  }
  // Above the performer, so the cup stays in reach while the prompt is up.
  panel->MakeRect().anchoredPosition = {0, 150};
  Text(s, "Title", panel, kTop, {0, -50}, {380, 40}, 28, "Enjoying the street?");
  Text(s, "Text", panel, kCentre, {0, 10}, {380, 60}, 20, "Rate us in the store!");
  GameObject* yes = Rect(s, "RateUpYes", panel, kBottom, {90, 56}, {150, kTouch});
  Picture(yes, "button_buy");
  Press<GameController>(yes, &gc, [](GameController& c) { c.RateUpYes(); });
  Text(s, "Text", yes, kCentre, {0, 0}, {150, kTouch}, 22, "Yes");
  GameObject* no = Rect(s, "RateUpNo", panel, kBottom, {-90, 56}, {150, kTouch});
  Picture(no, "button_locked");
  Press<GameController>(no, &gc, [](GameController& c) { c.RateUpNo(); });
  Text(s, "Text", no, kCentre, {0, 0}, {150, kTouch}, 22, "No");
}

// The pointers sit over everything and never catch a press meant for what
// they point at.
void BuildPointers(Scene& s, GameController& gc, GameObject* canvas) {
  // The energy button is a 130-unit disc centred at (90, 250) from the
  // bottom left: the fingertip rests on its upper right rim and the words
  // run on beside the hand.
  GameObject* finger4 = Rect(s, "Finger4", canvas, {0, 0}, {128, 288}, {56, 56});
  finger4->MakeRect().pivot = {0.5f, 0.0f};
  Picture(finger4, "Icon/Finger")->raycastTarget = false;
  finger4->SetActive(false);
  gc.Finger4 = finger4;
  Label* text = Text(s, "EnergyTutorialText", canvas, {0, 0}, {305, 318}, {280, 40}, 20,
                     "Tap to give him energy!");
  text->gameObject()->SetActive(false);
  gc.EnergyTutorialText = text->gameObject();

  // What each guided step asks for, in words, under the top bar and the gear.
  GameObject* hint = Rect(s, "TutorialHint", canvas, kTop, TutorialHint::kUnderTopBar, {0, 0});
  auto* th = hint->AddComponent<TutorialHint>();
  GameObject* box = Rect(s, "Box", hint, kCentre, {0, 0}, {400, 46});
  Picture(box, "pill", {0.12f, 0.1f, 0.2f, 0.78f})->raycastTarget = false;  // as the top bar's pills
  Label* line = Text(s, "Text", box, kCentre, {0, 0}, {380, 40}, 21);
  line->bold = true;
  th->gc = &gc;
  th->box = box;
  th->text = line;
  box->SetActive(false);

  if (GameObject* f2 = gc.Finger2.get()) {
    if (auto* img = f2->GetComponent<Image>()) img->raycastTarget = false;
    // Moved last so that it is drawn over the panels it points into.
    GameObject* parent = f2->parent();
    f2->SetParent(nullptr);
    f2->SetParent(parent ? parent : canvas);
  }
}

}  // namespace

void BuildDialogs(Scene& s, GameController& gc, GameObject* canvas) {
  BuildEventDialogs(s, gc, canvas);
  BuildRewardDialog(s, gc, canvas);
  BuildRateUs(s, gc, canvas);
  BuildStatistics(s, gc, canvas);
  BuildPointers(s, gc, canvas);
  BuildComfortDialog(s, gc, canvas);
}

void BuildShopContent(Scene& s, GameController& gc) {
  GameObject* canvas = gc.BotPanel ? gc.BotPanel->parent() : s.Find("Canvas", true);
  BuildUpgradeProps(s, gc);
  // The gear goes before the shop's panels, so an open panel covers it.
  BuildSettings(s, gc, canvas);
  BuildShopPanels(s, gc, canvas);
  BuildDialogs(s, gc, canvas);
}

}  // namespace busker
