/*
 * Drives the comfort panel through its buttons and through stored text, comparing the live
 * settings in the context with the labels and the stored JSON. A launch reads the settings from
 * their own key, and each press changes the live value, its label and the store together.
 * Unreadable text must bring back the defaults, whatever the context held before.
 */
#include "core/ComfortMenu.h"

#include <gtest/gtest.h>

#include "support/ShopFixture.h"

namespace busker::test {
namespace {

using ComfortPanel = ShopFixture;

constexpr const char* kRows = "ComfortPanel/Panel/";

// Every setting a press away, each stored at once under its own key, the
// record untouched; the labels say what is set.
TEST_F(ComfortPanel, PressesChangeTheSettingsBesideTheRecord) {
  LaunchWith(Record());
  // Taken after the launch, so that only the presses lie between this copy and the comparison with
  // it.
  const std::string record = Stored();
  EXPECT_FALSE(Shown("ComfortPanel"));
  Press("Comfort");
  ASSERT_TRUE(Shown("ComfortPanel"));
  EXPECT_EQ(Text(std::string(kRows) + "LowPower/Text"), "Low power: Off");
  Press("LowPower");
  Press("ReduceMotion");
  Press("MuteUnfocused");
  Press("TextSize");
  // The first press goes from size 0 to 1 and this one to 2; the third, further down, wraps to 0.
  Press("TextSize");
  EXPECT_TRUE(ctx.comfort.lowPower);
  EXPECT_TRUE(ctx.comfort.reduceMotion);
  EXPECT_TRUE(ctx.comfort.muteUnfocused);
  EXPECT_EQ(ctx.comfort.textSize, 2);
  EXPECT_EQ(Text(std::string(kRows) + "LowPower/Text"), "Low power: On");
  EXPECT_EQ(Text(std::string(kRows) + "TextSize/Text"), "Text size: Larger");
  // Compared as exact text: the fields stand in alphabetical order without spaces, and all four
  // are written, not just the changed ones.
  EXPECT_EQ(prefs->GetString(ComfortMenu::kStoreKey, ""),
            R"({"lowPower":true,"muteUnfocused":true,"reduceMotion":true,"textSize":2})");
  EXPECT_EQ(Stored(), record);
  Press("TextSize");
  EXPECT_EQ(ctx.comfort.textSize, 0) << "the sizes go round";
  Press("ComfortClose");
  EXPECT_FALSE(Shown("ComfortPanel"));
}

TEST_F(ComfortPanel, AStartReadsThemBack) {
  prefs->SetString(ComfortMenu::kStoreKey, R"({"lowPower":false,"reduceMotion":true,"textSize":1})");
  LaunchWith(Record());
  EXPECT_TRUE(ctx.comfort.reduceMotion);
  EXPECT_EQ(ctx.comfort.textSize, 1);
  EXPECT_FALSE(ctx.comfort.muteUnfocused) << "a missing field keeps its default";
  EXPECT_EQ(Text(std::string(kRows) + "TextSize/Text"), "Text size: Large");
}

// A game left in its first steps starts over with a clean store; the comfort
// settings are the player's, not the game's, and stay.
TEST_F(ComfortPanel, SurviveTheEarlyGameClear) {
  prefs->SetString(ComfortMenu::kStoreKey, R"({"textSize":2})");
  LaunchWith(Record(2));
  // The text is unchanged to the letter: the launch did not rewrite it with the missing fields
  // filled in.
  EXPECT_EQ(prefs->GetString(ComfortMenu::kStoreKey, ""), R"({"textSize":2})");
  EXPECT_EQ(ctx.comfort.textSize, 2);
}

struct StoredCase {
  const char* name;
  const char* text;
};
class UnreadableComfort : public ShopFixture, public ::testing::WithParamInterface<StoredCase> {};

TEST_P(UnreadableComfort, FallsBackToTheDefaults) {
  ctx.comfort.lowPower = true;  // as a previous launch may have left it
  prefs->SetString(ComfortMenu::kStoreKey, GetParam().text);
  LaunchWith(Record());
  // As the flag was true before the launch, false shows that the defaults were really put back and
  // not just left alone.
  EXPECT_FALSE(ctx.comfort.lowPower);
  EXPECT_EQ(ctx.comfort.textSize, 0);
  // Some of the texts hold a valid true for this flag beside one bad field, so a single bad field
  // discards the whole text.
  EXPECT_FALSE(ctx.comfort.reduceMotion);
}

// The sizes are whole numbers from 0 to 2: 3 is one too many, and 1.5 is refused instead of being
// rounded.
INSTANTIATE_TEST_SUITE_P(
    Texts, UnreadableComfort,
    ::testing::Values(StoredCase{"NotJson", "{lowPower"}, StoredCase{"NotAnObject", "[true]"},
                      StoredCase{"FlagAsNumber", R"({"lowPower":1,"reduceMotion":true})"},
                      StoredCase{"SizeTooLarge", R"({"textSize":3,"reduceMotion":true})"},
                      StoredCase{"SizeNegative", R"({"textSize":-1})"},
                      StoredCase{"SizeFraction", R"({"textSize":1.5})"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace busker::test
