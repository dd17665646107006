// The renderer's looks for the street and its overlay: pictures sliced into
// nine so their rounded edges keep their size, frames that clip what is in
// them, and the scene's own sun with its haze, unlit surfaces and ground
// shadows. Each case draws a small scene offscreen and reads pixels back.
#include <filesystem>
#include <functional>
#include <string>
#include <thread>

#define GLM_ENABLE_EXPERIMENTAL
#include <glm/gtx/string_cast.hpp>

#include <gtest/gtest.h>
#include <unistd.h>

#include "WindowScene.h"
#include "app/WindowLoop.h"
#include "backends/gl/GlFramebuffer.h"
#include "backends/gl/GlRenderer.h"
#include "backends/sdl/SdlAssets.h"
#include "backends/sdl/SdlWindow.h"
#include "backends/gl/PngFile.h"
#include "platform/Light.h"
#include "platform/MathUtil.h"
#include "platform/RectMask2D.h"

namespace busker::test {
namespace {

glm::ivec3 Rgb(glm::vec3 c) { return glm::ivec3(glm::round(c * 255.0f)); }
bool Close(glm::ivec3 a, glm::ivec3 b, int tol = 3) { return glm::all(glm::lessThanEqual(glm::abs(a - b), glm::ivec3(tol))); }

MeshData Square(float half, bool up, bool closed, bool solid = false);
GameObject* Drawn(Scene& s, const std::string& mesh);

class RendererLook : public ::testing::Test {
 protected:
  RendererLook() : scope_(ctx) { ctx.log.SetQuiet(true); }
  GameObject* CameraAt(glm::vec3 pos, glm::quat rot, glm::vec4 clear = {0, 0, 0, 1}) {
    GameObject* cam = ctx.scene->CreateObject("Main Camera");
    cam->tag = "MainCamera";
    cam->transform.localPosition = pos;
    cam->transform.localRotation = rot;
    cam->AddComponent<Camera>()->clearColor = clear;
    return cam;
  }
  GameObject* Canvas() {
    GameObject* c = ctx.scene->CreateObject("Canvas");
    c->MakeRect();
    c->AddComponent<busker::Canvas>();
    return c;
  }
  // A square under a camera looking straight down, wearing a one-pixel blue
  // picture that counts how often it is painted; null if it could not be made.
  MeshRenderer* BlueSquareSeenFromAbove(int& painted) {
    CameraAt({0, 6, 0}, EulerDegrees(90, 0, 0));
    if (!ctx.meshes.Register("square", Square(1, true, true))) return nullptr;
    if (!ctx.sprites.RegisterPainted("blue", 1, 1, [&painted] {
          ++painted;
          return std::vector<std::uint8_t>{0, 0, 255, 255};
        }))
      return nullptr;
    auto* r = Drawn(*ctx.scene, "square")->GetComponent<MeshRenderer>();
    r->color = {1, 1, 1, 1};
    r->texture = "blue";
    return r;
  }
  // A wide sandy floor whose top is at y = 0, casting no shadow.
  MeshRenderer* Floor() {
    GameObject* floor = ctx.scene->CreateObject("Floor");
    floor->transform.localScale = {20, 0.02f, 20};
    floor->transform.localPosition = {0, -0.01f, 0};
    auto* r = floor->AddComponent<MeshRenderer>();
    r->color = {0.8f, 0.6f, 0.4f, 1};
    r->castShadow = false;
    return r;
  }
  // A white box half a unit wide, floating at `pos`.
  GameObject* Box(const char* name, glm::vec3 pos) {
    GameObject* box = ctx.scene->CreateObject(name);
    box->transform.localPosition = pos;
    box->transform.localScale = glm::vec3(0.5f);
    box->AddComponent<MeshRenderer>();
    return box;
  }
  // Draws w×h pixels (reference 540×960 when the size is that) and reads them back.
  PngFile::Image Draw(int w, int h) {
    std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    for (char& c : name)
      if (c == '/') c = '_';
    // The process id keeps two runs of the suite at once on one machine apart.
    std::string path = (std::filesystem::temp_directory_path() /
                        ("busker_look_" + name + "_" + std::to_string(getpid()) + ".png"))
                           .string();
    PngFile::Image img;
    EXPECT_TRUE(RenderOffscreenPng(ctx, w, h, path));
    EXPECT_TRUE(PngFile::Read(path, img));
    std::filesystem::remove(path);
    return img;
  }
  Context ctx;
  ContextScope scope_;
};

// One renderer that draws frame after frame into a 32×32 target, as the
// window's does, for what it keeps from one frame to the next.
struct LiveRenderer {
  explicit LiveRenderer(Context& c) : ctx(c) {
    opened = window.Open(HiddenWindow()) && renderer.Init() && target.Ensure(32, 32, 0);
    ctx.screen.size = {32, 32};
  }
  ~LiveRenderer() { glBindFramebuffer(GL_FRAMEBUFFER, 0); }
  PngFile::Image Frame() {
    target.Bind();
    renderer.Render(ctx);
    return PngFile::Image{32, 32, 3, renderer.ReadPixels(32, 32)};
  }
  Context& ctx;
  SdlWindow window;
  SdlAssets assets;
  GlRenderer renderer{assets};
  GlFramebuffer target;
  bool opened = false;
};

// A rounded slab 16 pixels square with 6-pixel edges, drawn 200×100: sliced,
// its corners keep their 6 units, so 3 units in and 8 up is already the
// slab's solid side; stretched, the corner grows and that spot is clear.
TEST_F(RendererLook, SlicedPicturesKeepTheirEdges) {
  BUSKER_NEEDS_DISPLAY();
  CameraAt({0, 0, -5}, glm::quat(1, 0, 0, 0));
  std::vector<std::uint8_t> px(16 * 16 * 4, 0);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) {
      glm::vec2 q = glm::max(glm::abs(glm::vec2(x + 0.5f, y + 0.5f) - 8.0f) - 2.0f, 0.0f);
      if (glm::length(q) <= 6) {
        px[(y * 16 + x) * 4] = 255;
        px[(y * 16 + x) * 4 + 3] = 255;
      }
    }
  for (bool sliced : {false, true}) {
    SCOPED_TRACE(sliced ? "sliced" : "stretched");
    ASSERT_TRUE(ctx.sprites.Register("slab", 16, 16, px, sliced ? PictureBorder{6, 6, 6, 6, 1} : PictureBorder{}));
    GameObject* canvas = Canvas();
    UiBox(*ctx.scene, canvas, "Slab", {0, 0}, {200, 100}, {1, 1, 1, 1})->GetComponent<Image>()->sprite = "slab";
    PngFile::Image img = Draw(540, 960);
    ASSERT_EQ(img.width, 540);
    EXPECT_EQ(PixelAt(img, 1, 1), glm::ivec3(0)) << "the corner is clear either way";
    EXPECT_EQ(PixelAt(img, 100, 50), glm::ivec3(255, 0, 0));
    EXPECT_EQ(PixelAt(img, 3, 8).r, sliced ? 255 : 0);
    EXPECT_EQ(PixelAt(img, 196, 91).r, sliced ? 255 : 0);
    ctx.scene->Destroy(canvas);
    ctx.scene->EndOfFrame();
  }
}

// A bar fill that slides out of its frame shows only inside the frame; nested
// frames clip to where both overlap.
TEST_F(RendererLook, MaskedFramesClipWhatIsInThem) {
  BUSKER_NEEDS_DISPLAY();
  CameraAt({0, 0, -5}, glm::quat(1, 0, 0, 0));
  GameObject* canvas = Canvas();
  GameObject* frame = UiBox(*ctx.scene, canvas, "Frame", {0.5f, 0.5f}, {200, 100}, {0, 0, 1, 1});  // 170..370 x 430..530
  frame->AddComponent<RectMask2D>();
  GameObject* fill = UiBox(*ctx.scene, frame, "Fill", {0.5f, 0.5f}, {400, 60}, {0, 1, 0, 1});  // 70..470
  GameObject* inner = UiBox(*ctx.scene, frame, "Inner", {0.5f, 0.5f}, {60, 60}, {0, 0, 0, 0});
  inner->rect()->anchoredPosition = {100, 0};  // 340..400: half out of the outer frame
  inner->AddComponent<RectMask2D>();
  UiBox(*ctx.scene, inner, "Deep", {0.5f, 0.5f}, {200, 20}, {1, 0, 0, 1});  // 270..470 before clipping
  (void)fill;
  PngFile::Image img = Draw(540, 960);
  ASSERT_EQ(img.width, 540);
  EXPECT_EQ(PixelAt(img, 200, 480), glm::ivec3(0, 255, 0));
  EXPECT_EQ(PixelAt(img, 120, 480), glm::ivec3(0)) << "left of the frame";
  EXPECT_EQ(PixelAt(img, 420, 480), glm::ivec3(0)) << "right of the frame";
  EXPECT_EQ(PixelAt(img, 360, 480), glm::ivec3(255, 0, 0)) << "inside both frames";
  EXPECT_EQ(PixelAt(img, 320, 480), glm::ivec3(0, 255, 0)) << "outside the inner frame";
  EXPECT_EQ(PixelAt(img, 385, 480), glm::ivec3(0)) << "inside the inner, outside the outer";
}

struct LightCase {
  const char* name;
  std::function<void(Light&)> set;
  bool unlit;
  glm::vec3 expect;  // at the middle of the picture
  bool twoCasters = false;  // a second box whose shadow falls on the same spot
};

// A square in the ground plane, three vertices a triangle as content makes
// them, seen from straight above (up: its front faces the camera). An open
// one may still mark its triangles as pieces of a solid.
MeshData Square(float half, bool up, bool closed, bool solid) {
  MeshData m;
  const glm::vec3 a{-half, 0, -half}, b{half, 0, -half}, c{half, 0, half}, d{-half, 0, half};
  m.positions = up ? std::vector<glm::vec3>{a, d, c, a, c, b} : std::vector<glm::vec3>{a, b, c, a, c, d};
  m.normals.assign(6, glm::vec3(0, up ? 1 : -1, 0));
  m.closed = closed;
  if (solid) m.solid.assign(2, 1);
  return m;
}

GameObject* Drawn(Scene& s, const std::string& mesh) {
  GameObject* g = s.CreateObject("Square");
  auto* r = g->AddComponent<MeshRenderer>();
  r->mesh = mesh;
  r->color = {1, 0, 0, 1};
  r->unlit = true;
  r->castShadow = false;
  return g;
}

// The backs of closed meshes, and of the solid pieces of open ones, are left
// out; an open piece (a leaf, a sign) shows from either side.
TEST_F(RendererLook, OnlyClosedMeshesHideTheirBacks) {
  BUSKER_NEEDS_DISPLAY();
  const struct {
    bool up, closed, solid, seen;
  } cases[] = {{true, true, false, true},   {false, true, false, false}, {false, false, false, true},
               {true, false, false, true},  {false, false, true, false}, {true, false, true, true}};
  CameraAt({0, 6, 0}, EulerDegrees(90, 0, 0));
  Drawn(*ctx.scene, "square");
  for (const auto& k : cases) {
    ASSERT_TRUE(ctx.meshes.Register("square", Square(2, k.up, k.closed, k.solid)));
    PngFile::Image img = Draw(32, 32);
    ASSERT_EQ(img.width, 32) << "nothing was drawn";
    EXPECT_EQ(PixelAt(img, 16, 16) == glm::ivec3(255, 0, 0), k.seen)
        << "up " << k.up << " closed " << k.closed << " solid " << k.solid;
  }
}

// An open mesh draws its solid pieces with their backs left out and its open
// ones with both sides, in one frame: a facing-away solid square beside a
// facing-away open one.
TEST_F(RendererLook, AnOpenMeshHidesOnlyTheBacksOfItsSolidPieces) {
  BUSKER_NEEDS_DISPLAY();
  MeshData solidLeft = Square(1, false, false, true), openRight = Square(1, false, false);
  for (glm::vec3& p : solidLeft.positions) p.x -= 1.5f;
  for (glm::vec3& p : openRight.positions) p.x += 1.5f;
  // The open square first, so the solid one must be moved ahead of it.
  MeshData both = openRight;
  both.positions.insert(both.positions.end(), solidLeft.positions.begin(), solidLeft.positions.end());
  both.normals.insert(both.normals.end(), solidLeft.normals.begin(), solidLeft.normals.end());
  both.solid = {0, 0, 1, 1};
  ASSERT_TRUE(ctx.meshes.Register("pair", both));
  CameraAt({0, 6, 0}, EulerDegrees(90, 0, 0));
  Drawn(*ctx.scene, "pair");
  PngFile::Image img = Draw(64, 32);
  ASSERT_EQ(img.width, 64) << "nothing was drawn";
  // Seen from above, world -x is on the left of the picture.
  EXPECT_NE(PixelAt(img, 32 - 6, 16), glm::ivec3(255, 0, 0)) << "the solid square's back is left out";
  EXPECT_EQ(PixelAt(img, 32 + 6, 16), glm::ivec3(255, 0, 0)) << "the open square shows its back";
}

// A body that moves every frame rewrites its mesh in place: the same
// renderer's next frame follows, shared corners and all.
TEST_F(RendererLook, AMeshRewrittenInPlaceIsDrawnWhereItMovedTo) {
  BUSKER_NEEDS_DISPLAY();
  CameraAt({0, 6, 0}, EulerDegrees(90, 0, 0));
  ASSERT_TRUE(ctx.meshes.Register("square", Square(1, true, true)));
  Drawn(*ctx.scene, "square");
  LiveRenderer live(ctx);
  ASSERT_TRUE(live.opened);
  ASSERT_EQ(PixelAt(live.Frame(), 16, 16), glm::ivec3(255, 0, 0));
  for (glm::vec3& p : ctx.meshes.Edit("square").positions) p.x += 3;
  PngFile::Image after = live.Frame();
  EXPECT_EQ(PixelAt(after, 16, 16), glm::ivec3(0, 0, 0)) << "the square left the middle";
  int red = 0;
  for (int x = 0; x < 32; ++x) red += PixelAt(after, x, 16) == glm::ivec3(255, 0, 0);
  EXPECT_GT(red, 3) << "and is drawn beside it, whole";
}

// The window's renderer lets the libraries' copies of what it put on the card
// go: the frames after, and those after a low-memory release, draw the same,
// the picture painted again only when the card's copy went too.
TEST_F(RendererLook, WhatIsOnTheCardIsDrawnAfterTheLibrariesLetItGo) {
  BUSKER_NEEDS_DISPLAY();
  int painted = 0;
  MeshRenderer* r = BlueSquareSeenFromAbove(painted);
  ASSERT_NE(r, nullptr);
  LiveRenderer live(ctx);
  ASSERT_TRUE(live.opened);
  live.renderer.releaseUploads = true;
  const glm::ivec3 blue(0, 0, 255);

  EXPECT_EQ(PixelAt(live.Frame(), 16, 16), blue);
  EXPECT_EQ(live.renderer.stats().released, 2);
  EXPECT_TRUE(ctx.meshes.Find("square").released());
  EXPECT_TRUE(ctx.sprites.Peek("blue")->rgba.empty());

  EXPECT_EQ(PixelAt(live.Frame(), 16, 16), blue);
  EXPECT_EQ(live.renderer.stats().released, 0);
  EXPECT_EQ(painted, 1);

  live.renderer.ReleaseCaches();
  EXPECT_EQ(PixelAt(live.Frame(), 16, 16), blue) << "the mesh stayed on the card";
  EXPECT_EQ(painted, 2);
}

// A still mesh's picture, let go of after its upload, is not painted again
// by the frames that check whether the kept still street still holds.
TEST_F(RendererLook, AStillMeshsPictureLetGoOfStaysUnpainted) {
  BUSKER_NEEDS_DISPLAY();
  int painted = 0;
  MeshRenderer* r = BlueSquareSeenFromAbove(painted);
  ASSERT_NE(r, nullptr);
  r->isStatic = true;
  LiveRenderer live(ctx);
  ASSERT_TRUE(live.opened);
  live.renderer.releaseUploads = true;
  live.renderer.keepStill = true;
  for (int i = 0; i < 3; ++i) EXPECT_EQ(PixelAt(live.Frame(), 16, 16), glm::ivec3(0, 0, 255));
  EXPECT_TRUE(live.renderer.stats().stillKept);
  EXPECT_EQ(painted, 1);
  EXPECT_TRUE(ctx.sprites.Peek("blue")->rgba.empty());
}

// The meshes worked out on the building thread before the window opened
// (Prepare) draw the picture uploaded ones do: a faceted square (no normals,
// welded on the way) and a smooth one. A mesh registered anew after that is
// drawn as it now is, not as it was worked out.
TEST_F(RendererLook, MeshesWorkedOutBeforeTheWindowOpenedDrawAsUploadedOnes) {
  BUSKER_NEEDS_DISPLAY();
  CameraAt({0, 6, 0}, EulerDegrees(90, 0, 0));
  MeshData faceted = Square(1, true, true), smooth = Square(1, true, true);
  faceted.normals.clear();
  for (glm::vec3& p : faceted.positions) p.x -= 1.5f;
  for (glm::vec3& p : smooth.positions) p.x += 1.5f;
  ASSERT_TRUE(ctx.meshes.Register("faceted", faceted));
  ASSERT_TRUE(ctx.meshes.Register("smooth", smooth));
  ASSERT_TRUE(ctx.meshes.Register("moved", Square(0.5f, true, true)));
  Drawn(*ctx.scene, "faceted");
  Drawn(*ctx.scene, "smooth");
  Drawn(*ctx.scene, "moved");
  SdlWindow window;
  ASSERT_TRUE(window.Open(HiddenWindow()));
  SdlAssets assets;
  auto picture = [&](bool prepared) {
    GlRenderer renderer(assets);
    if (prepared) std::thread([&] { renderer.Prepare(ctx); }).join();
    GlFramebuffer target;
    EXPECT_TRUE(renderer.Init() && target.Ensure(64, 32, 0));
    ctx.screen.size = {64, 32};
    target.Bind();
    renderer.Render(ctx);
    std::vector<std::uint8_t> px = renderer.ReadPixels(64, 32);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return px;
  };
  const std::vector<std::uint8_t> uploaded = picture(false);
  EXPECT_TRUE(picture(true) == uploaded);

  GlRenderer renderer(assets);
  renderer.Prepare(ctx);
  MeshData moved = Square(0.5f, true, true);
  for (glm::vec3& p : moved.positions) p.z += 1.5f;  // off the picture's middle row
  ASSERT_TRUE(ctx.meshes.Register("moved", moved));
  GlFramebuffer target;
  ASSERT_TRUE(renderer.Init() && target.Ensure(64, 32, 0));
  target.Bind();
  renderer.Render(ctx);
  PngFile::Image img{64, 32, 3, renderer.ReadPixels(64, 32)};
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  EXPECT_EQ(PixelAt(img, 32, 16), glm::ivec3(0)) << "the square registered anew has moved off the middle";
  EXPECT_EQ(PixelAt(img, 32 - 6, 16), glm::ivec3(255, 0, 0));
  EXPECT_EQ(PixelAt(img, 32 + 6, 16), glm::ivec3(255, 0, 0));
}

// A software rasteriser is handed the world in pieces as they fill up: ten
// overlapping cubes of 12 triangles, in pieces of 50, go over in two (after
// the fifth and the tenth), and the picture is the one drawn in one go, the
// nearer cubes still in front of the farther ones drawn in another piece.
TEST_F(RendererLook, TheWorldHandedOverInPiecesLooksTheSame) {
  BUSKER_NEEDS_DISPLAY();
  CameraAt({0, 0, -8}, glm::quat(1, 0, 0, 0));
  for (int i = 0; i < 10; ++i) {
    GameObject* g = ctx.scene->CreateObject("Cube");
    g->transform.localPosition = {0.3f * static_cast<float>(i) - 1.35f, 0.1f * static_cast<float>(i % 3),
                                  0.4f * static_cast<float>(i)};
    g->transform.localRotation = EulerDegrees(20.0f * static_cast<float>(i), 35, 0);
    auto* r = g->AddComponent<MeshRenderer>();
    r->color = {0.1f * static_cast<float>(i), 1 - 0.1f * static_cast<float>(i), 0.5f, 1};
    r->castShadow = false;
  }
  SdlWindow window;
  ASSERT_TRUE(window.Open(HiddenWindow()));
  SdlAssets assets;
  GlRenderer renderer(assets);
  GlFramebuffer target;
  ASSERT_TRUE(renderer.Init() && target.Ensure(64, 64, 0));
  ctx.screen.size = {64, 64};
  auto frame = [&](int piece) {
    renderer.pieceTriangles = piece;
    target.Bind();
    renderer.Render(ctx);
    return renderer.ReadPixels(64, 64);
  };
  const std::vector<std::uint8_t> whole = frame(0);
  EXPECT_EQ(renderer.stats().pieces, 0);
  const std::vector<std::uint8_t> pieces = frame(50);
  EXPECT_EQ(renderer.stats().pieces, 2);
  EXPECT_EQ(renderer.stats().meshes, 10) << "every cube is in sight";
  EXPECT_TRUE(pieces == whole) << "the pieces draw the picture drawn in one go";
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// The still street is kept as a picture while it and the camera stand: a
// floor and a box that are still (the box's shadow on the floor goes into
// the picture), a box that moves, casting a shadow over the still one's. A
// frame over the kept picture is the frame drawn whole (the moving shadow
// darkens only where the still one has not, so the stencil came along).
// Whatever changes, the next frame is drawn whole again, and the one after
// it goes back into the picture.
TEST_F(RendererLook, TheStillStreetIsKeptUntilItOrTheCameraMoves) {
  BUSKER_NEEDS_DISPLAY();
  GameObject* cam = CameraAt({0.5f, 6, 0}, EulerDegrees(90, 0, 0), {0.2f, 0.2f, 0.2f, 1});
  MeshRenderer* fr = Floor();
  fr->isStatic = true;
  GameObject* still = Box("Still", {-0.2f, 1.2f, 0});
  still->GetComponent<MeshRenderer>()->isStatic = true;
  GameObject* moving = Box("Moving", {-0.5f, 1.6f, 0.2f});
  moving->GetComponent<MeshRenderer>()->color = {0.2f, 0.4f, 1, 1};
  GameObject* sun = ctx.scene->CreateObject("Sun");
  sun->transform.localRotation = LookRotation(glm::normalize(glm::vec3(1, -1, 0)));
  auto* light = sun->AddComponent<Light>();
  light->ambient = glm::vec3(0.6f);
  light->shadowStrength = 0.5f;

  SdlWindow window;
  ASSERT_TRUE(window.Open(HiddenWindow()));
  SdlAssets assets;
  GlRenderer kept(assets), whole(assets);
  GlFramebuffer target;
  ASSERT_TRUE(kept.Init() && whole.Init() && target.Ensure(64, 64, 0));
  kept.keepStill = true;
  whole.keepStill = false;
  ctx.screen.size = {64, 64};
  auto frame = [&](GlRenderer& r) {
    target.Bind();
    r.Render(ctx);
    return r.ReadPixels(target.width(), target.height());
  };
  // Drawn whole, then into the picture, then from it.
  auto settles = [&] {
    const std::vector<std::uint8_t> want = frame(whole);
    EXPECT_TRUE(frame(kept) == want);
    EXPECT_FALSE(kept.stats().stillKept) << "right after a change";
    EXPECT_TRUE(frame(kept) == want);
    EXPECT_TRUE(kept.stats().stillDrawn && kept.stats().stillKept) << "once it stood a frame";
    EXPECT_TRUE(frame(kept) == want);
    EXPECT_TRUE(kept.stats().stillKept && !kept.stats().stillDrawn) << "from then on";
    EXPECT_LT(kept.stats().meshes, whole.stats().meshes) << "the still meshes are not drawn again";
  };
  {
    SCOPED_TRACE("first sight");
    settles();
  }
  {
    SCOPED_TRACE("what moves moved");
    moving->transform.localPosition.x += 0.3f;
    const std::vector<std::uint8_t> want = frame(whole);
    EXPECT_TRUE(frame(kept) == want);
    EXPECT_TRUE(kept.stats().stillKept) << "the picture stays";
  }
  const std::pair<const char*, std::function<void()>> changes[] = {
      {"camera moved", [&] { cam->transform.localPosition.x += 0.1f; }},
      {"still box moved", [&] { still->transform.localPosition.z += 0.2f; }},
      {"floor recoloured", [&] { fr->color = {0.3f, 0.7f, 0.3f, 1}; }},
      {"sun turned", [&] { sun->transform.localRotation = LookRotation(glm::normalize(glm::vec3(1, -2, 0.3f))); }},
      {"screen resized",
       [&] {
         ctx.screen.size = {48, 64};
         ASSERT_TRUE(target.Ensure(48, 64, 0));
       }},
  };
  for (const auto& [what, change] : changes) {
    SCOPED_TRACE(what);
    change();
    settles();
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// The game asks for four samples; the setting decides whether the street
// gets them: on, off, or on except on a software rasteriser. A square turned
// 30 degrees, red on black: drawn multisampled its edges are blends of both,
// drawn plain every pixel is one or the other.
TEST_F(RendererLook, TheSettingDecidesWhetherEdgesAreSmoothed) {
  BUSKER_NEEDS_DISPLAY();
  CameraAt({0, 6, 0}, EulerDegrees(90, 0, 0));
  ASSERT_TRUE(ctx.meshes.Register("square", Square(1.5f, true, true)));
  Drawn(*ctx.scene, "square")->transform.localRotation = EulerDegrees(0, 30, 0);
  ctx.screen.antiAliasing = 4;
  std::string card;
  {
    SdlWindow window;
    ASSERT_TRUE(window.Open(HiddenWindow()));
    if (const GLubyte* name = glGetString(GL_RENDERER)) card = reinterpret_cast<const char*>(name);
  }
  const bool software = GlRenderer::SoftwareRasteriser(card);
  for (const char* setting : {"on", "off", "auto", ""}) {
    SCOPED_TRACE(std::string("antiAliasing \"") + setting + "\"");
    ctx.app.settings.antiAliasing = setting;
    PngFile::Image img = Draw(64, 64);
    ASSERT_EQ(img.width, 64) << "nothing was drawn";
    int blended = 0;
    for (int y = 0; y < 64; ++y)
      for (int x = 0; x < 64; ++x) {
        const glm::ivec3 p = PixelAt(img, x, y);
        blended += p != glm::ivec3(255, 0, 0) && p != glm::ivec3(0);
      }
    const bool smooth = std::string(setting) == "on" || (std::string(setting) != "off" && !software);
    if (smooth)
      EXPECT_GT(blended, 20) << card;
    else
      EXPECT_EQ(blended, 0) << card;
  }
}

class SceneLight : public RendererLook, public ::testing::WithParamInterface<LightCase> {};

// A camera straight down on a white floor with a box floating above it, the
// sun slanting in from the left so that the box's shadow falls right under
// the middle of the picture.
TEST_P(SceneLight, ShadesTheStreetItsWay) {
  BUSKER_NEEDS_DISPLAY();
  CameraAt({1, 6, 0}, EulerDegrees(90, 0, 0), {0.2f, 0.2f, 0.2f, 1});
  Floor()->unlit = GetParam().unlit;
  Box("Box", {-0.2f, 1.2f, 0});
  if (GetParam().twoCasters) Box("Other", {-0.6f, 1.6f, 0});
  GameObject* sun = ctx.scene->CreateObject("Sun");
  sun->transform.localRotation = LookRotation(glm::normalize(glm::vec3(1, -1, 0)));
  auto* light = sun->AddComponent<Light>();
  light->intensity = 0;
  light->ambient = glm::vec3(1);
  GetParam().set(*light);
  PngFile::Image img = Draw(64, 64);
  ASSERT_EQ(img.width, 64);
  EXPECT_TRUE(Close(PixelAt(img, 32, 32), Rgb(GetParam().expect)))
      << glm::to_string(PixelAt(img, 32, 32)) << " want " << glm::to_string(Rgb(GetParam().expect));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SceneLight,
    ::testing::Values(
        LightCase{"AmbientOnly", [](Light&) {}, false, {0.8f, 0.6f, 0.4f}},
        LightCase{"DimAmbient", [](Light& l) { l.ambient = glm::vec3(0.5f); }, false, {0.4f, 0.3f, 0.2f}},
        LightCase{"SunFromAbove",
                  [](Light& l) {
                    l.ambient = glm::vec3(0.25f);
                    l.intensity = 1;
                    l.color = {0.5f, 0.5f, 0.5f};  // at 45 degrees: 0.5 × 0.707
                  },
                  false, glm::vec3(0.8f, 0.6f, 0.4f) * (0.25f + 0.5f * 0.70710678f)},
        LightCase{"UnlitIgnoresTheLight", [](Light& l) { l.ambient = glm::vec3(0.1f); }, true, {0.8f, 0.6f, 0.4f}},
        LightCase{"HazeAtDistance",
                  [](Light& l) {
                    l.fogColor = {0, 1, 0};
                    l.fogStart = 0.5f;
                    l.fogEnd = 1;
                  },
                  false, {0, 1, 0}},
        LightCase{"UnlitKeepsClearOfHaze",
                  [](Light& l) {
                    l.fogColor = {0, 1, 0};
                    l.fogEnd = 1;
                  },
                  true, {0.8f, 0.6f, 0.4f}},
        LightCase{"GroundShadow", [](Light& l) { l.shadowStrength = 0.5f; }, false, {0.4f, 0.3f, 0.2f}},
        LightCase{"OverlappingShadowsDarkenOnce", [](Light& l) { l.shadowStrength = 0.5f; }, false,
                  {0.4f, 0.3f, 0.2f}, true},
        LightCase{"NoShadowWithoutStrength", [](Light& l) { l.shadowStrength = 0; }, false, {0.8f, 0.6f, 0.4f}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace busker::test
