/*
 * Lays out the shop's tab bar, four buying panels filled from the catalogue and a panel of
 * streets, and hands the results to the game controller's fields. BuildShopPanels drives it:
 * sprite names and tabs first, then each BuildPanel followed by the BuildList that fills the
 * content it returned, and the streets last. Position is the key throughout: catalogue item n gets
 * card n, and its button passes n to the controller's buying method. Children are reached by
 * index, so the order in which a card's or panel's children are created matters as much as their
 * places.
 */
#include <array>
#include <map>
#include <string>
#include <vector>

#include "content/LockedButtonLook.h"
#include "content/ShopContent.h"
#include "content/UiBuild.h"
#include "core/GameCatalogue.h"
#include "core/GameController.h"
#include "platform/RectMask2D.h"
#include "platform/ScrollList.h"

// The five shop tabs. Each buying tab is a panel whose list content is the
// first child of the first child of its first child; every item is a card
// whose children the shop reaches by index:
//   0 picture, 1 name, 2 progress bar (child 0 the fill), 3 the item button,
//   4 level label, 5 bonus holder (child 0 its label), 6 markers of the two
//   personal requirements, 7 holder of the level requirement marker.
// The item button: 0 coin icon, 1 price label, 2 done marker, 3 free badge.

namespace busker {

using namespace ui;

namespace {

// Indexed by location number in BuildLocations, so it needs at least GameCatalogue::kLocations
// entries; raising that count means adding a name here.
const std::array<const char*, 6> kStreetNames = {"Old Town", "Market Street", "Theatre Square",
                                                 "Downtown", "Seaside", "Night Boulevard"};

// What unlocks an item, as the player reads it on the card.
std::string NeedText(int personal, int value) {
  // A requirement that names no staff item finds nothing in the catalogue and yields an empty
  // text, so its marker still exists but has nothing to read.
  const CatalogueItem* staff = GameCatalogue::Item(ShopTab::Personal, personal);
  if (!staff) return "";
  return std::string(staff->name) + " " + std::to_string(value);
}

constexpr float kCardHeight = kTouch + 8;  // the buy button a finger wide
// Top to top distance of two cards, a gap of 4 included. BuildList uses the same step for the
// content's height, so cards and scroll range stay in agreement.
constexpr float kCardStep = kCardHeight + 4;

// Builds one item's card and returns its button, to which BuildList then adds the buying listener.
// Parts that an item doesn't use are still created, hidden or empty, because leaving one out would
// shift the index of every child after it. A new child therefore belongs at the end of its parent.
Button* BuildCard(Scene& s, GameObject* content, int index, const std::string& field,
                  const std::string& name, const std::string& picture, const ItemNeeds& needs, bool personal,
                  bool leveled) {
  // Card 0 has its top edge 4 below the content's top, and card 2 has it 4 + 2 * kCardStep below.
  // The half height is there because the position given is that of the card's centre.
  GameObject* card = Rect(s, "Card " + std::to_string(index), content, kTop,
                          {0, -kCardHeight / 2 - 4 - kCardStep * index}, {520, kCardHeight});
  Picture(card, "card", {0.95f, 0.92f, 0.85f, 1});

  Picture(Rect(s, "Picture", card, kLeft, {34, 0}, {52, 52}), picture);
  Label* title = Text(s, "Name", card, kLeft, {150, 14}, {150, 24}, 18, name);
  title->align = Label::Align::Left;
  title->color = {0.15f, 0.12f, 0.1f, 1};

  GameObject* bar = Rect(s, "Bar", card, kLeft, {150, -12}, {151, 10});
  Picture(bar, "bar_bg", {0.3f, 0.3f, 0.3f, 1});
  bar->AddComponent<RectMask2D>();  // the fill slides in from the left, seen only inside
  // Starts one full bar width to the left of centre, so the mask hides it and the bar reads empty.
  // Moved to x = -75.5 it would show the left half, and at 0 the whole bar.
  Picture(Rect(s, "Fill", bar, kCentre, {-151, 0}, {151, 10}), "bar_fill", {0.3f, 0.75f, 0.35f, 1});
  // The bar counts levels; a prop or a look is had once, and has none.
  bar->SetActive(leveled);

  // The object takes the indexed field name it is given, such as "Skills[2]".
  GameObject* buttonObject = Rect(s, field, card, kRight, {-66, 0}, {112, kTouch});
  Picture(buttonObject, "button_buy");
  auto* button = buttonObject->AddComponent<Button>();
  // The first four children must stay in the order icon, price, done, free. The locked look is
  // created after them and so leaves their indexes alone.
  Picture(Rect(s, "CoinIcon", buttonObject, kCentre, {-30.8f, 2.1f}, {17.27f, 18.7f}), "Icon/Coin");
  Text(s, "Price", buttonObject, kCentre, {6.61f, 0.6f}, {52.18f, 27.06f}, 18);
  GameObject* done = Rect(s, "Done", buttonObject, kCentre, {0, 0}, {36, 36});
  Picture(done, "Icon/Done");
  done->SetActive(false);
  GameObject* free = Rect(s, "Free", buttonObject, kCentre, {0, -14}, {60, 16});
  Picture(free, "badge_free", {0.2f, 0.6f, 1, 1});
  Text(s, "Text", free, kCentre, {0, 0}, {60, 16}, 12, "FREE");
  free->SetActive(false);
  // Shown while the item is locked: a lock and what still opens it.
  GameObject* lockedLook = Rect(s, "Locked", buttonObject, kCentre, {0, 0}, {112, kTouch});
  // Kept out of raycasts so that the lock doesn't come between a press and the button it lies on.
  Picture(Rect(s, "Lock", lockedLook, kCentre, {0, 9}, {26, 26}), "lock")->raycastTarget = false;
  Label* missing = Text(s, "Needs", lockedLook, kCentre, {0, -10}, {108, 16}, 11, "Locked");
  missing->color = {0.95f, 0.93f, 0.9f, 1};
  lockedLook->SetActive(false);

  Label* level = Text(s, "Level", card, kLeft, {262, -12}, {60, 20}, 14);
  level->color = {0.15f, 0.12f, 0.1f, 1};

  // The holder is made for every card, but only staff cards get a label in it; code that reads its
  // child 0 must know it has a staff card.
  GameObject* bonus = Rect(s, "Bonus", card, kRight, {-190, 0}, {60, 24});
  if (personal) Text(s, "Text", bonus, kCentre, {0, 0}, {60, 24}, 18)->color = {0.1f, 0.5f, 0.1f, 1};

  GameObject* marks = Rect(s, "Needs", card, kRight, {-190, 10}, {110, 30});
  GameObject* need0 = Text(s, "Need0", marks, kCentre, {0, 7}, {110, 14}, 12, NeedText(needs.staff0, needs.min0))
                          ->gameObject();
  GameObject* need1 = Text(s, "Need1", marks, kCentre, {0, -7}, {110, 14}, 12, NeedText(needs.staff1, needs.min1))
                          ->gameObject();
  need0->GetComponent<Label>()->color = need1->GetComponent<Label>()->color = {0.8f, 0.15f, 0.1f, 1};
  need0->SetActive(false);
  need1->SetActive(false);
  // Requirement levels count from zero and are shown from one: a stored 4 reads "Level 5". A
  // negative level means no such requirement and leaves the text empty.
  GameObject* levelMark = Rect(s, "NeedsLevel", card, kRight, {-190, -18}, {110, 16});
  Label* needLevel = Text(s, "NeedLevel", levelMark, kCentre, {0, 0}, {110, 16}, 12,
                          needs.level >= 0 ? "Level " + std::to_string(needs.level + 1) : "");
  needLevel->color = {0.8f, 0.15f, 0.1f, 1};
  needLevel->gameObject()->SetActive(false);

  // Added last, once everything it points at exists. The needs go in as first staff, second staff,
  // level, the order in which the markers were made above.
  auto* dress = buttonObject->AddComponent<LockedButtonLook>();
  dress->button = button;
  dress->picture = buttonObject->GetComponent<Image>();
  dress->lockedSprite = "button_locked";
  dress->look = lockedLook;
  dress->line = missing;
  dress->needs[0] = need0;
  dress->needs[1] = need1;
  dress->needs[2] = needLevel->gameObject();
  return button;
}

// Makes a hidden panel and hands back through `content` the object that the cards go under. Scroll
// has to be created before the title and the close button, since the list is looked up as the
// first child three levels down: panel, Scroll, Viewport, Content.
GameObject* BuildPanel(Scene& s, GameObject* canvas, const std::string& field, const std::string& title,
                       GameController& gc, GameObject*& content) {
  GameObject* panel = Rect(s, field, canvas, kCentre, {0, 20}, {540, 780});
  Picture(panel, "panel", {0.25f, 0.2f, 0.3f, 0.95f});
  panel->AddComponent<Animator>()->controller = PanelAnimations();
  GameObject* scroll = Rect(s, "Scroll", panel, kCentre, {0, -20}, {530, 740});
  GameObject* viewport = Rect(s, "Viewport", scroll, kCentre, {0, 0}, {530, 740});
  content = Rect(s, "Content", viewport, kTop, {0, 0}, {530, 740});
  // With the pivot on the top edge, the height that BuildList sets later extends the content
  // downwards and the first card stays where it is.
  content->MakeRect().pivot = {0.5f, 1.0f};
  // Finger-sized rows make a long tab taller than its frame: it scrolls.
  viewport->AddComponent<RectMask2D>();
  // Sits on the viewport, the content's parent, which is where BuildList looks for it to set the
  // scroll range.
  viewport->AddComponent<ScrollList>()->content = content;
  Text(s, "Title", panel, kTop, {0, -16}, {300, 28}, 24, title);
  GameObject* close = IconButton(s, "ClosePanel", panel, {1, 1}, {-kTouch / 2, -kTouch / 2}, {36, 36}, "close",
                                 {kTouch / 2 - 22, kTouch / 2 - 16});
  Press<GameController>(close, &gc, [](GameController& c) { c.ClosePanel(); });
  panel->SetActive(false);
  return panel;
}

// Fills a panel's content with one card per catalogue item of the tab and returns the buttons in
// catalogue order. `field` names the buttons and picks the icon set, while `buy` is the controller
// method that a press calls.
std::vector<Weak<Button>> BuildList(Scene& s, GameObject* content, const std::string& field, ShopTab tab,
                                    GameController& gc, void (GameController::*buy)(std::int32_t)) {
  std::vector<Weak<Button>> buttons;
  const auto& items = GameCatalogue::Items(tab);
  const bool personal = tab == ShopTab::Personal;
  for (std::size_t i = 0; i < items.size(); ++i) {
    // Every item has its own picture, named after its tab.
    static const std::map<std::string, std::string> kIconSet = {{"Skills", "Icon/Skill/"},
                                                               {"Equipments", "Icon/Equipment/"},
                                                               {"Improvements", "Icon/Improvement/"},
                                                               {"Personal", "Icon/Personal/"}};
    // For "Skills" and item 2 this gives "Icon/Skill/2"; a field that isn't in the map falls back
    // to the star.
    auto set = kIconSet.find(field);
    const std::string picture = set != kIconSet.end() ? set->second + std::to_string(i) : "Icon/Star";
    Button* b = BuildCard(s, content, static_cast<int>(i), field + "[" + std::to_string(i) + "]",
                          items[i].name, picture, items[i].needs, personal, personal || field == "Skills");
    const auto item = static_cast<std::int32_t>(i);
    // The index is copied into the listener, as the loop variable is gone by the time of a press.
    // The controller is held weakly, so a press after its end does nothing.
    b->AddListener([w = Weak<GameController>(&gc), buy, item] {
      if (GameController* c = w.get()) (c->*buy)(item);
    });
    buttons.emplace_back(b);
  }
  // The last of n cards ends at n * kCardStep, so the extra 4 leaves the same margin below it as
  // above the first. This replaces the 740 that BuildPanel gave the content.
  const float height = 4 + kCardStep * static_cast<float>(items.size());
  content->MakeRect().sizeDelta.y = height;
  if (auto* list = content->parent()->GetComponent<ScrollList>()) list->contentHeight = height;
  return buttons;
}

void BuildTabs(Scene& s, GameController& gc, GameObject* canvas) {
  // A bar that the controller already has is reused, and one is made on the canvas only when there
  // is none. A bar made here isn't stored in BotPanel.
  GameObject* bar = gc.BotPanel.get();
  if (!bar) bar = Rect(s, "BotPanel", canvas, kBottom, {0, 40}, GameCatalogue::kBottomBarSize);
  const std::array<const char*, 4> labels = {"Skills", "Props", "Looks", "Staff"};
  const std::array<float, 4> xs = {-140.32f, -46.77f, 46.77f, 140.32f};
  // Emptied before the loop appends, so that entry i is the badge of tab i even when the bar is
  // built again.
  gc.Notifications.clear();
  for (int i = 0; i < 4; ++i) {
    GameObject* tab = Rect(s, "OpenPanel(" + std::to_string(i) + ")", bar, kCentre, {xs[i], 0}, {84, kTouch});
    Picture(tab, "tab_" + std::to_string(i), {0.9f, 0.75f, 0.3f, 1});
    Press<GameController>(tab, &gc, [i](GameController& c) { c.OpenPanel(i); });
    Text(s, "Text", tab, kBottom, {0, 12}, {84, 20}, 16, labels[i]);
    GameObject* badge = Rect(s, "Notifications[" + std::to_string(i) + "]", tab, {1, 1}, {-10, -10}, {20, 20});
    Picture(badge, "badge", {0.9f, 0.1f, 0.1f, 1});
    badge->SetActive(false);
    gc.Notifications.emplace_back(badge);
  }
  // Stands apart from the loop because it gets no badge and opens its panel by the ShopTab value
  // instead of a loop index.
  GameObject* locations = Rect(s, "LocationsButton", bar, kCentre, {222, 0}, {kTouch, kTouch});
  Picture(locations, "tab_4", {0.5f, 0.7f, 0.9f, 1});
  Press<GameController>(locations, &gc,
                        [](GameController& c) { c.OpenPanel(static_cast<std::int32_t>(ShopTab::Locations)); });
  Text(s, "Text", locations, kBottom, {0, 12}, {kTouch, 20}, 14, "Map");
  gc.LocationsButton = locations;
}

// Builds the hidden panel of streets, whose cards call ChooseLocation with their own number.
// Unlike the buying panels it has no scroll list or mask, so the cards have to fit the frame as
// placed.
void BuildLocations(Scene& s, GameController& gc, GameObject* canvas) {
  GameObject* panel = Rect(s, "LocationsPanel", canvas, kCentre, {0, 20}, {540, 780});
  Picture(panel, "panel", {0.2f, 0.25f, 0.3f, 0.95f});
  panel->AddComponent<Animator>()->controller = PanelAnimations();
  GameObject* list = Rect(s, "List", panel, kCentre, {0, -20}, {530, 700});
  Text(s, "Title", panel, kTop, {0, -16}, {300, 28}, 24, "Streets");
  GameObject* close = IconButton(s, "ClosePanel", panel, {1, 1}, {-kTouch / 2, -kTouch / 2}, {36, 36}, "close",
                                 {kTouch / 2 - 22, kTouch / 2 - 16});
  Press<GameController>(close, &gc, [](GameController& c) { c.ClosePanel(); });
  gc.Locations.clear();
  for (int k = 0; k < static_cast<int>(GameCatalogue::kLocations); ++k) {
    // Two columns, with the row taken from the integer division: k = 3 lands in the right column
    // of row 1, at (130, 0), and k = 5 at (130, -230).
    glm::vec2 pos{k % 2 == 0 ? -130.0f : 130.0f, 230.0f - 230.0f * static_cast<float>(k / 2)};
    GameObject* b = Rect(s, "Locations[" + std::to_string(k) + "]", list, kCentre, pos, {240, 200});
    Picture(b, "location_other");
    auto* button = b->AddComponent<Button>();
    button->AddListener([w = Weak<GameController>(&gc), k] {
      if (GameController* c = w.get()) c->ChooseLocation(k);
    });
    // The picture above, the name and the level it opens at below it, in ink
    // that reads on both the plain and the current street's card.
    Picture(Rect(s, "Picture", b, kTop, {0, -70}, {220, 120}), "street_" + std::to_string(k + 1));
    Label* name = Text(s, "Name", b, kBottom, {0, 52}, {220, 26}, 20, kStreetNames[static_cast<std::size_t>(k)]);
    name->bold = true;
    name->color = {0.13f, 0.11f, 0.16f, 1};
    Text(s, "OpensAt", b, kBottom, {0, 24}, {220, 20}, 15, "Level " + std::to_string(GameCatalogue::Location(k).unlockLevel + 1))->color = {
        0.3f, 0.27f, 0.33f, 1};
    // Covers the street's picture with alpha 0, so as built it can't be seen. Like the lock after
    // it, it stays out of raycasts so that presses reach the card's button.
    GameObject* open = Rect(s, "Open", b, kTop, {0, -70}, {220, 120});
    Picture(open, "location_open", {1, 1, 1, 0.0f})->raycastTarget = false;
    GameObject* lock = Rect(s, "Lock", b, kTop, {0, -70}, {60, 60});
    Picture(lock, "Icon/Lock")->raycastTarget = false;
    gc.Locations.emplace_back(button);
  }
  panel->SetActive(false);
  gc.LocationsPanel = panel;
}

}  // namespace

void BuildShopPanels(Scene& s, GameController& gc, GameObject* canvas) {
  // BuildCard and BuildLocations name some of these sprites directly as well, so a renamed sprite
  // has to be changed in both places.
  gc.ButtonSprites = {"button_buy", "button_expensive", "button_locked"};
  gc.LocationButtonSprites = {"location_other", "location_current"};

  BuildTabs(s, gc, canvas);

  // One variable serves all four panels and each BuildPanel overwrites it, so a list must be
  // filled before the next panel is built or its cards end up under the wrong tab.
  GameObject* content = nullptr;
  gc.SkillsPanel = BuildPanel(s, canvas, "SkillsPanel", "Skills", gc, content);
  gc.Skills = BuildList(s, content, "Skills", ShopTab::Skills, gc, &GameController::BuySkill);
  gc.EquipmentsPanel = BuildPanel(s, canvas, "EquipmentsPanel", "Props", gc, content);
  gc.Equipments = BuildList(s, content, "Equipments", ShopTab::Equipments, gc, &GameController::BuyEquipment);
  gc.ImprovementsPanel = BuildPanel(s, canvas, "ImprovementsPanel", "Looks", gc, content);
  gc.Improvements = BuildList(s, content, "Improvements", ShopTab::Improvements, gc,
                              &GameController::BuyImprovements);
  gc.PersonalPanel = BuildPanel(s, canvas, "PersonalPanel", "Staff", gc, content);
  gc.Personal = BuildList(s, content, "Personal", ShopTab::Personal, gc, &GameController::BuyPersonal);

  BuildLocations(s, gc, canvas);
}

}  // namespace busker
