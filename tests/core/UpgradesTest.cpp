/*
 * Checks what owned and newly acquired items change in the street. Each test starts a game from a
 * record; the items are already owned in it, are bought by pressing a tab and an item, or are
 * granted directly through a Get call. The test then reads active props, textures and particle
 * play counts from the controller. The table-driven suite compares a full reading of the street
 * before and after one grant, so it catches unwanted changes as well as missing ones.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "support/CaseName.h"

#include "platform/MathUtil.h"
#include "platform/MeshRenderer.h"
#include "platform/ParticleSystem.h"
#include "support/ShopFixture.h"

namespace busker::test {
namespace {

using Upgrades = ShopFixture;

// The owned clock goes on the street's own clock post, wherever that stands,
// with its face turned the way the post's plate looks and its sparkle there.
class ClockPlace : public Upgrades, public ::testing::WithParamInterface<int> {};
TEST_P(ClockPlace, HangsOnTheStreetsPost) {
  Save s = Record();
  s.level = 39;
  s.location = GetParam();
  s.equipments[7] = 1;
  LaunchWith(s);
  const CatalogueLocation& post = GameCatalogue::Location(GetParam());
  GameObject* clock = gc().Clock.get();
  ASSERT_TRUE(clock->activeInHierarchy());
  EXPECT_LT(glm::distance(clock->transform.position(), post.clock), 1e-4f);
  GameObject* face = clock->GetChild(0);
  ASSERT_NE(face, nullptr);
  ASSERT_TRUE(face->activeInHierarchy());
  // Turns the forward axis (0, 0, 1) by the post's yaw: at 0 degrees it stays as it is, at 90 it
  // lies along the x axis. The clock face looks along its own y axis, so that is the axis turned
  // by its rotation below.
  const glm::vec3 looks = EulerDegrees(0, post.clockYaw, 0) * glm::vec3(0, 0, 1);
  const glm::vec3 faceAxis = face->transform.rotation() * glm::vec3(0, 1, 0);
  // Both are unit vectors, so their dot product is 1 when they point the same way and -1 when they
  // are opposite. The absolute value accepts either and checks only that they lie on one line.
  EXPECT_NEAR(std::abs(glm::dot(faceAxis, looks)), 1.0f, 1e-5f);
  EXPECT_LT(glm::distance(gc().Effect_Clock->transform().position(), post.clock), 1e-4f);
}
// The upper bound is exclusive: locations 0 to 5.
INSTANTIATE_TEST_SUITE_P(Streets, ClockPlace, ::testing::Range(0, 6));

TEST_F(Upgrades, OwnedPropsShowAndOthersKeepTheirSceneState) {
  Save s = Record();
  s.equipments[0] = 1;
  s.equipments[2] = 1;
  s.equipments[3] = 1;
  LaunchWith(s);
  EXPECT_TRUE(gc().Dog->activeSelf());
  EXPECT_FALSE(gc().Sign->activeSelf());
  // Item 3 is a swap, not an addition: the first carton goes when the second comes.
  EXPECT_FALSE(gc().Carton1->activeSelf());
  EXPECT_TRUE(gc().Carton2->activeSelf());
  EXPECT_EQ(gc().CupMesh->texture, gc().CupMaterial);
  EXPECT_FALSE(gc().Flowers->activeSelf());
}

TEST_F(Upgrades, BuyingAPropShowsItWithItsSparkleAndClosesTheTab) {
  Save s = Record(10, 5000);
  s.personal[5] = 2;
  LaunchWith(s);
  EXPECT_FALSE(gc().Sign->activeSelf());
  Press("OpenPanel(1)");
  Press("Equipments[1]");
  EXPECT_TRUE(gc().Sign->activeSelf());
  EXPECT_EQ(gc().Effect_Sign->playCount(), 1);
  EXPECT_EQ(gc().Effect_Dog->playCount(), 0);
  Frames(20);
  EXPECT_FALSE(On("EquipmentsPanel"));
  EXPECT_EQ(StoredRecord().equipments[1], 1);
}

TEST_F(Upgrades, LooksApplyInItemOrder) {
  Save s = Record();
  s.improvements[0] = 1;
  s.improvements[1] = 1;
  s.improvements[4] = 1;
  s.improvements[7] = 1;
  s.improvements[8] = 1;
  LaunchWith(s);
  auto slot = [this](int i) { return gc().TrampMesh->GetChild(i)->GetComponent<MeshRenderer>()->texture; };
  // Items 1 and 4 both paint slot 0, with look 0 and look 1. Applied in index order, 4 comes last
  // and look 1 stays; the reverse order would leave look 0.
  EXPECT_EQ(slot(0), gc().SkinTextures[1]);  // the later item wins the shared slot
  // Item 2, which paints slot 3, is not owned.
  EXPECT_NE(slot(3), gc().SkinTextures[0]);
  EXPECT_FALSE(gc().Hats[0]->activeSelf());
  EXPECT_TRUE(gc().Hats[1]->activeSelf());
  EXPECT_FALSE(gc().HairCuts[0]->activeSelf());
  EXPECT_TRUE(gc().HairCuts[1]->activeSelf());
  EXPECT_TRUE(gc().Glasses->activeSelf());
  EXPECT_FALSE(gc().Beard->activeSelf());
}

TEST_F(Upgrades, BuyingALookDressesThePerformer) {
  LaunchWith(Record(10, 800));
  Press("OpenPanel(2)");
  Press("Improvements[2]");
  EXPECT_EQ(gc().TrampMesh->GetChild(3)->GetComponent<MeshRenderer>()->texture, gc().SkinTextures[0]);
  EXPECT_EQ(gc().sv.coins, 100);
  EXPECT_EQ(gc().Effect_Tramp->playCount(), 1);
}

// Every item granted alone on a fresh street changes exactly what its row
// is meant to bring, and plays exactly its own sparkle: a row wired to
// another prop, slot or look shows here as a wrong or an extra change.
struct GrantCase {
  const char* name;
  ShopTab tab;
  int item;
  // Street() keys that should differ after the grant, with their new values. A key not listed must
  // stay as it was, and an empty map means that nothing in the reading may change.
  std::map<std::string, std::string> changes;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// GrantCase; reports then show the row's name.
void PrintTo(const GrantCase& c, std::ostream* os) { *os << c.name; }

class GrantShows : public Upgrades, public ::testing::WithParamInterface<GrantCase> {
 protected:
  // What upgrades can change in the street, by scene name; textures by
  // which of the game's looks they are. A piece the scene lacks reads
  // "missing", so that a row wired to the wrong prop fails rather than
  // crashes.
  std::map<std::string, std::string> Street() {
    GameController& g = gc();
    std::map<std::string, std::string> out;
    auto shown = [&](const std::string& name, const Weak<GameObject>& w) {
      out[name] = !w ? "missing" : w->activeSelf() ? "on" : "off";
    };
    // Turns a texture into a word that a table row can state. The skin textures are searched
    // first, then the cup's, and whatever matches neither is plain.
    auto look = [&](const std::string& texture) -> std::string {
      for (std::size_t i = 0; i < g.SkinTextures.size(); ++i)
        if (texture == g.SkinTextures[i]) return "look " + std::to_string(i);
      return texture == g.CupMaterial ? "cup material" : "plain";
    };
    // Pointers to members tie each name to its controller field, so one loop reads them all. The
    // names become map keys and must match those in the table below exactly.
    const std::pair<const char*, Weak<GameObject> GameController::*> props[] = {
        {"Dog", &GameController::Dog},         {"Sign", &GameController::Sign},
        {"Carton1", &GameController::Carton1}, {"Carton2", &GameController::Carton2},
        {"Laptop", &GameController::Laptop},   {"Books", &GameController::Books},
        {"Suitcase", &GameController::Suitcase}, {"Clock", &GameController::Clock},
        {"Trash", &GameController::Trash},     {"Flowers", &GameController::Flowers},
        {"Beard", &GameController::Beard},     {"Glasses", &GameController::Glasses},
    };
    for (const auto& [name, field] : props) shown(name, g.*field);
    for (std::size_t i = 0; i < 2; ++i) {
      // A list shorter than two gives an empty handle, which reads as missing, instead of an
      // access past the end.
      shown("Hats[" + std::to_string(i) + "]", i < g.Hats.size() ? g.Hats[i] : Weak<GameObject>());
      shown("HairCuts[" + std::to_string(i) + "]", i < g.HairCuts.size() ? g.HairCuts[i] : Weak<GameObject>());
    }
    out["cup"] = g.CupMesh ? look(g.CupMesh->texture) : "missing";
    for (int i = 0; i < 5; ++i) {
      GameObject* slot = g.TrampMesh ? g.TrampMesh->GetChild(i) : nullptr;
      auto* r = slot ? slot->GetComponent<MeshRenderer>() : nullptr;
      out["Material " + std::to_string(i)] = r ? look(r->texture) : "missing";
    }
    const std::pair<const char*, Weak<ParticleSystem> GameController::*> sparkles[] = {
        {"Effect_Dog", &GameController::Effect_Dog},       {"Effect_Sign", &GameController::Effect_Sign},
        {"Effect_Cup", &GameController::Effect_Cup},       {"Effect_Carton", &GameController::Effect_Carton},
        {"Effect_Laptop", &GameController::Effect_Laptop}, {"Effect_Books", &GameController::Effect_Books},
        {"Effect_Suitcase", &GameController::Effect_Suitcase}, {"Effect_Clock", &GameController::Effect_Clock},
        {"Effect_Trash", &GameController::Effect_Trash},   {"Effect_Flowers", &GameController::Effect_Flowers},
        {"Effect_Tramp", &GameController::Effect_Tramp},
    };
    // Counts are kept as text to share the map with the on and off values; one play turns 0 into
    // 1.
    for (const auto& [name, field] : sparkles)
      out[name] = (g.*field) ? std::to_string((g.*field)->playCount()) : "missing";
    return out;
  }
};

TEST_P(GrantShows, OnlyWhatItsRowBrings) {
  LaunchWith(Record());
  const auto before = Street();
  const GrantCase& c = GetParam();
  // Grants directly, with no payment, panel or frame in between, so the change must be in place
  // when the call returns.
  switch (c.tab) {
    case ShopTab::Skills: gc().GetSkill(c.item); break;
    case ShopTab::Equipments: gc().GetEquipment(c.item); break;
    case ShopTab::Improvements: gc().GetImprovement(c.item); break;
    default: gc().GetPersonal(c.item); break;
  }
  std::map<std::string, std::string> changed;
  // Street() fills the same keys on each call, so at() finds them; it would throw if a key
  // appeared only in the second reading.
  for (const auto& [key, value] : Street())
    if (before.at(key) != value) changed[key] = value;
  EXPECT_EQ(changed, c.changes);
}

const std::string kOn = "on", kOff = "off", kOnce = "1";
// A row lists differences only. Item 3 turns Carton1 from on to off, Carton2 from off to on and
// its sparkle count from 0 to 1, so it has three entries. Shirt and Jacket share Material 0 but
// bring look 0 and look 1. The skill shows nothing but the performer's sparkle, and the manager
// changes nothing in the reading.
INSTANTIATE_TEST_SUITE_P(
    Items, GrantShows,
    ::testing::Values(
        GrantCase{"Dog", ShopTab::Equipments, 0, {{"Dog", kOn}, {"Effect_Dog", kOnce}}},
        GrantCase{"Sign", ShopTab::Equipments, 1, {{"Sign", kOn}, {"Effect_Sign", kOnce}}},
        GrantCase{"GoldenCup", ShopTab::Equipments, 2, {{"cup", "cup material"}, {"Effect_Cup", kOnce}}},
        GrantCase{"NewCarton", ShopTab::Equipments, 3,
                  {{"Carton1", kOff}, {"Carton2", kOn}, {"Effect_Carton", kOnce}}},
        GrantCase{"Laptop", ShopTab::Equipments, 4, {{"Laptop", kOn}, {"Effect_Laptop", kOnce}}},
        GrantCase{"Books", ShopTab::Equipments, 5, {{"Books", kOn}, {"Effect_Books", kOnce}}},
        GrantCase{"Suitcase", ShopTab::Equipments, 6, {{"Suitcase", kOn}, {"Effect_Suitcase", kOnce}}},
        GrantCase{"Clock", ShopTab::Equipments, 7, {{"Clock", kOn}, {"Effect_Clock", kOnce}}},
        GrantCase{"TrashCan", ShopTab::Equipments, 8, {{"Trash", kOn}, {"Effect_Trash", kOnce}}},
        GrantCase{"Flowers", ShopTab::Equipments, 9, {{"Flowers", kOn}, {"Effect_Flowers", kOnce}}},
        GrantCase{"Hat", ShopTab::Improvements, 0,
                  {{"Hats[0]", kOff}, {"Hats[1]", kOn}, {"Effect_Tramp", kOnce}}},
        GrantCase{"Shirt", ShopTab::Improvements, 1, {{"Material 0", "look 0"}, {"Effect_Tramp", kOnce}}},
        GrantCase{"Trousers", ShopTab::Improvements, 2, {{"Material 3", "look 0"}, {"Effect_Tramp", kOnce}}},
        GrantCase{"Shoes", ShopTab::Improvements, 3, {{"Material 4", "look 0"}, {"Effect_Tramp", kOnce}}},
        GrantCase{"Jacket", ShopTab::Improvements, 4, {{"Material 0", "look 1"}, {"Effect_Tramp", kOnce}}},
        GrantCase{"Beard", ShopTab::Improvements, 5, {{"Beard", kOn}, {"Effect_Tramp", kOnce}}},
        GrantCase{"Scarf", ShopTab::Improvements, 6, {{"Material 2", "look 1"}, {"Effect_Tramp", kOnce}}},
        GrantCase{"Glasses", ShopTab::Improvements, 7, {{"Glasses", kOn}, {"Effect_Tramp", kOnce}}},
        GrantCase{"Haircut", ShopTab::Improvements, 8,
                  {{"HairCuts[0]", kOff}, {"HairCuts[1]", kOn}, {"Effect_Tramp", kOnce}}},
        GrantCase{"Gloves", ShopTab::Improvements, 9, {{"Material 1", "look 1"}, {"Effect_Tramp", kOnce}}},
        GrantCase{"SkillDance", ShopTab::Skills, 0, {{"Effect_Tramp", kOnce}}},
        GrantCase{"StaffManager", ShopTab::Personal, 0, {}}),
    ::busker::test::CaseName{});

}  // namespace
}  // namespace busker::test
