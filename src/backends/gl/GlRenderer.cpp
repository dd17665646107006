#include "backends/gl/GlRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "backends/gl/Frustum.h"
#include "platform/Camera.h"
#include "platform/Context.h"
#include "platform/GameObject.h"
#include "platform/Light.h"
#include "platform/Log.h"
#include "platform/MeshRenderer.h"
#include "platform/ParticleSystem.h"
#include "platform/SpriteRenderer.h"

namespace busker {

namespace {

// Light is worked out per vertex: the street is faceted low-poly, so
// per-pixel lighting would look the same and cost a software rasteriser most
// of its frame. Haze grows with the depth along the view, which (unlike the
// distance from the eye) runs evenly across a triangle, so the pixel only
// turns it into an amount. Both sides of a surface are lit as its front, so
// single-sided quads and planes look right from behind; the fragment picks the
// side it shows. The colour leaves the vertex already lit, once for each side,
// so the rasteriser carries 8 values across a triangle rather than 13 (and
// the plain program no texture coordinates). Unlit surfaces (the sky, glowing
// windows) keep their colour as it is and never fade into the haze.
const char* kLitVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aUv;
uniform mat4 uModel;
uniform mat4 uViewProj;
uniform mat3 uNormalMat;
uniform vec4 uColor;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform float uUnlit;
uniform vec3 uEye;
uniform vec3 uLook;
out vec4 vFront;
out vec3 vBack;
out float vDepth;
#ifdef TEXTURED
out vec2 vUv;
#endif
void main() {
  vec4 world = uModel * vec4(aPos, 1.0);
  vec4 c = aColor * uColor;
#ifdef TEXTURED
  vUv = aUv;
#endif
  if (uUnlit > 0.5) {
    vFront = c;
    vBack = c.rgb;
    vDepth = -1.0e6;
  } else {
    float d = dot(normalize(uNormalMat * aNormal), -uLightDir);
    vFront = vec4(c.rgb * (uAmbient + uLightColor * max(d, 0.0)), c.a);
    vBack = c.rgb * (uAmbient + uLightColor * max(-d, 0.0));
    vDepth = dot(world.xyz - uEye, uLook);
  }
  gl_Position = uViewProj * world;
}
)";

// Fragments work at medium precision (16 bits on many phones), enough for
// colours; the haze depth (whose "no haze" mark lies beyond medium's range)
// and texture coordinates are kept at high.
const char* kLitFragment = R"(
in vec4 vFront;
in vec3 vBack;
in highp float vDepth;
#ifdef TEXTURED
in highp vec2 vUv;
uniform sampler2D uTex;
#endif
uniform vec3 uFogColor;
uniform vec2 uFog;
layout(location = 0) out vec4 fragColor;
void main() {
  vec4 base = vec4(gl_FrontFacing ? vFront.rgb : vBack, vFront.a);
#ifdef TEXTURED
  // Mesh coordinates put v = 0 at the bottom; pictures are stored top row first.
  base *= texture(uTex, vec2(vUv.x, 1.0 - vUv.y));
#endif
  float fog = uFog.y > uFog.x ? clamp((vDepth - uFog.x) / (uFog.y - uFog.x), 0.0, 1.0) : 0.0;
  fragColor = vec4(mix(base.rgb, uFogColor, fog), base.a);
}
)";

const char* kFlatVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uMvp;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = uMvp * vec4(aPos, 1.0);
}
)";

const char* kFlatFragment = R"(
in highp vec2 vUv;
in vec4 vColor;
uniform sampler2D uTex;
layout(location = 0) out vec4 fragColor;
void main() {
  fragColor = texture(uTex, vUv) * vColor;
}
)";

}  // namespace

GlRenderer::GlRenderer(const AssetFiles& assets) : text_(assets) {}

bool GlRenderer::SoftwareRasteriser(const std::string& card) {
  for (const char* name : {"llvmpipe", "softpipe", "SwiftShader"})
    if (card.find(name) != std::string::npos) return true;
  return false;
}
GlRenderer::~GlRenderer() = default;

