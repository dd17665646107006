#include "content/PerformerBuilder.h"

#include <gtest/gtest.h>

#include <string>

#include "content/PerformerClips.h"
#include "platform/Animator.h"
#include "platform/MeshRenderer.h"
#include "support/GameFixture.h"
#include "world/PlayerController.h"

namespace busker::test {
namespace {

class Performer : public GameFixture {
 protected:
  void SetUp() override {
    Launch();
    Frames(30);  // the first pose change has faded in
    // From here on the test chooses his poses, not his ten-second phases.
    pc().StopAllRoutines();
  }
  PlayerController& pc() { return *gc().pc; }
  // A bone of the performer's (the citizens' bones bear the same names).
  static GameObject* Under(GameObject* g, const std::string& name) {
    if (g->name == name) return g;
    for (GameObject* c : g->children())
      if (GameObject* f = Under(c, name)) return f;
    return nullptr;
  }
  glm::vec3 At(const std::string& bone) { return Under(pc().gameObject(), bone)->transform.position(); }
  // Holds one animation in both slots, from its start.
  void Hold(int clip) {
    Animator& a = *pc().animator;
    a.SetFloat("pose1", static_cast<float>(clip));
    a.SetFloat("pose2", static_cast<float>(clip));
    PlayerController::ReplayCurrentState(&a);
  }
  // Where a body part of his is, in the world, over all five slots.
  std::vector<glm::vec3> Body() {
    std::vector<glm::vec3> out;
    for (int slot = 0; slot < 5; ++slot) {
      std::string mesh = gc().TrampMesh->GetChild(slot)->GetComponent<MeshRenderer>()->mesh;
      for (const glm::vec3& p : ctx.meshes.Find(mesh).data->positions)
        out.push_back(gc().TrampMesh->transform.TransformPoint(p));
    }
    return out;
  }
  // The box around what an object draws, its soft shadow left out.
  std::pair<glm::vec3, glm::vec3> Bounds(GameObject* g) {
    glm::vec3 lo(1e9f), hi(-1e9f);
    std::vector<MeshRenderer*> parts;
    g->GetComponentsInChildren(parts, false);
    for (MeshRenderer* r : parts) {
      if (r->mesh.rfind("Shadow/", 0) == 0) continue;
      for (const glm::vec3& p : ctx.meshes.Find(r->mesh).data->positions) {
        glm::vec3 w = r->transform().TransformPoint(p);
        lo = glm::min(lo, w);
        hi = glm::max(hi, w);
      }
    }
    return {lo, hi};
  }
  float Highest(int slot) {
    std::string mesh = gc().TrampMesh->GetChild(slot)->GetComponent<MeshRenderer>()->mesh;
    float top = -10;
    for (const glm::vec3& p : ctx.meshes.Find(mesh).data->positions)
      top = std::max(top, gc().TrampMesh->transform.TransformPoint(p).y);
    return top;
  }
};

TEST_F(Performer, StartsInHisWornLookWithEveryPictureAtHand) {
  GameObject* mesh = gc().TrampMesh.get();
  ASSERT_NE(mesh, nullptr);
  ASSERT_EQ(mesh->childCount(), 5);
  for (int i = 0; i < 5; ++i) {
    auto* r = mesh->GetChild(i)->GetComponent<MeshRenderer>();
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->texture, "tramp_look_plain");
    EXPECT_TRUE(ctx.meshes.Find(r->mesh).data) << r->mesh;
  }
  ASSERT_EQ(gc().SkinTextures.size(), 2u);
  for (const std::string& p : {gc().SkinTextures[0], gc().SkinTextures[1], gc().CupMaterial,
                               gc().CupMesh->texture, std::string("tramp_look_plain")})
    EXPECT_TRUE(ctx.sprites.Has(p)) << p;
  EXPECT_TRUE(gc().Hats[0]->activeSelf());
  EXPECT_FALSE(gc().Hats[1]->activeSelf());
  EXPECT_TRUE(gc().HairCuts[0]->activeSelf());
  EXPECT_FALSE(gc().HairCuts[1]->activeSelf());
  EXPECT_FALSE(gc().Dog->activeSelf());  // until it is bought
}

TEST_F(Performer, HisClothesFollowHisBones) {
  Hold(1);  // a stretch, arms over his head from 0.6 s to 2 s
  Frames(72);
  EXPECT_GT(Highest(1), At("Head").y + 0.3f);  // the hands
  Hold(0);  // hands in his pockets
  Frames(30);
  EXPECT_LT(Highest(1), At("Hips").y + 0.1f);
  EXPECT_LT(Highest(0), At("Head").y);
}

TEST_F(Performer, EachPropStaysInTheHandThatHoldsIt) {
  struct Case {
    Weak<GameObject> PlayerController::*prop;
    int clip;
    const char* bone;
    float reach;
  } cases[] = {{&PlayerController::ItemCup, 6, "RightHand", 0.12f},
               {&PlayerController::ItemMicrophone, 18, "RightHand", 0.12f},
               {&PlayerController::ItemSport, 9, "RightHand", 0.12f},
               {&PlayerController::ItemViolinBow, 20, "RightHand", 0.12f},
               {&PlayerController::ItemViolin, 20, "LeftHand", 0.25f},
               {&PlayerController::ItemGuitar, 10, "LeftHand", 0.25f}};
  for (const Case& c : cases) {
    GameObject* prop = (pc().*c.prop).get();
    ASSERT_NE(prop, nullptr);
    SCOPED_TRACE(prop->name);
    pc().UpdateItem(prop);
    Hold(c.clip);
    for (int f = 0; f < 90; f += 15) {
      Frames(15);
      EXPECT_LT(glm::length(prop->transform.position() - At(c.bone)), c.reach);
    }
  }
  GameObject* left = Under(pc().gameObject(), "LeftBell");
  ASSERT_NE(left, nullptr);
  pc().UpdateItem(pc().ItemSport.get());
  Hold(9);
  Frames(40);
  EXPECT_LT(glm::length(left->transform.position() - At("LeftHand")), 0.12f);
}

// Sitting or lying on the ground he keeps out of the cup and off the dog; a
// foot may touch the cup's wall, never reach in past it. Asleep he lies on
// the pavement, not in it.
TEST_F(Performer, RestingOnTheGroundHeKeepsClearOfTheCupAndTheDog) {
  gc().Dog->SetActive(true);
  Frames(2);
  auto cup = Bounds(ctx.scene->Find("Cup", true));
  cup.first += glm::vec3(0.04f, 0, 0.04f);  // inside its walls
  cup.second -= glm::vec3(0.04f, 0, 0.04f);
  const auto dog = Bounds(gc().Dog.get());
  auto inside = [](glm::vec3 p, const std::pair<glm::vec3, glm::vec3>& box) {
    return glm::all(glm::greaterThan(p, box.first)) && glm::all(glm::lessThan(p, box.second));
  };
  for (int clip : {2, 3, 4, 5, 7, 11, 16}) {
    Hold(clip);
    for (int f = 0; f < 240; f += 40) {
      Frames(40);
      int inCup = 0, onDog = 0;
      float lowest = 9;
      for (const glm::vec3& p : Body()) {
        inCup += inside(p, cup);
        onDog += inside(p, dog);
        lowest = std::min(lowest, p.y);
      }
      EXPECT_EQ(inCup, 0) << "clip " << clip << " frame " << f;
      EXPECT_EQ(onDog, 0) << "clip " << clip << " frame " << f;
      if (clip == 5) {
        EXPECT_GT(lowest, -0.03f) << "frame " << f;
      }
    }
  }
}

TEST_F(Performer, TheFootballMeetsTheFootThatKicksIt) {
  pc().StartRoutine(pc().ChangeAnim(PlayerPose::soccer));
  GameObject* ball = pc().ItemBall.get();
  ASSERT_TRUE(ball->activeSelf());
  // The new pose fades in over 0.3 s; from then on the kicks are his own.
  const int perKick = static_cast<int>(PerformerClips::kKick * 60 + 0.5f);
  Frames(2 * perKick);
  EXPECT_LT(glm::length(ball->transform.position() - At("RightFoot")), 0.3f);
  Frames(perKick);
  EXPECT_LT(glm::length(ball->transform.position() - At("LeftFoot")), 0.3f);
  Frames(perKick / 2);
  EXPECT_GT(ball->transform.position().y, At("Hips").y);
}

}  // namespace
}  // namespace busker::test
