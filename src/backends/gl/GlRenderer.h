#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include <glm/glm.hpp>

#include "backends/gl/GlBatch.h"
#include "backends/gl/GlFramebuffer.h"
#include "backends/gl/GlMesh.h"
#include "backends/gl/GlShader.h"
#include "backends/gl/GlTexture.h"
#include "backends/gl/TextCache.h"
#include "platform/RectTransform.h"

namespace busker {

class AssetFiles;
class Camera;
class Canvas;
class Context;
class GameObject;
class Image;
class Label;
class MeshRenderer;
class Scene;

// Draws a context's scene into the bound framebuffer at the screen size: the
// main camera's view (lit meshes, then particles, then camera-facing sprites),
// then every canvas by sortOrder, each in depth-first child order. Meshes,
// pictures and texts are uploaded on first use and again when their library
// revision changes. Call Init once with a current GL context and Render once a
// frame after the engine's frame.
class GlRenderer {
 public:
  // The default light, for scenes that bring no Light of their own.
  struct Light {
    glm::vec3 direction{-0.35f, -0.85f, 0.4f};  // from the sun towards the street
    glm::vec3 color{0.6f};
    glm::vec3 ambient{0.5f};
    glm::vec3 fogColor{0.7f, 0.8f, 0.9f};
    float fogStart = 0, fogEnd = 0;  // no haze
    float shadowStrength = 0;        // no ground shadows
    float shadowHeight = 0;
  };
  struct Stats {
    int meshes = 0, shadows = 0, particles = 0, sprites = 0, images = 0, labels = 0, drawCalls = 0;
    // The objects of labels whose text runs out of their rectangle, wider or
    // taller (by name; a layout test lists them).
    std::vector<std::string> overflowingLabels;
    long triangles = 0;  // world meshes and their shadows
    int pieces = 0;      // times the world went to the rasteriser before the frame was done
    int released = 0;    // meshes and pictures whose copy in main memory went (releaseUploads)
    // The still street (see keepStill) was drawn into the kept picture this
    // frame, and the kept picture was copied in rather than the scenery drawn.
    bool stillDrawn = false, stillKept = false;
  };

  // The tints of a button's own image: held down, and not interactable.
  static constexpr float kPressedShade = 0.75f;
  static glm::vec4 ButtonLook(glm::vec4 color, bool pressed, bool interactable);
  // Whether the GL renderer of that name (GL_RENDERER) draws on the CPU.
  static bool SoftwareRasteriser(const std::string& card);

  // Label fonts are read from the game's own files.
  explicit GlRenderer(const AssetFiles& assets);
  ~GlRenderer();
  GlRenderer(const GlRenderer&) = delete;
  GlRenderer& operator=(const GlRenderer&) = delete;

  // False (with the reason in the log) when the shaders do not build.
  bool Init();
  // Init without a word to the log, for a thread that must not reach the
  // game's context: `why` holds what Init would log on failure, version()
  // the driver's own words.
  bool Start(std::string& why);
  const std::string& version() const { return version_; }
  // After Init: makes the window-sized target Render draws the street into
  // with this many samples, and touches it once, so that the first frame
  // does not wait for that memory. Nothing of it shows.
  bool WarmUp(glm::ivec2 size, int samples);
  // Works out what the card will be given for every mesh the scene's
  // renderers name, touching neither GL nor the game's context: for the
  // thread that built the scene, while this one opens the window. The next
  // Render hands it over; what it does not use then is let go.
  void Prepare(Context& ctx);
  void Render(Context& ctx);
  // Low memory: lets go of the card's copies of meshes and pictures and of the
  // rendered label texts. The libraries keep the originals, so whatever the
  // next frame draws is uploaded (or rendered) again then; a mesh the library
  // let go of (releaseUploads) stays on the card.
  void ReleaseCaches();
  // The bound read framebuffer as RGB rows, top row first.
  std::vector<std::uint8_t> ReadPixels(int width, int height) const;

  // The camera the player looks through: the active one on the object tagged
  // "MainCamera", else the first active camera.
  static Camera* MainCamera(const Scene& scene);