glm::vec4 GlRenderer::ButtonLook(glm::vec4 c, bool pressed, bool interactable) {
  if (!interactable) {
    float grey = 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
    glm::vec3 g = glm::mix(glm::vec3(c), glm::vec3(grey), 0.85f) * 0.7f;
    return {g, c.a};
  }
  if (pressed) return {glm::vec3(c) * kPressedShade, c.a};
  return c;
}

bool GlRenderer::Init() {
  std::string why;
  const bool ok = Start(why);
  if (!version_.empty()) LogInfo("renderer: " + version_);
  if (!ok) LogError(why);
  return ok;
}

bool GlRenderer::Start(std::string& why) {
  if (const GLubyte* v = glGetString(GL_VERSION)) version_ = reinterpret_cast<const char*>(v);
  const GLubyte* name = glGetString(GL_RENDERER);
  const std::string card = name ? reinterpret_cast<const char*>(name) : "";
  const bool software = SoftwareRasteriser(card);
  pieceTriangles = software ? kSoftwarePiece : 0;
  keepStill = software;
  multisample = antiAliasing == "on" || (antiAliasing != "off" && !software);
  std::string err;
  const std::string textured = "#define TEXTURED\n";
  if (!lit_.Build(textured + kLitVertex, textured + kLitFragment, err) ||
      !plain_.Build(kLitVertex, kLitFragment, err) ||
      !flat_.Build(kFlatVertex, kFlatFragment, err)) {
    why = "renderer: shaders do not build: " + err;
    return false;
  }
  GlShader::ReleaseCompiler();
  const std::uint8_t white[4] = {255, 255, 255, 255};
  white_.Upload(1, 1, white);
  // A soft round dot for particles.
  const int n = 32;
  std::vector<std::uint8_t> disc(n * n * 4, 255);
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      float dx = (x + 0.5f) / n * 2 - 1, dy = (y + 0.5f) / n * 2 - 1;
      float a = std::clamp((1 - std::sqrt(dx * dx + dy * dy)) * 4, 0.0f, 1.0f);
      disc[(y * n + x) * 4 + 3] = static_cast<std::uint8_t>(a * 255);
    }
  disc_.Upload(n, n, disc.data());
  ready_ = true;
  return true;
}

Camera* GlRenderer::MainCamera(const Scene& scene) {
  if (GameObject* g = scene.FindWithTag("MainCamera"))
    if (auto* c = g->GetComponent<Camera>(); c && c->isActiveAndEnabled()) return c;
  return scene.FindComponent<Camera>();
}

void GlRenderer::WarnOnce(const std::string& what) {
  if (warned_.insert(what).second) LogWarning("renderer: " + what);
}

namespace {
// A ball around the vertices, for leaving out what the camera cannot see.
void Ball(const std::vector<glm::vec3>& p, glm::vec3& centre, float& radius) {
  glm::vec3 lo(0), hi(0);
  if (!p.empty()) lo = hi = p[0];
  for (const glm::vec3& v : p) {
    lo = glm::min(lo, v);
    hi = glm::max(hi, v);
  }
  centre = (lo + hi) * 0.5f;
  float r2 = 0;
  for (const glm::vec3& v : p) r2 = std::max(r2, glm::dot(v - centre, v - centre));
  radius = std::sqrt(r2);
}
}  // namespace

void GlRenderer::Prepare(Context& ctx) {
  if (!ctx.scene) return;
  for (MeshRenderer* mr : ctx.scene->FindComponents<MeshRenderer>()) {
    if (prepared_.count(mr->mesh)) continue;
    MeshLibrary::Entry e = ctx.meshes.Peek(mr->mesh);
    if (!e.data) continue;  // a built-in, or a name the first frame warns of
    PreparedMesh& p = prepared_[mr->mesh];
    p.mesh = GlMesh::Prepare(*e.data);
    p.revision = e.revision;
    Ball(e.data->positions, p.centre, p.radius);
  }
}

