/*
 * Launches the game on a prepared record and compares the shop with it: how item buttons, badges,
 * cards and street buttons look, and what a purchase changes in memory, in the store and on the
 * screen. A test first shapes a Save from Record(), then calls LaunchWith, and from there reads
 * gc() or finds objects by scene name. Press works on what the player can reach, so the right
 * panel has to be open first; calling gc().BuySkill and its siblings directly goes round that.
 * After a street change the scene is loaded anew, and gc() has to be asked again.
 */
#include <gtest/gtest.h>

#include "support/CaseName.h"

#include <functional>
#include <string>

#include "platform/ParticleSystem.h"
#include "support/ShopFixture.h"
#include "world/Indicator.h"
#include "world/PlayerController.h"

namespace busker::test {
namespace {

using Shop = ShopFixture;

// What a player sees on one item button.
// Free: the tab's free item, offered for an ad; with no ad ready it is grey
// and cannot be pressed.
enum class Look { Locked, TooExpensive, Buyable, Done, Free };

// The setup edits the record before launch. The price is the text expected on the button, which is
// empty for Locked and Done items because neither has anything to sell.
struct ItemCase {
  const char* what;
  std::function<void(Save&)> setup;
  const char* button;  // the item button by its scene name
  Look look;
  const char* price;
};

class ItemStates : public Shop, public ::testing::WithParamInterface<ItemCase> {};
// The button's children carry the look: 0 is hidden for Locked and Done items, 1 holds the price
// text, 2 shows when the item is done and 3 when it is free. Children 1, 2 and 3 are compared for
// each look, outside the switch, so a mark left on from another state is noticed too.
TEST_P(ItemStates, FollowTheRecord) {
  const ItemCase& c = GetParam();
  Save s = Record();
  c.setup(s);
  LaunchWith(s);
  GameObject* g = Obj(c.button);
  ASSERT_NE(g, nullptr);
  auto* b = g->GetComponent<Button>();
  auto* img = g->GetComponent<Image>();
  EXPECT_EQ(Text(std::string(c.button) + "/1"), c.price) << c.what;
  EXPECT_EQ(On(std::string(c.button) + "/3"), c.look == Look::Free) << c.what;
  switch (c.look) {
    case Look::Locked:
      EXPECT_EQ(img->sprite, "button_locked") << c.what;
      EXPECT_FALSE(b->interactable) << c.what;
      EXPECT_FALSE(On(std::string(c.button) + "/0")) << c.what;
      break;
    case Look::TooExpensive:
      EXPECT_EQ(img->sprite, "button_expensive") << c.what;
      EXPECT_FALSE(b->interactable) << c.what;
      EXPECT_TRUE(On(std::string(c.button) + "/0")) << c.what;
      break;
    case Look::Buyable:
      EXPECT_EQ(img->sprite, "button_buy") << c.what;
      EXPECT_TRUE(b->interactable) << c.what;
      EXPECT_TRUE(img->enabled()) << c.what;
      EXPECT_TRUE(On(std::string(c.button) + "/0")) << c.what;
      break;
    case Look::Free:
      EXPECT_EQ(img->sprite, "button_buy") << c.what;
      // Free and Buyable share the sprite "button_buy"; what sets them apart here is the dead
      // button, the lowered alpha and child 3.
      EXPECT_FALSE(b->interactable) << c.what;
      EXPECT_EQ(img->color.a, 0.36862746f) << c.what;
      EXPECT_TRUE(On(std::string(c.button) + "/0")) << c.what;
      break;
    case Look::Done:
      // The picture is switched off, and with it the area a press could hit, so the interactable
      // flag is not asked for here.
      EXPECT_FALSE(img->enabled()) << c.what;
      EXPECT_FALSE(On(std::string(c.button) + "/0")) << c.what;
      break;
  }
  EXPECT_EQ(On(std::string(c.button) + "/2"), c.look == Look::Done) << c.what;
}
// Two pairs show the borders. Skill 0 costs 100: with 80 coins it is the free item, and with
// exactly 100 it is Buyable, so a price equal to the wallet is enough. Skill 4 stays Locked at
// staff levels 3 and 2 despite 5000 coins, and opens at 3 and 3. Personal[3] is TooExpensive
// rather than Free because another item holds the tab's free place.
INSTANTIATE_TEST_SUITE_P(
    Records, ItemStates,
    ::testing::Values(
        ItemCase{"first skill with 80 coins", [](Save&) {}, "Skills[0]", Look::Free, "100"},
        ItemCase{"first skill with 100 coins", [](Save& s) { s.coins = 100; }, "Skills[0]", Look::Buyable, "100"},
        ItemCase{"skill 0 at level 2", [](Save& s) { s.skills[0] = 2, s.coins = 395; }, "Skills[0]",
                 Look::Buyable, "395"},
        ItemCase{"skill 0 at its last level", [](Save& s) { s.skills[0] = 10; }, "Skills[0]", Look::Done, ""},
        ItemCase{"skill 1 without the manager", [](Save& s) { s.coins = 5000; }, "Skills[1]", Look::Locked, ""},
        ItemCase{"skill 4 with one of two staff levels",
                 [](Save& s) { s.personal[2] = 3, s.personal[3] = 2, s.coins = 5000; }, "Skills[4]",
                 Look::Locked, ""},
        ItemCase{"skill 4 at level 2, single precision",
                 [](Save& s) { s.personal[2] = 3, s.personal[3] = 3, s.skills[4] = 2, s.coins = 3135; },
                 "Skills[4]", Look::Buyable, "3.13k"},
        ItemCase{"equipment needs staff", [](Save& s) { s.coins = 5000; }, "Equipments[0]", Look::Locked, ""},
        ItemCase{"equipment owned", [](Save& s) { s.personal[2] = 2, s.equipments[0] = 1; }, "Equipments[0]",
                 Look::Done, ""},
        ItemCase{"improvement 0 too dear", [](Save&) {}, "Improvements[0]", Look::Free, "200"},
        ItemCase{"improvement 4 needs a level", [](Save& s) { s.personal[5] = 10, s.coins = 9000; },
                 "Improvements[4]", Look::Locked, ""},
        ItemCase{"personal at level 0", [](Save&) {}, "Personal[0]", Look::Buyable, "50"},
        ItemCase{"personal at level 20, another one free", [](Save& s) { s.personal[3] = 20, s.coins = 40; },
                 "Personal[3]", Look::TooExpensive, "41.83k"},
        ItemCase{"personal at its last level", [](Save& s) { s.personal[5] = 25; }, "Personal[5]", Look::Done,
                 ""}), ::busker::test::CaseName{});

// The tab badges say whether something in the tab can be bought now; the
// personal one waits until the first skill is bought.
struct BadgeCase {
  // The first two values go into the record; the flags follow the order of Notifications, 0 to 3.
  int tutorial, coins;
  bool skills, equipment, improvements, personal;
};
class Badges : public Shop, public ::testing::WithParamInterface<BadgeCase> {};
TEST_P(Badges, ShowWhatCanBeBought) {
  const BadgeCase& c = GetParam();
  LaunchWith(Record(c.tutorial, c.coins));
  EXPECT_EQ(Shown("Notifications[0]"), c.skills);
  EXPECT_EQ(Shown("Notifications[1]"), c.equipment);
  EXPECT_EQ(Shown("Notifications[2]"), c.improvements);
  EXPECT_EQ(Shown("Notifications[3]"), c.personal);
}
// With 40 coins nothing is in reach, as the cheapest personal level costs 50. With 80 the personal
// badge lights. With 200 skill 0 at 100 and improvement 0 at 200 join it, while equipment stays
// dark because coins do not replace the staff it needs.
INSTANTIATE_TEST_SUITE_P(Records, Badges,
                         ::testing::Values(BadgeCase{10, 40, false, false, false, false},
                                           BadgeCase{10, 80, false, false, false, true},
                                           BadgeCase{10, 200, true, false, true, true},
                                           BadgeCase{5, 80, false, false, false, true}), ::busker::test::CaseName{});

// Everything a player sees on the item buttons and badges, in one string.
std::string ShopLooks(GameController& g) {
  // Two shops compare equal only if these strings do, so whatever a repaint may touch has to be
  // written here: the button's state, sprite, red and alpha, the four child flags, the place and
  // size of the first two children, and the price text. A property left out of the string could go
  // stale unnoticed.
  std::string out;
  auto vec = [](glm::vec2 v) { return std::to_string(v.x) + "," + std::to_string(v.y); };
  for (const auto* tab : {&g.Skills, &g.Equipments, &g.Improvements, &g.Personal})
    for (const auto& w : *tab) {
      Button* b = w.get();
      // An empty slot adds nothing, and an empty badge slot below counts as a dark badge.
      if (!b) continue;
      GameObject* o = b->gameObject();
      const Image* img = o->GetComponent<Image>();
      out += b->interactable ? "live " : "dead ";
      if (img)
        out += img->sprite + (img->enabled() ? " on " : " off ") + std::to_string(img->color.r) + "," +
               std::to_string(img->color.a) + " ";
      for (int k = 0; k < 4; ++k) out += o->GetChild(k)->activeSelf() ? "1" : "0";
      for (int k = 0; k < 2; ++k)
        out += " " + vec(o->GetChild(k)->rect()->anchoredPosition) + " " + vec(o->GetChild(k)->rect()->sizeDelta);
      out += " '" + o->GetChild(1)->GetComponent<Label>()->text + "'\n";
    }
  for (const auto& n : g.Notifications) out += n && n->activeSelf() ? "B" : "b";
  return out;
}

// Coins landing one by one repaint only what moved, and must leave the shop
// as a whole repaint would: prices crossed, the free item moving on, badges.
TEST_F(Shop, LandingCoinsLeaveTheShopAsAWholeRepaint) {
  Save s = Record(10, 0);
  s.personal = {3, 2, 2, 3, 0, 0};
  s.skills[0] = 1;
  LaunchWith(s);
  const std::string first = ShopLooks(gc());
  // The amounts rise, so each step hands AddCoin a positive difference: 5, then 35, then 20 and so
  // on.
  for (int coins : {5, 40, 60, 95, 150, 400, 1000, 4000, 25000, 60000}) {
    gc().AddCoin(coins - gc().sv.coins);
    // The snapshot has to be taken before UpdateButtons, since the whole repaint would cover up
    // anything AddCoin had left stale.
    const std::string landed = ShopLooks(gc());
    gc().UpdateButtons();
    EXPECT_EQ(landed, ShopLooks(gc())) << "at " << coins << " coins";
  }
  // Without this the comparisons above would also pass if no amount ever altered a button.
  EXPECT_NE(first, ShopLooks(gc())) << "the coins changed nothing on the shop";
}

// The step is reached in play: a record stored at it would start a new game.
TEST_F(Shop, BadgeOfPersonalIsLeftAloneUntilTheFirstSkill) {
  LaunchWith(Record(TutorialStep::EarnFifty, 80));
  gc().sv.tutorial = TutorialStep::BuyFirstSkill;
  // The badge is lit by hand while 10 coins cannot pay for any personal level. At BuyFirstSkill
  // the repaint leaves it lit; at EarnFifty the same 10 coins put it out, so the step makes the
  // difference and not the wallet.
  gc().Notifications[3]->SetActive(true);
  gc().sv.coins = 10;
  gc().UpdateButtons();
  EXPECT_TRUE(Shown("Notifications[3]"));
  gc().sv.tutorial = TutorialStep::EarnFifty;
  gc().UpdateButtons();
  EXPECT_FALSE(Shown("Notifications[3]"));
}

// A paid purchase takes the price, grants one level and stores both.
struct BuyCase {
  // The setup puts the item at its starting level, price is what the next level costs from there,
  // and level reads the bought value out of either the live or the stored record.
  const char* button;
  std::function<void(Save&)> setup;
  int price;
  std::function<int(const Save&)> level;
};
class Purchases : public Shop, public ::testing::WithParamInterface<BuyCase> {};
TEST_P(Purchases, PayAndGrant) {
  const BuyCase& c = GetParam();
  Save s = Record(10, 0);
  c.setup(s);
  // The 7 left over shows that exactly the price was taken, and it is too little for any further
  // level. Skill 0 at level 1 starts with 287 coins, pays 280 and ends at level 2 with 7.
  s.coins = c.price + 7;
  LaunchWith(s);
  const int before = c.level(gc().sv);
  const int upgrades = EffectsPlayed("upgrade_2");
  const std::string b = c.button;
  const int tab = b[0] == 'S' ? 0 : b[0] == 'E' ? 1 : b[0] == 'I' ? 2 : 3;
  EXPECT_FALSE(Press(c.button));  // hidden while its panel is closed
  Press("OpenPanel(" + std::to_string(tab) + ")");
  EXPECT_TRUE(Press(c.button));
  EXPECT_EQ(gc().sv.coins, 7);
  EXPECT_EQ(c.level(gc().sv), before + 1);
  // The store is read right after the press, with no further save asked for, so a purchase has to
  // write the record itself.
  EXPECT_EQ(StoredRecord().coins, 7);
  EXPECT_EQ(c.level(StoredRecord()), before + 1);
  EXPECT_EQ(Text("CoinText"), "7");
  EXPECT_EQ(EffectsPlayed("upgrade_2"), upgrades + 1);
  EXPECT_EQ(haptics->impulses, 1);
  // Too poor for the next one: a press does nothing at all.
  Frames(30);  // a purchase closes every panel but the personal one
  if (tab != 3) Press("OpenPanel(" + std::to_string(tab) + ")");
  // Makes sure the button can be seen, so that the press below fails for lack of coins and not
  // because the panel is closed.
  EXPECT_TRUE(Shown(c.button));
  Press(c.button);
  EXPECT_EQ(gc().sv.coins, 7);
  EXPECT_EQ(c.level(gc().sv), before + 1);
}
// The prices are written out instead of being computed, so a changed price formula shows up here.
INSTANTIATE_TEST_SUITE_P(
    Tabs, Purchases,
    ::testing::Values(
        BuyCase{"Skills[0]", [](Save& s) { s.skills[0] = 1; }, 280, [](const Save& s) { return s.skills[0]; }},
        BuyCase{"Skills[3]", [](Save& s) { s.personal[4] = 5, s.skills[3] = 2; }, 2160,
                [](const Save& s) { return s.skills[3]; }},
        BuyCase{"Equipments[3]", [](Save& s) { s.personal[4] = 5; }, 1100,
                [](const Save& s) { return s.equipments[3]; }},
        BuyCase{"Improvements[2]", [](Save&) {}, 700, [](const Save& s) { return s.improvements[2]; }},
        BuyCase{"Personal[1]", [](Save& s) { s.personal[1] = 22; }, 120900,
                [](const Save& s) { return s.personal[1]; }}), ::busker::test::CaseName{});

TEST_F(Shop, DoneItemsCannotBeBoughtAgain) {
  // A million coins rule out poverty as the reason for a refusal: what stops these purchases is
  // that skill 0, staff 2 and equipment 1 stand at their last level.
  Save s = Record(10, 1000000);
  s.skills[0] = 10;
  s.personal[2] = 25;
  s.equipments[1] = 1;
  s.personal[5] = 2;
  LaunchWith(s);
  // The done button has no picture to hit, but the button itself is there.
  gc().BuySkill(0);
  gc().BuyPersonal(2);
  gc().BuyEquipment(1);
  EXPECT_EQ(gc().sv.skills[0], 10);
  EXPECT_EQ(gc().sv.personal[2], 25);
  EXPECT_EQ(gc().sv.equipments[1], 1);
  EXPECT_EQ(gc().sv.coins, 1000000);
}

TEST_F(Shop, TenthSkillLevelShowsDone) {
  Save s = Record(10, 4135);
  s.skills[0] = 9;
  LaunchWith(s);
  // The card is the button's parent. Its child 4 is the level label, and the first child of child
  // 2 is the fill of the progress bar.
  GameObject* card = gc().Skills[0]->gameObject()->parent();
  EXPECT_EQ(card->GetChild(4)->GetComponent<Label>()->text, "9/10");
  Press("OpenPanel(0)");
  EXPECT_TRUE(Press("Skills[0]"));
  EXPECT_EQ(card->GetChild(4)->GetComponent<Label>()->text, "10/10");
  // The fill is moved rather than scaled: it rests at zero when full, whereas an untouched
  // personal card has its fill at x = -151.
  EXPECT_EQ(card->GetChild(2)->GetChild(0)->rect()->anchoredPosition, glm::vec2(0, 0));
  EXPECT_EQ(Text("Skills[0]/1"), "");
  EXPECT_FALSE(Shown("Skills[0]/0"));
  EXPECT_TRUE(Shown("Skills[0]/2"));
}

TEST_F(Shop, PersonalCardsShowLevelAndNextBonus) {
  Save s = Record(10, 100);
  s.personal[1] = 24;
  s.personal[2] = 25;
  LaunchWith(s);
  auto card = [this](int k) { return gc().Personal[k]->gameObject()->parent(); };
  auto bonus = [&](int k) { return card(k)->GetChild(5)->GetChild(0)->GetComponent<Label>()->text; };
  // The bonus shown is that of the level on sale, which is the current level plus one: level 0
  // shows +1 and level 24 shows +25. At level 25 there is no next level, and the text stays at
  // +25.
  EXPECT_EQ(bonus(0), "+1");
  EXPECT_EQ(bonus(1), "+25");
  EXPECT_EQ(bonus(2), "+25");
  EXPECT_EQ(card(1)->GetChild(4)->GetComponent<Label>()->text, "24/25");
  EXPECT_FLOAT_EQ(card(0)->GetChild(2)->GetChild(0)->rect()->anchoredPosition.x, -151.0f);
  Press("OpenPanel(3)");
  EXPECT_TRUE(Press("Personal[0]"));
  EXPECT_TRUE(Shown("PersonalPanel"));  // stays open for the next level
  EXPECT_EQ(bonus(0), "+2");
  EXPECT_EQ(card(0)->GetChild(4)->GetComponent<Label>()->text, "1/25");
}

// The markers of unmet requirements follow the staff levels after a personal
// purchase.
TEST_F(Shop, RequirementMarkersFollowStaffPurchases) {
  // Skill 4 asks for level 3 of both staff 2 and staff 3, so only the second marker is lit at
  // first. The 5000 coins have to pay for the missing staff level and still cover the skill, or
  // the button would stay dead at the end.
  Save s = Record(10, 5000);
  s.personal[2] = 3;
  s.personal[3] = 2;
  LaunchWith(s);
  GameObject* card = gc().Skills[4]->gameObject()->parent();
  EXPECT_FALSE(card->GetChild(6)->GetChild(0)->activeSelf());
  EXPECT_TRUE(card->GetChild(6)->GetChild(1)->activeSelf());
  GameObject* level = gc().Skills[5]->gameObject()->parent()->GetChild(7)->GetChild(0);
  EXPECT_TRUE(level->activeSelf());
  Press("OpenPanel(3)");
  EXPECT_TRUE(Press("Personal[3]"));
  EXPECT_FALSE(card->GetChild(6)->GetChild(1)->activeSelf());
  EXPECT_TRUE(Obj("Skills[4]")->GetComponent<Button>()->interactable);
  // Improvements have no second requirement: that marker stays hidden.
  EXPECT_FALSE(gc().Improvements[4]->gameObject()->parent()->GetChild(6)->GetChild(1)->activeSelf());
}

TEST_F(Shop, SkillPurchaseJoinsThePerformersCycleFirst) {
  Save s = Record(10, 1100);
  s.skills[0] = 1;
  s.skills[1] = 1;
  s.personal[4] = 5;
  LaunchWith(s);
  // Start-up lists the owned skills by index: 0 gives dance and 1 gives guitar. The purchase of
  // skill 3 below puts juggle in front instead of at the end.
  EXPECT_EQ(gc().actionList, (std::vector<PlayerPose>{PlayerPose::dance, PlayerPose::guitar}));
  gc().OpenPanel(0);
  Frames(1);
  PlayerController* pc = gc().pc.get();
  ASSERT_NE(pc, nullptr);
  // Emptied just before the purchase, with no frame in between, so the 1.5 read below is what the
  // purchase itself added.
  pc->indicator->indicatorFloat = 0;
  const int sparkles = gc().Effect_Tramp->playCount();
  gc().BuySkill(3);
  EXPECT_EQ(gc().actionList,
            (std::vector<PlayerPose>{PlayerPose::juggle, PlayerPose::dance, PlayerPose::guitar}));
  EXPECT_FLOAT_EQ(pc->indicator->indicatorFloat, 1.5f);
  EXPECT_TRUE(pc->newPose || pc->eject);  // the performer may have taken them up already
  EXPECT_EQ(gc().Effect_Tramp->playCount(), sparkles + 1);
  Frames(30);
  EXPECT_FALSE(gc().SkillsPanel->activeSelf());  // the purchase closed the panel
  // By now the performer has taken up the new skill, which is why it has to stand first in the
  // cycle.
  EXPECT_EQ(pc->currentPose, PlayerPose::juggle);
}

TEST_F(Shop, StartUpBuildsTheCycleInSkillOrder) {
  Save s = Record();
  s.skills[0] = 2;
  s.skills[3] = 1;
  LaunchWith(s);
  EXPECT_EQ(gc().actionList, (std::vector<PlayerPose>{PlayerPose::dance, PlayerPose::juggle}));
  // Eleven zeros mean no skill is owned. UpdateSkills builds the list afresh, so the old poses
  // have to vanish and not merely stop growing.
  gc().sv.skills = std::vector<std::int32_t>(11, 0);
  gc().UpdateSkills(PlayerPose::sleep);
  EXPECT_TRUE(gc().actionList.empty());
}

struct LocationCase {
  int level, location;
};
class LocationButtons : public Shop, public ::testing::WithParamInterface<LocationCase> {};
// Each street button is in one of three states: current, open or locked. At level 9 and location 1
// the streets 0 and 2 can be pressed, 1 is marked as current, and 3 to 5 are locked.
TEST_P(LocationButtons, ShowOpenLockedAndCurrent) {
  Save s = Record();
  s.level = GetParam().level;
  s.location = GetParam().location;
  LaunchWith(s);
  // The border comes from the game itself, so this checks that the buttons agree with
  // GetMaxLocation, not where the levels put it.
  const int max = gc().GetMaxLocation();
  for (int k = 0; k < 6; ++k) {
    const std::string b = "Locations[" + std::to_string(k) + "]";
    EXPECT_EQ(Obj(b)->GetComponent<Image>()->sprite,
              k == GetParam().location ? "location_current" : "location_other")
        << b;
    EXPECT_EQ(Obj(b + "/3")->activeSelf(), k <= max) << b;
    EXPECT_EQ(Obj(b + "/4")->activeSelf(), k > max) << b;
    EXPECT_EQ(Obj(b)->GetComponent<Button>()->interactable, k <= max && k != GetParam().location) << b;
  }
}
INSTANTIATE_TEST_SUITE_P(Levels, LocationButtons,
                         ::testing::Values(LocationCase{0, 0}, LocationCase{9, 1}, LocationCase{39, 5}), ::busker::test::CaseName{});

TEST_F(Shop, ChoosingAnotherOpenStreetSavesAndReloads) {
  Save s = Record();
  s.level = 9;  // streets 0..2 are open
  LaunchWith(s);
  // Counting loads tells a refused choice from an accepted one: both refused calls must leave the
  // count and the stored location as they were.
  const int loads = ctx.scene->loadCount();
  gc().ChooseLocation(0);  // the current one
  gc().ChooseLocation(3);  // still locked
  Frames(1);
  EXPECT_EQ(ctx.scene->loadCount(), loads);
  EXPECT_EQ(StoredRecord().location, 0);

  // Street buttons can be pressed only while their panel is open, unlike the direct ChooseLocation
  // calls above.
  gc().OpenPanel(4);
  Press("Locations[2]");
  EXPECT_EQ(ctx.scene->loadCount(), loads + 1);
  EXPECT_EQ(StoredRecord().location, 2);
  EXPECT_EQ(gc().sv.location, 2);  // the new controller read it back
  EXPECT_FALSE(Obj("Locations[2]")->GetComponent<Button>()->interactable);
}

}  // namespace
}  // namespace busker::test
