/*
 * Builds the timed events' buttons, countdowns and dialogs and wires them to the event components
 * on the game controller's object. Each builder lays out its rectangles, ties taps to its event
 * through Call, and leaves the objects in the controller's fields. The booster, auto-tap and super
 * citizen builders also extend objects already held in those fields, so these must be filled
 * first; where one is empty, that portion is skipped. Some children are reached by index, so the
 * order in which they are created matters.
 */
#include <array>
#include <string>

#include "content/ShopContent.h"
#include "content/UiBuild.h"
#include "content/UiTheme.h"
#include "core/GameController.h"
#include "events/AutoTap.h"
#include "events/Booster.h"
#include "events/SpecialOffer.h"
#include "events/StreetQuestions.h"
#include "events/SuperCitizenEvent.h"
#include "platform/Context.h"

// The screen objects of the timed events: the booster button and countdown,
// the auto-tap offer, the street question with its reward, the special offer
// button and dialog, and the super citizen's choice. Buttons are named after
// what they call, or after the field that holds them.

namespace busker {

using namespace ui;

namespace {

// Callers have to write T out: a lambda cannot be deduced against std::function<void(T&)>, even
// though the target alone would reveal the type.
template <class T>
Button* Call(GameObject* g, T* target, std::function<void(T&)> f) {
  return Press<T>(g, target, std::move(f));
}

// Comes back active and with no panel in it; each caller fills it and then hides it as a whole.
GameObject* Dialog(Scene& s, const std::string& name, GameObject* canvas) {
  GameObject* d = Rect(s, name, canvas, kCentre, {0, 0}, {540, 960});
  ui::Picture(d, "dim", UiTheme::kDim);
  return d;
}

// Adds no children of its own, so the first object a caller puts in the panel is child 0. The
// indexes described at the dialogs below count on that.
GameObject* Panel(Scene& s, const std::string& name, GameObject* parent, glm::vec2 size) {
  GameObject* p = Rect(s, name, parent, kCentre, {0, 0}, size);
  ui::Picture(p, "panel", UiTheme::kPanel);
  p->AddComponent<Animator>()->controller = PanelAnimations();
  return p;
}

// A wide button with its caption as child 0.
GameObject* Wide(Scene& s, const std::string& name, GameObject* parent, glm::vec2 anchor, glm::vec2 pos,
                 glm::vec2 size, const std::string& sprite, glm::vec4 color, const std::string& caption) {
  GameObject* b = Rect(s, name, parent, anchor, pos, size);
  ui::Picture(b, sprite, color);
  // The caption is inset from the button, 8 units at each side and 2 above and below: a button 160
  // wide leaves it 144.
  Text(s, "Text", b, kCentre, {0, 0}, size - glm::vec2(16, 4), 20, caption)->bold = true;
  return b;
}

// A button that plays an ad: blue, with the play mark before its caption.
GameObject* AdWide(Scene& s, const std::string& name, GameObject* parent, glm::vec2 anchor, glm::vec2 pos,
                   glm::vec2 size, const std::string& caption) {
  GameObject* b = Wide(s, name, parent, anchor, pos, size, "button_watch", {1, 1, 1, 1}, caption);
  // Wide has just made the caption, so it is child 0. It moves right to make room for the mark,
  // which covers 11 to 41 units from the left edge.
  if (GameObject* text = b->GetChild(0)) text->MakeRect().anchoredPosition.x = 14;
  // The mark takes no taps itself, so that a tap on it counts for the button beneath.
  ui::Picture(Rect(s, "Play", b, kLeft, {26, 0}, {30, 30}), "Icon/Play")->raycastTarget = false;
  return b;
}

// The special offer's button breathes while it waits for a tap.
std::shared_ptr<const AnimatorController> PulseAnimations() {
  // Works on a copy: the state set below stays out of the controller that PanelAnimations
  // returned, which may be in use by ordinary panels.
  auto c = std::make_shared<AnimatorController>(*PanelAnimations());
  (*c)["PanelPulse"] = AnimatorState{0.8f, true, [](GameObject& g, float t, float len) {
                                       // A length of zero would divide by zero; it holds the pulse
                                       // at its start instead.
                                       float k = len > 0 ? t / len : 0;
                                       // A triangle wave, up in the first half and down in the
                                       // second: at 0.2 of 0.8 seconds k is 0.25, w is 0.5 and the
                                       // scale 1.06. The peak is 1.12 at half time.
                                       float w = k < 0.5f ? k * 2 : 2 - k * 2;
                                       // The scale is still written with motion reduced, so
                                       // switching the setting on in mid-pulse brings the button
                                       // back to size 1.
                                       if (Ctx().comfort.reduceMotion) w = 0;
                                       g.transform.localScale = glm::vec3(1 + 0.12f * w);
                                     }};
  return c;
}

void BuildBooster(Scene& s, GameController& gc, GameObject* canvas, Booster* booster) {
  // Without the overlay's booster button, only the tap and its caption are skipped and BoosterText
  // is left unset; the countdown below is made regardless.
  if (GameObject* b = gc.BoosterPanel.get()) {
    Call<Booster>(b, booster, [](Booster& x) { x.BoosterButton(); });
    // Over the foot of the rocket, clear of the screen's edge and of the
    // auto-tap button below.
    GameObject* caption = Rect(s, "BoosterText", b, kBottom, {6, 6}, {100, 22});
    ui::Picture(caption, "pill", UiTheme::kTopPill)->raycastTarget = false;
    Label* l = Text(s, "Text", caption, kCentre, {0, 0}, {98, 20}, 13, "add 5 min");
    l->bold = true;
    gc.BoosterText = l;
  }
  GameObject* timer = Rect(s, "TimerPanel", canvas, kLeft, {150, 120}, {104, 40});
  ui::Picture(timer, "pill", UiTheme::kTopPill);
  ui::Picture(Rect(s, "Icon", timer, kLeft, {20, 0}, {28, 28}), "booster")->raycastTarget = false;
  Label* t = Text(s, "TimerText", timer, kCentre, {14, 0}, {70, 36}, 22, "0:00");
  t->bold = true;
  // Hidden until a countdown needs it; the "0:00" is only a placeholder.
  timer->SetActive(false);
  gc.TimerPanel = timer;
  gc.TimerText = t;
}

void BuildAutoTap(Scene& s, GameController& gc, GameObject* canvas, AutoTap* autoTap) {
  if (GameObject* b = gc.AutoTapButtonPanel.get())
    Call<AutoTap>(b, autoTap, [](AutoTap& x) { x.AutoTapButton(); });
  // The countdown sits over the energy button it holds full.
  Label* timer = Text(s, "AutoTapTimerText", canvas, {0, 0}, {90, 335}, {120, 34}, 26, "1:30");
  timer->bold = true;
  timer->color = {0.6f, 1, 0.6f, 1};
  // The label sits directly on the canvas, so it is shown and hidden separately from both the
  // auto-tap button and the dialog.
  timer->gameObject()->SetActive(false);
  gc.AutoTapTimerText = timer;

  GameObject* dialog = Dialog(s, "AutoTapPanel", canvas);
  GameObject* panel = Panel(s, "Panel", dialog, {420, 320});
  Text(s, "Title", panel, kTop, {0, -45}, {380, 40}, 30, "Auto-tap")->bold = true;
  ui::Picture(Rect(s, "Icon", panel, kTop, {0, -115}, {80, 80}), "autotap");
  Text(s, "Text", panel, kCentre, {0, -30}, {380, 50}, 20, "He performs on his own for 90 seconds");
  // The two buttons share a row with a 20-unit gap: centred at 90 and -90 and 160 wide, they begin
  // 10 units either side of the middle.
  GameObject* yes = AdWide(s, "AutoTapYesButton", panel, kBottom, {90, 56}, {160, ui::kTouch}, "Watch ad");
  Call<AutoTap>(yes, autoTap, [](AutoTap& x) { x.AutoTapYesButton(); });
  GameObject* no = Wide(s, "AutoTapNoButton", panel, kBottom, {-90, 56}, {160, ui::kTouch}, "button_locked",
                        {1, 1, 1, 1}, "No, thanks");
  Call<AutoTap>(no, autoTap, [](AutoTap& x) { x.AutoTapNoButton(); });
  dialog->SetActive(false);
  // Here the field holds the whole dialog, dimming picture included, so switching this one object
  // shows or hides everything. The question and offer fields hold the inner panel instead.
  gc.AutoTapPanel = dialog;
}

// The question panel's child 0 is the situation; the answers are moved to
// their rows, from the panel's top, each time a question opens.
void BuildQuestion(Scene& s, GameController& gc, GameObject* canvas, StreetQuestions* q) {
  GameObject* dialog = Dialog(s, "QuestionDialog", canvas);
  GameObject* panel = Panel(s, "QuestionPanel", dialog, {460, 340});
  panel->MakeRect().anchoredPosition = {0, 60};
  // Up to three lines above the first answer's row.
  Text(s, "Situation", panel, kTop, {0, -50}, {430, 76}, 19)->bold = true;
  const char* names[] = {"QuestionButton1", "QuestionButton2", "QuestionButton3"};
  // The rows come from the event's own constant, so the starting layout and the one it applies
  // later cannot drift apart.
  const std::array<float, 3>& rows = StreetQuestions::kRows;
  Weak<GameObject>* fields[] = {&gc.QuestionButton1, &gc.QuestionButton2, &gc.QuestionButton3};
  for (int i = 0; i < 3; ++i) {
    // All three alike: the look must not give the best answer away.
    GameObject* b = Wide(s, names[i], panel, kTop, {0, rows[static_cast<std::size_t>(i)]}, {400, ui::kTouch}, "card", {0.5f, 0.42f, 0.72f, 1}, "");
    // The index is captured by value because the tap comes long after the loop variable is gone.
    // It counts from 0, while the button names count from 1.
    Call<StreetQuestions>(b, q, [i](StreetQuestions& x) { x.QuestionButton(i); });
    *fields[i] = b;
  }
  GameObject* close = ui::IconButton(s, "CloseQuestion", panel, {1, 1}, {-ui::kTouch / 2, -ui::kTouch / 2}, {44, 44},
                                     "close", {ui::kTouch / 2 - 14, ui::kTouch / 2 - 14});
  Call<StreetQuestions>(close, q, [](StreetQuestions& x) { x.CloseQuestion(); });
  dialog->SetActive(false);
  // The field gets the inner panel, but the object switched off is its parent. Activating the
  // panel alone shows nothing; the dialog above it has to be activated too.
  gc.QuestionPanel = panel;

  // The reward: child 0 the amount, 6 the tripling ad button (greyed while no
  // ad is ready), 7 the verdict.
  GameObject* rewardDialog = Dialog(s, "QuestionRewardDialog", canvas);
  GameObject* reward = Panel(s, "QuestionRewardPanel", rewardDialog, {420, 340});
  // Has to be the first object made in the panel, to be its child 0.
  Label* amount = Text(s, "Amount", reward, kCentre, {20, 10}, {240, 60}, 44);
  amount->bold = true;
  ui::Picture(Rect(s, "CoinIcon", reward, kCentre, {-110, 10}, {50, 50}), "Icon/Coin");
  ui::Picture(Rect(s, "Glow", reward, kCentre, {0, 10}, {300, 120}), "glow", {1, 1, 1, 0.15f})->raycastTarget =
      false;
  GameObject* plain = Wide(s, "CloseQuestionReward", reward, kBottom, {-95, 56}, {160, ui::kTouch}, "button_buy",
                           {1, 1, 1, 1}, "Collect");
  Call<StreetQuestions>(plain, q, [](StreetQuestions& x) { x.CloseQuestionReward(); });
  // Empty rectangles that only take up indexes: amount, coin, glow and Collect are 0 to 3, these
  // two are 4 and 5, and so the ad button becomes 6 and the verdict 7. Adding or removing a child
  // above means adjusting them.
  Rect(s, "Spacer", reward, kCentre, {0, 0}, {0, 0});
  Rect(s, "Spacer", reward, kCentre, {0, 0}, {0, 0});
  GameObject* triple = AdWide(s, "QuestionRewardBtton", reward, kBottom, {95, 56}, {160, ui::kTouch}, "x3");
  Call<StreetQuestions>(triple, q, [](StreetQuestions& x) { x.QuestionRewardBtton(); });
  Label* verdict = Text(s, "Verdict", reward, kTop, {0, -45}, {380, 40}, 30, "Perfect answer!");
  verdict->bold = true;
  verdict->color = {1, 0.85f, 0.3f, 1};
  rewardDialog->SetActive(false);
  gc.QuestionRewardPanel = reward;
}

// Four kinds of offer, told apart only by their pictures.
const char* const kOfferIcons[4] = {"coin_icon", "Icon/Star", "Icon/Heart", "Icon/Energy"};

// Makes both halves of the offer: the button at the screen's edge and the dialog with the ad. Both
// start hidden, and each has its own set of the four pictures in the order of kOfferIcons.
void BuildSpecialOffer(Scene& s, GameController& gc, GameObject* canvas, SpecialOffer* offer) {
  GameObject* button = Rect(s, "SpecialPanel", canvas, kRight, {-60, 60}, {96, 96});
  ui::Picture(button, "energy_button", UiTheme::kRoundButton);
  button->AddComponent<Animator>()->controller = PulseAnimations();
  Call<SpecialOffer>(button, offer, [](SpecialOffer& x) { x.SpecialButton(); });
  // Made before the icons, so the ring is the button's child 0 and icon i is child i + 1.
  GameObject* ring = Rect(s, "SpecialProgress", button, kCentre, {0, 0}, {96, 96});
  Image* ringImg = ui::Picture(ring, "energy_ring", {1, 0.85f, 0.3f, 1});
  ringImg->filled = true;
  ringImg->fillRadial = true;
  // The ring covers the whole button, so it must let taps through.
  ringImg->raycastTarget = false;
  gc.SpecialProgress = ringImg;
  for (int i = 0; i < 4; ++i) {
    GameObject* icon = Rect(s, "Icon" + std::to_string(i), button, kCentre, {0, 0}, {54, 54});
    ui::Picture(icon, kOfferIcons[i])->raycastTarget = false;
    // All four lie on the same spot, so they start switched off and the one that fits the offer
    // can be shown alone.
    icon->SetActive(false);
  }
  Text(s, "Text", button, kBottom, {0, -10}, {120, 26}, 16, "Special!")->bold = true;
  button->SetActive(false);
  gc.SpecialPanel = button;

  // The dialog: child 0 the amount, child 2 the four pictures.
  GameObject* dialog = Dialog(s, "AdOfferDialog", canvas);
  GameObject* panel = Panel(s, "AdOffer", dialog, {420, 380});
  Label* amount = Text(s, "Amount", panel, kCentre, {30, -40}, {220, 60}, 44);
  amount->bold = true;
  ui::Picture(Rect(s, "CoinIcon", panel, kCentre, {-100, -40}, {50, 50}), "Icon/Coin");
  // Must stay the third child, after the amount and the coin. It holds nothing but the pictures,
  // so here picture i is child i, without the shift the button's icons have.
  GameObject* pictures = Rect(s, "Pictures", panel, kTop, {0, -120}, {110, 110});
  for (int i = 0; i < 4; ++i) {
    GameObject* pic = Rect(s, "Picture" + std::to_string(i), pictures, kCentre, {0, 0}, {100, 100});
    ui::Picture(pic, kOfferIcons[i]);
    pic->SetActive(false);
  }
  Text(s, "Title", panel, kTop, {0, -40}, {380, 40}, 30, "Special offer!")->bold = true;
  Text(s, "Text", panel, kCentre, {0, -80}, {380, 30}, 18, "Coins and full energy for one ad");
  GameObject* watch = AdWide(s, "AdOfferBtton", panel, kBottom, {0, 50}, {200, ui::kTouch}, "Watch ad");
  Call<SpecialOffer>(watch, offer, [](SpecialOffer& x) { x.AdOfferBtton(); });
  GameObject* close = ui::IconButton(s, "CloseAdOffer", panel, {1, 1}, {-ui::kTouch / 2, -ui::kTouch / 2}, {44, 44},
                                     "close", {ui::kTouch / 2 - 14, ui::kTouch / 2 - 14});
  Call<SpecialOffer>(close, offer, [](SpecialOffer& x) { x.CloseAdOffer(); });
  dialog->SetActive(false);
  // As with the question, this is the inner panel; the hidden dialog is its parent.
  gc.AdOffer = panel;
}

// The super citizen's panel: child 0 his amount (made with the overlay), 6
// the ad button (greyed while no ad is ready).
void BuildSuperChoice(Scene& s, GameController& gc, SuperCitizenEvent* super) {
  // The overlay's SuperPanel is the dimmed backdrop and its child 0 the panel to fill. If either
  // is missing, nothing is built and the event gets no buttons.
  GameObject* panel = gc.SuperPanel ? gc.SuperPanel->GetChild(0) : nullptr;
  if (!panel) return;
  Text(s, "Title", panel, kTop, {0, -45}, {380, 40}, 28, "A rich passer-by!")->bold = true;
  Text(s, "Text", panel, kTop, {0, -85}, {380, 30}, 18, "Watch an ad and he throws you");
  ui::Picture(Rect(s, "CoinIcon", panel, kCentre, {-110, 20}, {50, 50}), "Icon/Coin");
  GameObject* no = Wide(s, "SuperNo", panel, kBottom, {-90, 56}, {160, ui::kTouch}, "button_locked", {1, 1, 1, 1},
                        "No, thanks");
  Call<SuperCitizenEvent>(no, super, [](SuperCitizenEvent& x) { x.SuperNo(); });
  while (panel->children().size() < 6) Rect(s, "Spacer", panel, kCentre, {0, 0}, {0, 0});
  // The padding above brings this button to index 6. A panel that arrived with just its amount has
  // five children after the No button, so one spacer is added. Had it already held more than six,
  // no spacer would be added and the button would land beyond 6.
  GameObject* yes = AdWide(s, "SuperYes", panel, kBottom, {90, 56}, {160, ui::kTouch}, "Watch ad");
  Call<SuperCitizenEvent>(yes, super, [](SuperCitizenEvent& x) { x.SuperYes(); });
}

}  // namespace

// The event components have to be on the controller's object before this runs, since each is
// looked up once here and handed to its buttons. The super citizen's builder needs no canvas
// because it only fills a panel that already has its place.
void BuildEventDialogs(Scene& s, GameController& gc, GameObject* canvas) {
  GameObject* self = gc.gameObject();
  BuildBooster(s, gc, canvas, self->GetComponent<Booster>());
  BuildAutoTap(s, gc, canvas, self->GetComponent<AutoTap>());
  BuildSpecialOffer(s, gc, canvas, self->GetComponent<SpecialOffer>());
  BuildQuestion(s, gc, canvas, self->GetComponent<StreetQuestions>());
  BuildSuperChoice(s, gc, self->GetComponent<SuperCitizenEvent>());
}

}  // namespace busker