const GlRenderer::CachedMesh* GlRenderer::Mesh(Context& ctx, const std::string& name) {
  MeshLibrary::Entry e = ctx.meshes.Find(name);
  if (!e.data) {
    if (auto it = meshes_.find(name); e.released() && it != meshes_.end() && it->second.revision == e.revision)
      return &it->second;
    WarnOnce("no mesh named " + name);
    return nullptr;
  }
  CachedMesh& c = meshes_[name];
  if (!c.mesh || c.revision != e.revision) {
    auto ready = prepared_.find(name);
    if (!c.mesh && ready != prepared_.end() && ready->second.revision == e.revision) {
      c.mesh = std::make_unique<GlMesh>();
      c.mesh->Upload(std::move(ready->second.mesh), e.layout);
      c.centre = ready->second.centre;
      c.radius = ready->second.radius;
    } else {
      if (!c.mesh) c.mesh = std::make_unique<GlMesh>();
      // A mesh rewritten in place keeps its layout: only its vertices go up.
      c.mesh->Update(*e.data, e.layout);
      Ball(e.data->positions, c.centre, c.radius);
    }
    c.revision = e.revision;
    c.onlyCopy = releaseUploads && ctx.meshes.Release(name);
    if (c.onlyCopy) {
      c.mesh->Seal();
      ++stats_.released;
    }
  }
  return &c;
}

GLuint GlRenderer::Picture(Context& ctx, const std::string& name) {
  if (name.empty()) return white_.id();
  const SpriteLibrary::Picture* p = ctx.sprites.Peek(name);
  if (!p) {
    WarnOnce("no picture named " + name);
    return white_.id();
  }
  CachedPicture& c = pictures_[name];
  if (!c.texture || c.revision != p->revision) {
    p = ctx.sprites.Find(name);  // painted now if it never was
    if (!c.texture) c.texture = std::make_unique<GlTexture>();
    c.texture->Upload(p->width, p->height, p->rgba.data());
    c.revision = p->revision;
    if (releaseUploads && ctx.sprites.Release(name)) ++stats_.released;
  }
  return c.texture->id();
}

void GlRenderer::Render(Context& ctx) {
  if (!ready_) return;
  stats_ = {};
  batch_.ResetCounters();
  textScale_ = ctx.comfort.textScale();
  glm::vec2 screen = ctx.screen.size;
  int w = static_cast<int>(screen.x), h = static_cast<int>(screen.y);
  if (w <= 0 || h <= 0) return;
  GLint target = 0;
  glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &target);

  int samples = 0;
  if (multisample && ctx.screen.antiAliasing > 1) {
    GLint most = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &most);
    samples = std::min(ctx.screen.antiAliasing, static_cast<int>(most));
    if (samples > 1 && msaa_.Ensure(w, h, samples))
      msaa_.Bind();
    else
      samples = 0;
  }
  glViewport(0, 0, w, h);
  Camera* cam = ctx.scene ? MainCamera(*ctx.scene) : nullptr;
  glm::vec4 clear = cam ? cam->clearColor : glm::vec4(0, 0, 0, 1);
  glDepthMask(GL_TRUE);
  glStencilMask(0xFF);
  glClearColor(clear.r, clear.g, clear.b, clear.a);
  glClearStencil(0);
  // A frame that copies the kept still street in needs no clearing first.
  const bool mayKeep = cam && keepStill && !samples;
  if (!mayKeep) glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
  if (cam) DrawWorld(ctx, *cam, screen, samples ? msaa_.id() : static_cast<GLuint>(target), mayKeep);
  prepared_.clear();
  if (samples) msaa_.BlitTo(static_cast<GLuint>(target));
  if (ctx.scene) DrawUi(ctx, screen);
  text_.EndFrame();
  stats_.drawCalls += batch_.drawCalls();
}

GlRenderer::Light GlRenderer::SceneLight(const Scene& scene) const {
  Light l = light;
  for (busker::Light* sun : scene.FindComponents<busker::Light>()) {
    if (!sun->isActiveAndEnabled()) continue;
    l.direction = sun->transform().forward();
    l.color = sun->color * sun->intensity;
    l.ambient = sun->ambient;
    l.fogColor = sun->fogColor;
    l.fogStart = sun->fogStart;
    l.fogEnd = sun->fogEnd;
    l.shadowStrength = sun->shadowStrength;
    l.shadowHeight = sun->shadowHeight;
    break;
  }
  return l;
}

