/*
 * Checks that the game scene is wired the way the game reaches for it. Two tests launch the game
 * first and then look at the stored record, the coin label and the controller's references. The
 * template test launches nothing and instantiates street pieces straight from the fixture's
 * resources.
 */
#include <gtest/gtest.h>

#include "platform/Label.h"
#include "platform/ParticleSystem.h"
#include "support/GameFixture.h"
#include "support/NewRecordLine.h"
#include "world/Coin.h"
#include "world/CoinPart.h"
#include "world/WayController.h"

namespace busker::test {
namespace {

using GameScene = GameFixture;

// The done check of a scripted new game.
TEST_F(GameScene, NewGameStoresTheNewRecordAndShowsEightyCoins) {
  Launch();
  Frames(5);
  EXPECT_EQ(Stored(), kNewRecordLine);
  GameObject* counter = ctx.scene->Find("CoinText");
  ASSERT_NE(counter, nullptr);
  EXPECT_EQ(counter->GetComponent<Label>()->text, "80");
}

TEST_F(GameScene, EveryFieldOfTheCoinRoadIsSetAndNamedAfterIt) {
  Launch();
  GameController& g = gc();
  // Pairs each name with the object the controller holds. Fields that refer to a component go
  // through gameObject(), because the search by name below returns game objects.
  const std::pair<const char*, GameObject*> named[] = {
      {"CoinText", g.CoinText->gameObject()},   {"LevelText", g.LevelText->gameObject()},
      {"CollectCoins", g.CollectCoins.get()},   {"CollectCoinsText", g.CollectCoinsText->gameObject()},
      {"LevelProgress", g.LevelProgress.get()}, {"LevelProgressPanel", g.LevelProgressPanel.get()},
      {"LevelUp", g.LevelUp.get()},             {"CoinEndPos", g.CoinEndPos.get()},
      {"MoneyTransform", g.MoneyTransform.get()}, {"WaysTransform", g.WaysTransform.get()},
      {"BotPanel", g.BotPanel.get()},           {"BotRightPanel", g.BotRightPanel.get()},
      {"CrosspromoPanel", g.CrosspromoPanel.get()}, {"IndicatorPanel", g.IndicatorPanel.get()},
      {"HP_Bar_Progress", g.HP_Bar_Progress.get()}, {"MusicNo", g.MusicNo.get()},
      {"VibroNo", g.VibroNo.get()},             {"AutoTapButtonPanel", g.AutoTapButtonPanel.get()},
      {"BoosterPanel", g.BoosterPanel.get()},   {"SuperPanel", g.SuperPanel.get()},
      {"SuperText", g.SuperText->gameObject()}, {"RateUsPanel", g.RateUsPanel.get()},
      {"Finger2", g.Finger2.get()},             {"Player", g.Player.get()},
      {"SalutEffects[0]", g.SalutEffects.at(0)->gameObject()}};
  for (auto [name, object] : named) {
    // Asserted rather than expected, as the next line reads the object's name.
    ASSERT_NE(object, nullptr) << name;
    EXPECT_EQ(object->name, name);
    // Compares pointers, not names: the search must come back with the very object the controller
    // holds, so a namesake found ahead of it fails here.
    EXPECT_EQ(ctx.scene->Find(name, true), object) << name << " is not unique";
  }
  // A lower bound, so further children may be added to the button without touching this test.
  EXPECT_GE(g.LevelUp->childCount(), 3);
  EXPECT_NE(g.SuperPanel->GetChild(0), nullptr);
  EXPECT_TRUE(g.sc);
  EXPECT_TRUE(g.pc);
  EXPECT_TRUE(g.cam);
  EXPECT_TRUE(g.CoinPartPrefab);
  // These two are looked up by tag, so the tag has to survive even if the objects are renamed.
  EXPECT_NE(ctx.scene->FindWithTag("cup"), nullptr);
  EXPECT_NE(ctx.scene->FindWithTag("music"), nullptr);
}

TEST_F(GameScene, StreetTemplates) {
  for (int n = 1; n <= 3; ++n) {
    GameObject* ways = Resources::Instantiate(*ctx.scene, ctx.resources.Load("Ways " + std::to_string(n)));
    ASSERT_NE(ways, nullptr);
    ASSERT_GE(ways->childCount(), 6);
    // Holds for every direct child: anything without a WayController, such as a piece of
    // decoration, must not be placed directly under a Ways template.
    for (GameObject* w : ways->children()) EXPECT_NE(w->GetComponent<WayController>(), nullptr);
  }
  // Levels are only checked for being registered under their names; none is instantiated here.
  for (int n = 1; n <= 6; ++n) EXPECT_TRUE(ctx.resources.Has("Level " + std::to_string(n))) << n;
  GameObject* coin = Resources::Instantiate(*ctx.scene, ctx.resources.Load("Coin"));
  ASSERT_NE(coin, nullptr);
  EXPECT_NE(coin->GetComponent<Coin>(), nullptr);
  GameObject* part = Resources::Instantiate(*ctx.scene, ctx.resources.Load("CoinPart"));
  ASSERT_NE(part, nullptr);
  EXPECT_NE(part->GetComponent<CoinPart>(), nullptr);
}

}  // namespace
}  // namespace busker::test
