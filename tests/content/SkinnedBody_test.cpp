#include "content/SkinnedBody.h"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "content/LowPolyMesh.h"
#include "platform/Context.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"

namespace busker {
namespace {

// A body standing off the origin with two bones: the hips, and a forearm one
// unit up whose piece reaches one unit further along +y.
class Skin : public ::testing::Test {
 protected:
  Skin() : scope_(ctx) {
    GameObject* root = ctx.scene->CreateObject("Body");
    root->transform.localPosition = {5, 0, 2};
    root->transform.localRotation = glm::angleAxis(0.7f, glm::vec3(0, 1, 0));
    hips = ctx.scene->CreateObject("Hips", root);
    arm = ctx.scene->CreateObject("Arm", hips);
    arm->transform.localPosition = {0, 1, 0};
    body = ctx.scene->CreateObject("Mesh", root)->AddComponent<SkinnedBody>();
    LowPolyMesh m;
    m.SetBone(0);
    m.Triangle({-0.1f, 0, 0}, {0.1f, 0, 0}, {0, 0.5f, 0}, {0, 0, 1});
    m.SetBone(1);
    m.Triangle({-0.1f, 1, 0}, {0.1f, 1, 0}, {0, 2, 0}, {0, 0, 1});
    body->slots.push_back({"Test/Skin", m.mesh(), m.bones()});
    body->bones = {hips, arm};
    body->Bind();
  }
  const MeshData& Drawn() { return *ctx.meshes.Find("Test/Skin").data; }

  Context ctx;
  ContextScope scope_;
  GameObject *hips, *arm;
  SkinnedBody* body;
};

TEST_F(Skin, AtRestTheMeshIsAsBuiltAndABentBoneTakesOnlyItsOwnVertices) {
  const MeshData rest = body->slots[0].rest;
  for (std::size_t i = 0; i < rest.positions.size(); ++i)
    EXPECT_NEAR(glm::length(Drawn().positions[i] - rest.positions[i]), 0, 1e-5f);

  // Bend the arm a quarter turn about x: its tip swings from +y to +z.
  arm->transform.localRotation = glm::angleAxis(glm::radians(90.0f), glm::vec3(1, 0, 0));
  body->LateUpdate();
  const MeshData& d = Drawn();
  for (std::size_t i = 0; i < 3; ++i) EXPECT_NEAR(glm::length(d.positions[i] - rest.positions[i]), 0, 1e-5f);
  EXPECT_NEAR(glm::length(d.positions[5] - glm::vec3(0, 1, 1)), 0, 1e-5f);
  EXPECT_NEAR(glm::length(d.normals[5] - glm::vec3(0, -1, 0)), 0, 1e-5f);
  EXPECT_EQ(d.colors, rest.colors);

  // Moving the whole body moves nothing in its own frame.
  hips->parent()->transform.localPosition += glm::vec3(3, 1, 0);
  body->LateUpdate();
  EXPECT_NEAR(glm::length(Drawn().positions[5] - glm::vec3(0, 1, 1)), 0, 1e-5f);
}

// Headless nobody reads the meshes: frames only mark them, and a read, however
// many frames later, shows where the bones are then.
TEST_F(Skin, TheMeshIsRewrittenWhenReadForTheBonesLatestPlace) {
  const std::uint64_t before = ctx.meshes.Find("Test/Skin").revision;
  for (float deg : {30.0f, 60.0f, 90.0f}) {
    arm->transform.localRotation = glm::angleAxis(glm::radians(deg), glm::vec3(1, 0, 0));
    body->LateUpdate();
  }
  const MeshLibrary::Entry e = ctx.meshes.Find("Test/Skin");
  EXPECT_EQ(e.revision, before + 1) << "one rewrite for three frames";
  EXPECT_NEAR(glm::length(e.data->positions[5] - glm::vec3(0, 1, 1)), 0, 1e-5f);

  // A body gone before the read leaves the mesh as it was.
  arm->transform.localRotation = glm::quat(1, 0, 0, 0);
  body->LateUpdate();
  ctx.scene->Destroy(body->gameObject());
  ctx.scene->EndOfFrame();
  EXPECT_NEAR(glm::length(Drawn().positions[5] - glm::vec3(0, 1, 1)), 0, 1e-5f);
}

}  // namespace
}  // namespace busker