void GlRenderer::DrawWorld(Context& ctx, const Camera& cam, glm::vec2 screen, GLuint target, bool mayKeep) {
  glm::mat4 viewProj = cam.Projection(screen) * cam.View();
  // A haptic impulse on a device without a motor: the street trembles for a
  // moment (the overlay stays put, so buttons do not slip from the pointer).
  if (ctx.time.unscaledTime < ctx.screen.shakeUntil && !ctx.comfort.reduceMotion) {
    const float t = static_cast<float>(ctx.time.unscaledTime);
    glm::mat4 shake(1);
    shake[3] = glm::vec4(0.012f * std::sin(t * 97), 0.012f * std::cos(t * 83), 0, 1);
    viewProj = shake * viewProj;
  }
  glm::vec3 eye = cam.transform().position();
  const glm::vec3 look = glm::normalize(cam.transform().forward());
  const Light sun = SceneLight(*ctx.scene);
  const glm::vec3 ld = glm::normalize(sun.direction);
  const bool shadows = sun.shadowStrength > 0 && ld.y < -0.05f;
  const Frustum view(viewProj);

  // Every caster flattened onto the ground along the light.
  const float h = sun.shadowHeight;
  glm::mat4 flat(1);
  if (shadows) {
    flat[1] = glm::vec4(-ld.x / ld.y, 0, -ld.z / ld.y, 0);
    flat[3] = glm::vec4(ld.x / ld.y * h, h, ld.z / ld.y * h, 1);
  }
  // How far a shadow reaches beyond its caster's ball, per unit of radius.
  const float shadowReach = shadows ? 1 + std::sqrt(ld.x * ld.x + ld.z * ld.z) / -ld.y : 0;

  opaque_.clear();
  clear_.clear();
  casters_.clear();
  for (MeshRenderer* mr : ctx.scene->FindComponents<MeshRenderer>()) {
    if (mr->color.a <= 0) continue;
    const CachedMesh* m = Mesh(ctx, mr->mesh);
    if (!m) continue;
    glm::mat4 model = mr->transform().WorldMatrix();
    const float scale = std::sqrt(std::max({glm::dot(glm::vec3(model[0]), glm::vec3(model[0])),
                                            glm::dot(glm::vec3(model[1]), glm::vec3(model[1])),
                                            glm::dot(glm::vec3(model[2]), glm::vec3(model[2]))}));
    const glm::vec3 centre(model * glm::vec4(m->centre, 1));
    const float radius = m->radius * scale;
    DrawItem it{mr, m->mesh.get(), m->revision, model, glm::length(centre - eye)};
    if (shadows && mr->castShadow && !mr->unlit && mr->color.a >= 1 &&
        view.Sees(glm::vec3(flat * glm::vec4(centre, 1)), radius * shadowReach))
      casters_.push_back(it);
    if (!view.Sees(centre, radius)) continue;
    (mr->color.a < 1 ? clear_ : opaque_).push_back(it);
  }
  // Solid meshes nearest first, so hidden pixels fail the depth test before
  // they are shaded; see-through ones last, farthest first, over what is
  // behind them.
  std::sort(opaque_.begin(), opaque_.end(), [](const DrawItem& a, const DrawItem& b) { return a.distance < b.distance; });
  std::sort(clear_.begin(), clear_.end(), [](const DrawItem& a, const DrawItem& b) { return a.distance > b.distance; });

  // With a kept picture the still street goes first and what moves after
  // it, in every frame alike, so a frame drawn whole looks like one drawn
  // over the picture; each part stays nearest first.
  std::size_t stillOpaque = 0, stillCasters = 0;
  if (mayKeep) {
    auto isStill = [](const DrawItem& it) { return it.mr->isStatic; };
    stillOpaque = static_cast<std::size_t>(
        std::stable_partition(opaque_.begin(), opaque_.end(), isStill) - opaque_.begin());
    stillCasters = static_cast<std::size_t>(
        std::stable_partition(casters_.begin(), casters_.end(), isStill) - casters_.begin());
  }

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDisable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  // The view mirrors z (our forward is +z), which turns outward faces clockwise on screen.
  glFrontFace(GL_CW);
  for (GlShader* p : {&lit_, &plain_}) {
    p->Use();
    glUniformMatrix4fv(p->Uniform("uViewProj"), 1, GL_FALSE, glm::value_ptr(viewProj));
    glUniform3fv(p->Uniform("uLightDir"), 1, glm::value_ptr(ld));
    glUniform3fv(p->Uniform("uLightColor"), 1, glm::value_ptr(sun.color));
    glUniform3fv(p->Uniform("uAmbient"), 1, glm::value_ptr(sun.ambient));
    glUniform3fv(p->Uniform("uEye"), 1, glm::value_ptr(eye));
    glUniform3fv(p->Uniform("uLook"), 1, glm::value_ptr(look));
    glUniform3fv(p->Uniform("uFogColor"), 1, glm::value_ptr(sun.fogColor));
    glUniform2f(p->Uniform("uFog"), sun.fogStart, sun.fogEnd);
    glUniform1f(p->Uniform("uUnlit"), 0);
  }
  lit_.Use();
  glUniform1i(lit_.Uniform("uTex"), 0);
  glActiveTexture(GL_TEXTURE0);

  // Only what changes between draws is set again.
  GlShader* program = nullptr;
  GLuint boundTexture = 0;
  int unlitIn[2] = {0, 0};  // per program
  // Solid pieces skip the triangles that face away, nearly half of a crowd's.
  bool culling = false;
  long gathered = 0;  // triangles since the rasteriser was last handed work
  auto handOver = [&](long triangles) {
    if (pieceTriangles <= 0 || (gathered += triangles) < pieceTriangles) return;
    glFlush();
    gathered = 0;
    ++stats_.pieces;
  };
  auto use = [&](GlShader* p) {
    if (p != program) (program = p)->Use();
  };
  auto setUnlit = [&](int u) {
    int& cur = unlitIn[program == &lit_ ? 0 : 1];
    if (u != cur) glUniform1f(program->Uniform("uUnlit"), static_cast<float>(cur = u));
  };
  auto cull = [&](bool on) {
    if (on != culling) (culling = on) ? glEnable(GL_CULL_FACE) : glDisable(GL_CULL_FACE);
  };
  auto draw = [&](const DrawItem& it) {
    GLuint t = it.mr->texture.empty() ? 0 : Picture(ctx, it.mr->texture);
    use(t ? &lit_ : &plain_);
    if (t && t != boundTexture) glBindTexture(GL_TEXTURE_2D, boundTexture = t);
    glm::mat3 normal = glm::inverseTranspose(glm::mat3(it.model));
    glUniformMatrix4fv(program->Uniform("uModel"), 1, GL_FALSE, glm::value_ptr(it.model));
    glUniformMatrix3fv(program->Uniform("uNormalMat"), 1, GL_FALSE, glm::value_ptr(normal));
    glUniform4fv(program->Uniform("uColor"), 1, glm::value_ptr(it.mr->color));
    setUnlit(it.mr->unlit ? 1 : 0);
    const GLsizei all = it.mesh->indexCount(), solid = it.mesh->solidCount();
    if (solid > 0) {
      cull(true);
      it.mesh->Draw(0, solid);
      ++stats_.drawCalls;
    }
    if (solid < all) {
      cull(false);
      it.mesh->Draw(solid, all - solid);
      ++stats_.drawCalls;
    }
    stats_.triangles += all / 3;
    ++stats_.meshes;
    handOver(all / 3);
  };
  auto solids = [&](std::size_t from, std::size_t to) {
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    for (std::size_t i = from; i < to; ++i) draw(opaque_[i]);
  };
  // Every caster flattened into a dark veil; the stencil lets each pixel
  // darken once however many overlap.
  auto veils = [&](std::size_t from, std::size_t to) {
    if (from == to) return;
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    // Flattened, a solid's triangles face either way.
    cull(false);
    glEnable(GL_STENCIL_TEST);
    glStencilMask(0xFF);
    glStencilFunc(GL_EQUAL, 0, 0xFF);
    glStencilOp(GL_KEEP, GL_KEEP, GL_INCR);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(-1, -2);
    use(&plain_);
    setUnlit(1);
    const glm::vec4 shade(0, 0, 0, sun.shadowStrength);
    glUniform4fv(plain_.Uniform("uColor"), 1, glm::value_ptr(shade));
    for (std::size_t i = from; i < to; ++i) {
      const DrawItem& it = casters_[i];
      glm::mat4 m = flat * it.model;
      glUniformMatrix4fv(plain_.Uniform("uModel"), 1, GL_FALSE, glm::value_ptr(m));
      it.mesh->Draw();
      stats_.triangles += it.mesh->indexCount() / 3;
      handOver(it.mesh->indexCount() / 3);
      ++stats_.shadows;
      ++stats_.drawCalls;
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    glDisable(GL_STENCIL_TEST);
  };

  bool kept = false;
  if (mayKeep) {
    StillKey(ctx, viewProj, sun, cam, screen, target, stillOpaque, stillCasters);
    if (stillNow_ != stillKey_) {
      // Something still moved: drawn with the rest until it stands again.
      stillKey_.swap(stillNow_);
      stillReady_ = false;
    } else if (!stillReady_ && still_.Ensure(static_cast<int>(screen.x), static_cast<int>(screen.y), 0)) {
      still_.Bind();
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
      solids(0, stillOpaque);
      veils(0, stillCasters);
      stillReady_ = stats_.stillDrawn = true;
    }
    if (stillReady_) {
      kept = still_.CopyAllTo(target);
      if (!kept) {
        WarnOnce("the still street cannot be copied into the frame; it is drawn every frame");
        keepStill = stillReady_ = false;
        still_.Release();
      }
    }
    stats_.stillKept = kept;
    if (!kept) {
      glBindFramebuffer(GL_FRAMEBUFFER, target);
      glDepthMask(GL_TRUE);
      glStencilMask(0xFF);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    }
  }
  if (!kept) {
    solids(0, stillOpaque);
    veils(0, stillCasters);
  }
  solids(stillOpaque, opaque_.size());
  veils(stillCasters, casters_.size());
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  for (auto& it : clear_) draw(it);

  glDisable(GL_CULL_FACE);
  DrawParticles(ctx, cam, viewProj);
  DrawSprites(ctx, cam, viewProj);
  glDepthMask(GL_TRUE);
  glDisable(GL_DEPTH_TEST);
}

void GlRenderer::StillKey(Context& ctx, const glm::mat4& viewProj, const Light& sun, const Camera& cam,
                          glm::vec2 screen, GLuint target, std::size_t stillOpaque, std::size_t stillCasters) {
  // Numbers compared bit for bit: anything that changes at all redraws.
  std::vector<std::uint32_t>& k = stillNow_;
  k.clear();
  auto floats = [&k](const float* f, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i) {
      std::uint32_t u;
      std::memcpy(&u, &f[i], sizeof u);
      k.push_back(u);
    }
  };
  auto word = [&k](std::uint64_t v) {
    k.push_back(static_cast<std::uint32_t>(v));
    k.push_back(static_cast<std::uint32_t>(v >> 32));
  };
  auto item = [&](const DrawItem& it) {
    word(reinterpret_cast<std::uintptr_t>(it.mr));
    word(reinterpret_cast<std::uintptr_t>(it.mesh));
    word(it.revision);
    floats(glm::value_ptr(it.model), 16);
  };
  floats(glm::value_ptr(screen), 2);
  word(target);
  floats(glm::value_ptr(viewProj), 16);
  floats(glm::value_ptr(cam.clearColor), 4);
  floats(glm::value_ptr(cam.transform().position()), 3);
  floats(glm::value_ptr(cam.transform().forward()), 3);
  for (const glm::vec3& v : {sun.direction, sun.color, sun.ambient, sun.fogColor}) floats(glm::value_ptr(v), 3);
  for (float f : {sun.fogStart, sun.fogEnd, sun.shadowStrength, sun.shadowHeight}) floats(&f, 1);
  word(stillOpaque);
  for (std::size_t i = 0; i < stillOpaque; ++i) {
    const DrawItem& it = opaque_[i];
    item(it);
    floats(glm::value_ptr(it.mr->color), 4);
    word(it.mr->unlit);
    if (!it.mr->texture.empty()) {
      // Peek: a picture let go of after its upload is not painted again
      // only to read its revision.
      const SpriteLibrary::Picture* p = ctx.sprites.Peek(it.mr->texture);
      word(Picture(ctx, it.mr->texture));
      word(p ? p->revision : 0);
    }
  }
  word(stillCasters);
  for (std::size_t i = 0; i < stillCasters; ++i) item(casters_[i]);
}

