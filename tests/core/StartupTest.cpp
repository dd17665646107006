/*
 * Checks what a launch makes of the text stored under "sv4". Each test fills prefs first, calls
 * Launch(), and then looks at the live record, the store, the screen and the log. Four outcomes
 * are told apart: no record or an early one gives a new game on a cleared store; a later record is
 * kept byte for byte; a text that cannot be used is set aside under "sv4.damaged" before a new
 * game begins; and a record with single bad fields is repaired and played on, its original text
 * set aside as well.
 */
#include <gtest/gtest.h>

#include <functional>

#include "support/CaseName.h"

#include "core/Economy.h"
#include "platform/AudioSource.h"
#include "platform/Label.h"
#include "support/GameFixture.h"
#include "support/NewRecordLine.h"
#include "world/WayController.h"

namespace busker::test {
namespace {

using Startup = GameFixture;

TEST_F(Startup, FirstStartStoresTheNewRecordAndShowsItsCoins) {
  Launch();
  Frames(3);
  EXPECT_EQ(Stored(), kNewRecordLine);
  EXPECT_EQ(gc().CoinText->text, "80");
  EXPECT_EQ(gc().LevelText->text, "Level 1");
  EXPECT_TRUE(gc().startedNewRecord());
  // The new player's energy indicator and bar wait for the tutorial.
  EXPECT_FALSE(gc().IndicatorPanel->activeSelf());
  // The bar sits two levels below the object that is switched on and off, hence the two parents.
  EXPECT_FALSE(gc().HP_Bar_Progress->parent()->parent()->activeSelf());
  EXPECT_FALSE(gc().BoosterPanel->activeSelf());
  EXPECT_TRUE(gc().LevelProgressPanel->activeSelf());
  EXPECT_FALSE(gc().LevelUp->activeSelf());
  EXPECT_TRUE(ctx.screen.keepAwake);
  EXPECT_TRUE(physics->GetIgnoreLayerCollision(0, 8));
  EXPECT_TRUE(physics->GetIgnoreLayerCollision(9, 0));
  EXPECT_FALSE(physics->GetIgnoreLayerCollision(8, 10));
  EXPECT_EQ(analytics->initializations, 1);
  // Set after the ad watcher began; its next check found no rewarded video.
  EXPECT_FALSE(gc().checkAdBool);
  EXPECT_EQ(audio->music, "music");
}

// A game left before the first purchase starts over with a clean store.
class EarlyRecord : public GameFixture, public ::testing::WithParamInterface<int> {};
// The two extra keys have nothing to do with the record; they are there to show that the whole
// store is emptied and not just "sv4".
TEST_P(EarlyRecord, DiscardsEveryKey) {
  Save s = NewSave();
  s.tutorial = GetParam();
  s.coins = 500;
  prefs->SetString("sv4", SaveToJson(s));
  prefs->SetString("at", R"({"date":[2024,1,1,1,1,1]})");
  prefs->SetInt("rateUs", 1);
  Launch();
  EXPECT_EQ(Stored(), kNewRecordLine);
  // Left: the new record and the reminders' rotation, begun again by this launch.
  EXPECT_EQ(prefs->All().size(), 2u);
  EXPECT_EQ(prefs->GetInt("notification", -1), 2);
  EXPECT_EQ(gc().sv.coins, 80);
}
// Step 4 is the last one that is cleared; LaterRecord begins at 5, so together they fix the
// border.
INSTANTIATE_TEST_SUITE_P(Tutorial, EarlyRecord, ::testing::Values(0, 4), ::busker::test::CaseName{});

class LaterRecord : public GameFixture, public ::testing::WithParamInterface<int> {};
TEST_P(LaterRecord, IsKeptWhole) {
  Save s = NewSave();
  s.tutorial = GetParam();
  s.coins = 1234;
  s.level = 2;
  s.skills[3] = 4;
  s.personal[1] = 9;
  s.music = false;
  s.indTutorial = true;
  // A shuffled order counts as valid because each number from 0 to 15 occurs once; a repeated one
  // would be repaired and break the byte comparison below.
  s.questionNums = {3, 1, 2, 0, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
  const std::string text = SaveToJson(s);
  prefs->SetString("sv4", text);
  prefs->SetString("at", "x");
  Launch();
  EXPECT_EQ(gc().sv, s);
  // A sound record has to come out of the launch with the very same bytes, so loading must not
  // tidy or complete anything.
  EXPECT_EQ(Stored(), text);
  EXPECT_TRUE(prefs->HasKey("at"));
  EXPECT_FALSE(gc().startedNewRecord());
  EXPECT_EQ(gc().CoinText->text, "1.23k");
  // The stored level counts from 0 and the label from 1, so 2 reads as "Level 3".
  EXPECT_EQ(gc().LevelText->text, "Level 3");
  EXPECT_TRUE(gc().IndicatorPanel->activeSelf());
  // Music off: the crossed icon shows and the music is muted.
  EXPECT_TRUE(gc().MusicNo->activeSelf());
  EXPECT_FALSE(gc().VibroNo->activeSelf());
  EXPECT_TRUE(gc().MusicTheme->mute());
  EXPECT_TRUE(audio->musicMuted);
}
INSTANTIATE_TEST_SUITE_P(Tutorial, LaterRecord, ::testing::Values(5, 8, 30), ::busker::test::CaseName{});

// A stored text the game cannot use: kept aside, the rest of the store left
// alone, and a new game begins.
class DamagedRecord : public GameFixture, public ::testing::WithParamInterface<std::string> {};
TEST_P(DamagedRecord, IsKeptAsideAndANewGameBegins) {
  prefs->SetString("sv4", GetParam());
  // An older copy is already there, and the new damage has to replace it: one copy is kept, the
  // latest.
  prefs->SetString("sv4.damaged", "older damage");
  // A key outside the record, which shows that this path does not empty the store as an early
  // record does.
  prefs->SetInt("rateUsTime", 120);
  Launch();
  EXPECT_EQ(Stored(), kNewRecordLine);
  EXPECT_EQ(prefs->GetString("sv4.damaged", ""), GetParam());
  EXPECT_EQ(prefs->GetInt("rateUsTime", 0), 120);
  EXPECT_EQ(gc().rateUsTime, 120);
  EXPECT_TRUE(gc().startedNewRecord());
  EXPECT_TRUE(ctx.log.Contains("sv4.damaged"));
}
// Ten skills instead of eleven: the text parses, but the record is not complete. Step 9 keeps it
// from being taken for an early game.
std::string ShortSkills() {
  Save s = NewSave();
  s.tutorial = 9;
  s.skills.resize(10);
  return SaveToJson(s);
}
// A long game whose tutorial step is missing or not a whole number: there is
// no telling it from an early game, so it must not be cleared as one.
std::string LongGameWithTutorial(const std::string& tutorial) {
  Save s = NewSave();
  s.coins = 500000;
  s.level = 12;
  s.tutorial = 19;
  std::string text = SaveToJson(s);
  // The comma belongs to the piece cut out, so an empty replacement still leaves valid JSON with
  // just this key gone.
  const std::string stated = "\"tutorial\":19,";
  return text.replace(text.find(stated), stated.size(), tutorial);
}
// The step is treated more strictly than other numbers. A fraction in coins is cut to a whole
// number and the game goes on, but 12.5 as the step makes the whole record unusable, since the
// step decides whether a game may be cleared.
INSTANTIATE_TEST_SUITE_P(Texts, DamagedRecord,
                         ::testing::Values(std::string("{\"coins\":12"), std::string("[1,2]"),
                                           std::string(R"({"coins":900,"tutorial":9})"),
                                           ShortSkills(), LongGameWithTutorial(""),
                                           LongGameWithTutorial("\"tutorial\":12.5,"),
                                           LongGameWithTutorial("\"tutorial\":\"19\","),
                                           LongGameWithTutorial("\"tutorial\":null,")), ::busker::test::CaseName{});

// The kept copy outlives the new game's own early-tutorial clear.
TEST_F(Startup, KeptDamagedRecordSurvivesTheNextStart) {
  const std::string damaged = LongGameWithTutorial("");
  prefs->SetString("sv4", damaged);
  Launch();
  // Set between the two launches as a marker. The second launch finds the new game's record at an
  // early step and clears the store, so this key has to go while the damaged copy stays.
  prefs->SetInt("rateUs", 1);
  Launch();
  EXPECT_EQ(Stored(), kNewRecordLine);
  EXPECT_EQ(prefs->GetString("sv4.damaged", ""), damaged);
  EXPECT_FALSE(prefs->HasKey("rateUs"));
  // Beside the two records only the reminders' rotation, begun again.
  EXPECT_EQ(prefs->All().size(), 3u);
  EXPECT_TRUE(prefs->HasKey("notification"));
}

// A field present but of the wrong type or out of range: brought into range,
// the game goes on with everything else as stored, the text found is kept.
struct BadField {
  // The fragment `good` is swapped for `stored` in the text, `field` is the name the log should
  // give, and `used` turns the saved record into the one the game should play with.
  std::string name, good, stored, field;
  std::function<void(Save&)> used;
};
// GoogleTest finds this by the parameter's namespace and prints the case name; without it a
// failure would show the struct as raw bytes.
void PrintTo(const BadField& b, std::ostream* os) { *os << b.name; }
class BadFieldRecord : public GameFixture, public ::testing::WithParamInterface<BadField> {};
TEST_P(BadFieldRecord, IsClampedAndTheOriginalKept) {
  Save s = NewSave();
  s.tutorial = 9;
  s.coins = 1234;
  s.level = 3;
  s.location = 1;
  s.skills[2] = 4;
  s.personal[0] = 7;
  s.music = false;
  const BadField& p = GetParam();
  // The damage is done in the text because a Save cannot hold it: 2147483648 does not fit its
  // 32-bit coins, nor does "NaN".
  std::string original = SaveToJson(s);
  ASSERT_NE(original.find(p.good), std::string::npos);
  original.replace(original.find(p.good), p.good.size(), p.stored);
  prefs->SetString("sv4", original);
  prefs->SetInt("rateUs", 1);
  Launch();
  // Applied only after the original text was made, so from here s is the expected result and no
  // longer what was stored.
  p.used(s);
  EXPECT_EQ(gc().sv, s);
  EXPECT_EQ(Stored(), SaveToJson(s));
  EXPECT_EQ(prefs->GetString("sv4.damaged", ""), original);
  EXPECT_TRUE(prefs->HasKey("rateUs"));
  // The brackets close right around the name, so a second field reported by mistake would fail
  // this.
  EXPECT_TRUE(ctx.log.Contains("(" + p.field + ")")) << p.field;
}
constexpr std::int32_t kMax = 2147483647;
// Too large a number goes to the upper limit, a negative one to 0, and a text to 0. An empty
// `used` means the repair lands on what s already holds: 1234.5 becomes 1234, repeated questions
// return to the order 0 to 15, and music given as 1 is no boolean and reads as false.
INSTANTIATE_TEST_SUITE_P(
    Fields, BadFieldRecord,
    ::testing::Values(
        BadField{"CoinsAboveInt", R"("coins":1234)", R"("coins":2147483648)", "coins", [](Save& s) { s.coins = kMax; }},
        BadField{"CoinsHuge", R"("coins":1234)", R"("coins":1e30)", "coins", [](Save& s) { s.coins = kMax; }},
        BadField{"CoinsFraction", R"("coins":1234)", R"("coins":1234.5)", "coins", [](Save&) {}},
        BadField{"CoinsText", R"("coins":1234)", R"("coins":"NaN")", "coins", [](Save& s) { s.coins = 0; }},
        BadField{"CoinsNegative", R"("coins":1234)", R"("coins":-2147483648)", "coins", [](Save& s) { s.coins = 0; }},
        BadField{"LevelNegative", R"("level":3)", R"("level":-5)", "level", [](Save& s) { s.level = 0; }},
        BadField{"LocationPastTheLast", R"("location":1)", R"("location":99)", "location", [](Save& s) { s.location = 5; }},
        BadField{"LocationHuge", R"("location":1)", R"("location":2147483647)", "location", [](Save& s) { s.location = 5; }},
        BadField{"SkillAboveTen", R"("skills":[0,0,4,)", R"("skills":[0,0,11,)", "skills", [](Save& s) { s.skills[2] = 10; }},
        BadField{"PersonalAboveTwentyFive", R"("personal":[7,)", R"("personal":[99,)", "personal", [](Save& s) { s.personal[0] = 25; }},
        BadField{"EquipmentTwice", R"("equipments":[0,)", R"("equipments":[2,)", "equipments", [](Save& s) { s.equipments[0] = 1; }},
        BadField{"QuestionsRepeated", R"("questionNums":[0,1,)", R"("questionNums":[0,0,)", "questionNums", [](Save&) {}},
        BadField{"MusicAsNumber", R"("music":false)", R"("music":1)", "music", [](Save&) {}}),
    [](const auto& info) { return info.param.name; });

TEST_F(Startup, OneWarningNamesEveryFixedField) {
  Save s = NewSave();
  s.tutorial = 9;
  std::string text = SaveToJson(s);
  // The lengths 10 and 9 are those of the searched fragments and have to change with them, or the
  // rest of the text is damaged too.
  text.replace(text.find(R"("coins":80)"), 10, R"("coins":-1)");
  text.replace(text.find(R"("level":0)"), 9, R"("level":1e30)");
  prefs->SetString("sv4", text);
  Launch();
  int warnings = 0;
  // The comparison adds 1 for each line that names the kept copy, so two fixed fields must still
  // share one line.
  for (const std::string& line : ctx.log.recent()) warnings += line.find("sv4.damaged") != std::string::npos;
  EXPECT_EQ(warnings, 1);
  EXPECT_TRUE(ctx.log.Contains("(coins, level)"));
  EXPECT_EQ(gc().sv.level, 2147483647);
}

// The street of each location: its ways template and its scenery.
class Street : public GameFixture, public ::testing::WithParamInterface<std::pair<int, int>> {};
// The ways template is shared between streets, the scenery is not: locations 2 and 5 both use
// "Ways 3", but they show "Level 3" and "Level 6".
TEST_P(Street, LocationPicksWaysAndLevel) {
  auto [location, waysNum] = GetParam();
  Save s = NewSave();
  s.tutorial = 10;
  s.level = 45;
  s.location = location;
  prefs->SetString("sv4", SaveToJson(s));
  Launch();
  GameObject* ways = ctx.scene->Find("Ways " + std::to_string(waysNum));
  ASSERT_NE(ways, nullptr);
  EXPECT_EQ(ways->parent(), gc().WaysTransform.get());
  EXPECT_NE(ctx.scene->Find("Level " + std::to_string(location + 1)), nullptr);
  ASSERT_EQ(gc().ways.size(), static_cast<std::size_t>(ways->childCount()));
  EXPECT_GE(gc().ways.size(), 6u);
  for (auto& w : gc().ways) EXPECT_EQ(w->gc.get(), &gc());
  // No scenery of another street may be in the scene beside the chosen one.
  for (int other = 1; other <= 6; ++other) {
    if (other == location + 1) continue;
    EXPECT_EQ(ctx.scene->Find("Level " + std::to_string(other)), nullptr);
  }
}
INSTANTIATE_TEST_SUITE_P(Locations, Street,
                         ::testing::Values(std::make_pair(0, 1), std::make_pair(1, 1),
                                           std::make_pair(2, 3), std::make_pair(3, 2),
                                           std::make_pair(4, 1), std::make_pair(5, 3)), ::busker::test::CaseName{});

TEST_F(Startup, AutoTapButtonShowsOnceUnlocked) {
  Save s = NewSave();
  s.tutorial = 9;
  s.autoTapBool = true;
  prefs->SetString("sv4", SaveToJson(s));
  Launch();
  EXPECT_TRUE(gc().AutoTapButtonPanel->activeSelf());
  EXPECT_TRUE(gc().BoosterPanel->activeSelf());
}

TEST_F(Startup, ResetStartsOverAsAFirstStart) {
  Save s = NewSave();
  s.tutorial = 9;
  s.coins = 999;
  prefs->SetString("sv4", SaveToJson(s));
  prefs->SetInt("rateUs", 1);
  Launch();
  Frames(1);
  gc().Reset();
  Frames(1);
  // The launch was the first load and Reset causes the second, so from here gc() is the new
  // scene's controller.
  EXPECT_EQ(ctx.scene->loadCount(), 2);
  EXPECT_EQ(Stored(), kNewRecordLine);
  EXPECT_FALSE(prefs->HasKey("rateUs"));
  EXPECT_EQ(gc().CoinText->text, "80");
}

TEST_F(Startup, TestFillsWalletAndBar) {
  Launch();
  gc().Test();
  EXPECT_EQ(gc().sv.coins, 1000000);
  EXPECT_EQ(gc().CoinText->text, "1.00m");
  EXPECT_TRUE(gc().LevelUp->activeSelf());
  // The progress is read from the store and not from gc(), which shows that Test also saves what
  // it fills in.
  Save stored;
  ASSERT_TRUE(ParseSave(Stored(), stored));
  EXPECT_EQ(stored.currentLevelProgress, 1000000);
}

}  // namespace
}  // namespace busker::test