  Light light;
  // A software rasteriser (Mesa's llvmpipe, softpipe, SwiftShader) only starts
  // on a frame when it is handed over: the world is then handed over in
  // pieces of about this many triangles, so its raster threads work on one
  // piece while the next is set up, and never hold a whole street at once
  // (the frame's slowest one in a hundred took half as long again as the
  // median without). 0 keeps the frame in one go, as a tiled phone GPU wants
  // it. Init sets it from the GL renderer's name.
  int pieceTriangles = 0;
  static constexpr int kSoftwarePiece = 8000;
  // The setting antiAliasing, given before Init: "on", "off", or automatic
  // (empty or "auto"). Automatic draws the street multisampled when the game
  // asks for it, except on a software rasteriser: there four samples cost more
  // than half of every frame and sixteen megabytes, so the street is drawn
  // plain and keeps its frame rate.
  std::string antiAliasing;
  // Whether the street is drawn with the samples the game asks for. Init
  // sets it from antiAliasing and the GL renderer's name.
  bool multisample = true;
  // Whether the libraries let go of what is on the card: a mesh's arrays
  // (the meshes never rewritten in place), so the street's geometry stands
  // once in memory, not twice, and a painted picture's pixels (painted again
  // should they be wanted). Only for the renderer that draws its context to
  // the end, as the window's does: another renderer of the same context would
  // find no mesh to upload.
  bool releaseUploads = false;
  // Whether the street's still scenery (MeshRenderer::isStatic, opaque) is
  // kept as a picture with its depth: on a software rasteriser every pixel
  // and vertex of the ground and the buildings costs the CPU again each
  // frame, while the camera and the street mostly stand. Once they have
  // stood for a frame, the scenery and its shadows go into a window-sized
  // target (colour, depth and stencil: some four megabytes at 540×960), which
  // every following frame copies in before what moves is drawn over it, as
  // long as the camera, the light, the screen and every still mesh, its
  // place, colour and picture stay as they were (compared each frame).
  // Anything that moves is then drawn with the rest again. A GPU draws the
  // scenery for less than the copy, so Init turns this on for a software
  // rasteriser only; frames with samples never keep it.
  bool keepStill = false;
  const Stats& stats() const { return stats_; }

 private:
  struct CachedMesh {
    std::unique_ptr<GlMesh> mesh;
    std::uint64_t revision = 0;
    glm::vec3 centre{0};  // of the ball around its vertices, in mesh space
    float radius = 0;
    bool onlyCopy = false;  // the library let go of its arrays
  };
  struct PreparedMesh {
    GlMesh::Prepared mesh;
    std::uint64_t revision = 0;
    glm::vec3 centre{0};
    float radius = 0;
  };
  struct DrawItem {
    const MeshRenderer* mr;
    const GlMesh* mesh;
    std::uint64_t revision;  // of the mesh
    glm::mat4 model;
    float distance;
  };
  struct CachedPicture {
    std::unique_ptr<GlTexture> texture;
    std::uint64_t revision = 0;
  };
  // The scene's own Light when it has an active one, else the default.
  Light SceneLight(const Scene& scene) const;
  // `target` is the framebuffer the frame is drawn into; `mayKeep` whether
  // the still street may come from the kept picture (no samples). With
  // mayKeep the target is cleared here, unless the picture (the screen's
  // size, as the target is) is copied over all of it.
  void DrawWorld(Context& ctx, const Camera& cam, glm::vec2 screen, GLuint target, bool mayKeep);
  // What the still street's picture depends on this frame, into stillNow_.
  void StillKey(Context& ctx, const glm::mat4& viewProj, const Light& sun, const Camera& cam, glm::vec2 screen,
                GLuint target, std::size_t stillOpaque, std::size_t stillCasters);
  void DrawParticles(Context& ctx, const Camera& cam, const glm::mat4& viewProj);
  void DrawSprites(Context& ctx, const Camera& cam, const glm::mat4& viewProj);
  void DrawUi(Context& ctx, glm::vec2 screen);
  void DrawUiNode(Context& ctx, const Canvas& canvas, GameObject* go, glm::vec2 screen, float k,
                  glm::vec2 scale);
  // `unit` is the size of one reference unit in screen pixels (canvas scale
  // times the objects' own scale), which sliced picture edges keep.
  void DrawImage(Context& ctx, GameObject* go, const Image& img, const UiRect& r, float unit);
  // Narrows the scissor to a rectangle (RectMask2D), or restores the outer one.
  void PushClip(const UiRect& r);
  void PopClip();
  void DrawLabel(const Label& label, const UiRect& r, float k, glm::vec2 scale);
  // The pixel size a label is drawn at under the player's text size: its own
  // size times the scale, stepped down until the text fits its rectangle
  // (never below its own size). Remembered per text and box.
  int FittedSize(const Label& label, int px, int wrap, int boxHeight);
  // A library mesh on the card (uploaded when its revision is new) with its
  // bounds; null, warned once, for a name nobody registered.
  const CachedMesh* Mesh(Context& ctx, const std::string& name);
  // The texture of a named picture; the white texture when name is empty or
  // unknown (a plain colour then).
  GLuint Picture(Context& ctx, const std::string& name);
  void WarnOnce(const std::string& what);

  GlShader lit_, plain_, flat_;  // lit textured, lit plain colour, UI and sprites
  GlBatch batch_;
  GlFramebuffer msaa_;
  GlFramebuffer still_;  // the kept still street
  // What the kept picture shows (stillKey_) and what this frame's would;
  // stillReady_ once the picture holds stillKey_.
  std::vector<std::uint32_t> stillKey_, stillNow_;
  bool stillReady_ = false;
  GlTexture white_, disc_;
  TextCache text_;
  std::map<std::string, CachedMesh> meshes_;
  std::map<std::string, PreparedMesh> prepared_;
  std::map<std::string, CachedPicture> pictures_;
  std::set<std::string> warned_;
  std::vector<UiRect> clips_;
  std::vector<DrawItem> opaque_, clear_, casters_;  // this frame's, kept for their storage
  std::string version_;
  float textScale_ = 1;
  std::map<std::tuple<std::string, int, bool, int, int, float>, int> fitted_;
  Stats stats_;
  bool ready_ = false;
};

}  // namespace busker