void GlRenderer::DrawParticles(Context& ctx, const Camera& cam, const glm::mat4& viewProj) {
  glm::vec3 right = cam.transform().right(), up = cam.transform().up();
  batch_.Begin(flat_.id(), flat_.Uniform("uMvp"), viewProj);
  glUniform1i(flat_.Uniform("uTex"), 0);
  for (ParticleSystem* ps : ctx.scene->FindComponents<ParticleSystem>()) {
    for (const auto& p : ps->particles()) {
      // Particles fade over the last third of their life.
      float fade = p.life > 0 ? std::clamp((p.life - p.age) / (p.life * 0.33f), 0.0f, 1.0f) : 1.0f;
      glm::vec4 c(glm::vec3(p.color), p.color.a * fade);
      glm::vec3 rx = right * p.size, uy = up * p.size;
      batch_.Quad(disc_.id(), {p.position - rx - uy, {0, 1}, c}, {p.position + rx - uy, {1, 1}, c},
                  {p.position + rx + uy, {1, 0}, c}, {p.position - rx + uy, {0, 0}, c});
      ++stats_.particles;
    }
  }
  batch_.Flush();
}

void GlRenderer::DrawSprites(Context& ctx, const Camera& cam, const glm::mat4& viewProj) {
  glm::vec3 eye = cam.transform().position();
  glm::vec3 right = cam.transform().right(), up = cam.transform().up();
  auto sprites = ctx.scene->FindComponents<SpriteRenderer>();
  std::vector<std::pair<SpriteRenderer*, float>> order;
  for (SpriteRenderer* s : sprites) order.push_back({s, glm::length(s->transform().position() - eye)});
  // Higher sorting orders over lower; within one order, nearer over farther.
  std::stable_sort(order.begin(), order.end(), [](auto& a, auto& b) {
    if (a.first->sortingOrder != b.first->sortingOrder) return a.first->sortingOrder < b.first->sortingOrder;
    return a.second > b.second;
  });
  batch_.Begin(flat_.id(), flat_.Uniform("uMvp"), viewProj);
  for (auto& [s, d] : order) {
    glm::vec3 scale = s->transform().lossyScale();
    glm::vec3 p = s->transform().position();
    glm::vec3 rx = right * (s->size.x * scale.x * 0.5f), uy = up * (s->size.y * scale.y * 0.5f);
    glm::vec4 c = s->color;
    // Pictures are stored top row first: v = 0 is the top edge.
    batch_.Quad(Picture(ctx, s->sprite), {p - rx - uy, {0, 1}, c}, {p + rx - uy, {1, 1}, c},
                {p + rx + uy, {1, 0}, c}, {p - rx + uy, {0, 0}, c});
    ++stats_.sprites;
  }
  batch_.Flush();
}

void GlRenderer::ReleaseCaches() {
  const std::size_t meshes = std::erase_if(meshes_, [](const auto& m) { return !m.second.onlyCopy; });
  LogInfo("renderer: low memory: letting go of " + std::to_string(meshes) + " meshes, " +
          std::to_string(pictures_.size()) + " pictures and " + std::to_string(text_.size()) +
          " label texts; they are made again when next drawn");
  pictures_.clear();
  still_.Release();
  stillKey_.clear();
  stillReady_ = false;
  text_.Clear();
}

std::vector<std::uint8_t> GlRenderer::ReadPixels(int w, int h) const {
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(w) * h * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  std::vector<std::uint8_t> rgb(static_cast<std::size_t>(w) * h * 3);
  for (int y = 0; y < h; ++y) {
    const std::uint8_t* src = &rgba[static_cast<std::size_t>(h - 1 - y) * w * 4];
    std::uint8_t* dst = &rgb[static_cast<std::size_t>(y) * w * 3];
    for (int x = 0; x < w; ++x) {
      dst[x * 3] = src[x * 4];
      dst[x * 3 + 1] = src[x * 4 + 1];
      dst[x * 3 + 2] = src[x * 4 + 2];
    }
  }
  return rgb;
}

}  // namespace busker
