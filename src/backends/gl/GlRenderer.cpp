#include "backends/gl/GlRenderer.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/type_ptr.hpp>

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

const char* kLitVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aUv;
uniform mat4 uModel;
uniform mat4 uViewProj;
uniform mat3 uNormalMat;
out vec3 vNormal;
out vec4 vColor;
out vec2 vUv;
out vec3 vWorld;
void main() {
  vNormal = uNormalMat * aNormal;
  vColor = aColor;
  vUv = aUv;
  vec4 world = uModel * vec4(aPos, 1.0);
  vWorld = world.xyz;
  gl_Position = uViewProj * world;
}
)";

// Both sides of a surface are lit as its front, so single-sided quads and
// planes look right from behind. Lit surfaces fade into the haze with
// distance; unlit ones (the sky, glowing windows) keep their colour as it is.
const char* kLitFragment = R"(
in vec3 vNormal;
in vec4 vColor;
in vec2 vUv;
in vec3 vWorld;
uniform vec4 uColor;
uniform sampler2D uTex;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform float uUnlit;
uniform vec3 uEye;
uniform vec3 uFogColor;
uniform vec2 uFog;
layout(location = 0) out vec4 fragColor;
void main() {
  vec3 n = normalize(vNormal);
  if (!gl_FrontFacing) n = -n;
  float d = max(dot(n, -uLightDir), 0.0);
  // Mesh coordinates put v = 0 at the bottom; pictures are stored top row first.
  vec4 base = vColor * uColor * texture(uTex, vec2(vUv.x, 1.0 - vUv.y));
  vec3 rgb = uUnlit > 0.5 ? base.rgb : base.rgb * (uAmbient + uLightColor * d);
  float f = uUnlit < 0.5 && uFog.y > uFog.x ? clamp((length(vWorld - uEye) - uFog.x) / (uFog.y - uFog.x), 0.0, 1.0) : 0.0;
  fragColor = vec4(mix(rgb, uFogColor, f), base.a);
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
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTex;
layout(location = 0) out vec4 fragColor;
void main() {
  fragColor = texture(uTex, vUv) * vColor;
}
)";

}  // namespace

GlRenderer::GlRenderer() = default;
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
  std::string err;
  if (!lit_.Build(kLitVertex, kLitFragment, err) || !flat_.Build(kFlatVertex, kFlatFragment, err)) {
    LogError("renderer: shaders do not build: " + err);
    return false;
  }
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

const GlMesh* GlRenderer::Mesh(Context& ctx, const std::string& name) {
  MeshLibrary::Entry e = ctx.meshes.Find(name);
  if (!e.data) {
    WarnOnce("no mesh named " + name);
    return nullptr;
  }
  CachedMesh& c = meshes_[name];
  if (!c.mesh || c.revision != e.revision) {
    if (!c.mesh) c.mesh = std::make_unique<GlMesh>();
    // A mesh rewritten in place keeps its layout: only its vertices go up.
    c.mesh->Update(*e.data, e.layout);
    c.revision = e.revision;
  }
  return c.mesh.get();
}

GLuint GlRenderer::Picture(Context& ctx, const std::string& name) {
  if (name.empty()) return white_.id();
  const SpriteLibrary::Picture* p = ctx.sprites.Find(name);
  if (!p) {
    WarnOnce("no picture named " + name);
    return white_.id();
  }
  CachedPicture& c = pictures_[name];
  if (!c.texture || c.revision != p->revision) {
    if (!c.texture) c.texture = std::make_unique<GlTexture>();
    c.texture->Upload(p->width, p->height, p->rgba.data());
    c.revision = p->revision;
  }
  return c.texture->id();
}

void GlRenderer::Render(Context& ctx) {
  if (!ready_) return;
  stats_ = {};
  batch_.ResetCounters();
  glm::vec2 screen = ctx.screen.size;
  int w = static_cast<int>(screen.x), h = static_cast<int>(screen.y);
  if (w <= 0 || h <= 0) return;
  GLint target = 0;
  glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &target);

  int samples = 0;
  if (ctx.screen.antiAliasing > 1) {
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
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
  if (cam) DrawWorld(ctx, *cam, screen);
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

void GlRenderer::DrawWorld(Context& ctx, const Camera& cam, glm::vec2 screen) {
  glm::mat4 viewProj = cam.Projection(screen) * cam.View();
  glm::vec3 eye = cam.transform().position();
  const Light sun = SceneLight(*ctx.scene);

  struct Item {
    const MeshRenderer* mr;
    const GlMesh* mesh;
    glm::mat4 model;
    float distance;
  };
  std::vector<Item> opaque, clear;
  for (MeshRenderer* mr : ctx.scene->FindComponents<MeshRenderer>()) {
    const GlMesh* m = Mesh(ctx, mr->mesh);
    if (!m || mr->color.a <= 0) continue;
    glm::mat4 model = mr->transform().WorldMatrix();
    Item it{mr, m, model, glm::length(glm::vec3(model[3]) - eye)};
    (mr->color.a < 1 ? clear : opaque).push_back(it);
  }
  // See-through meshes go last, farthest first, over what is behind them.
  std::sort(clear.begin(), clear.end(), [](const Item& a, const Item& b) { return a.distance > b.distance; });

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDisable(GL_CULL_FACE);
  // The view mirrors z (our forward is +z), which turns outward faces clockwise on screen.
  glFrontFace(GL_CW);
  lit_.Use();
  glUniformMatrix4fv(lit_.Uniform("uViewProj"), 1, GL_FALSE, glm::value_ptr(viewProj));
  glm::vec3 ld = glm::normalize(sun.direction);
  glUniform3fv(lit_.Uniform("uLightDir"), 1, glm::value_ptr(ld));
  glUniform3fv(lit_.Uniform("uLightColor"), 1, glm::value_ptr(sun.color));
  glUniform3fv(lit_.Uniform("uAmbient"), 1, glm::value_ptr(sun.ambient));
  glUniform3fv(lit_.Uniform("uEye"), 1, glm::value_ptr(eye));
  glUniform3fv(lit_.Uniform("uFogColor"), 1, glm::value_ptr(sun.fogColor));
  glUniform2f(lit_.Uniform("uFog"), sun.fogStart, sun.fogEnd);
  glUniform1i(lit_.Uniform("uTex"), 0);
  GLint uModel = lit_.Uniform("uModel"), uNormal = lit_.Uniform("uNormalMat"),
        uColor = lit_.Uniform("uColor"), uUnlit = lit_.Uniform("uUnlit");
  glActiveTexture(GL_TEXTURE0);
  GLuint boundTexture = 0;
  int unlit = -1;
  auto draw = [&](const Item& it) {
    glm::mat3 normal = glm::inverseTranspose(glm::mat3(it.model));
    glUniformMatrix4fv(uModel, 1, GL_FALSE, glm::value_ptr(it.model));
    glUniformMatrix3fv(uNormal, 1, GL_FALSE, glm::value_ptr(normal));
    glUniform4fv(uColor, 1, glm::value_ptr(it.mr->color));
    if (int u = it.mr->unlit ? 1 : 0; u != unlit) glUniform1f(uUnlit, static_cast<float>(unlit = u));
    if (GLuint t = Picture(ctx, it.mr->texture); t != boundTexture) glBindTexture(GL_TEXTURE_2D, boundTexture = t);
    it.mesh->Draw();
    ++stats_.meshes;
    ++stats_.drawCalls;
  };
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  for (auto& it : opaque) draw(it);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  if (sun.shadowStrength > 0 && ld.y < -0.05f) {
    // Every caster flattened onto the ground along the light, drawn as a dark
    // veil; the stencil lets each pixel darken once however many overlap.
    const float h = sun.shadowHeight;
    glm::mat4 flat(1);
    flat[1] = glm::vec4(-ld.x / ld.y, 0, -ld.z / ld.y, 0);
    flat[3] = glm::vec4(ld.x / ld.y * h, h, ld.z / ld.y * h, 1);
    glEnable(GL_STENCIL_TEST);
    glStencilMask(0xFF);
    glStencilFunc(GL_EQUAL, 0, 0xFF);
    glStencilOp(GL_KEEP, GL_KEEP, GL_INCR);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(-1, -2);
    glUniform1f(uUnlit, static_cast<float>(unlit = 1));
    const glm::vec4 shade(0, 0, 0, sun.shadowStrength);
    glUniform4fv(uColor, 1, glm::value_ptr(shade));
    glBindTexture(GL_TEXTURE_2D, boundTexture = white_.id());
    for (const Item& it : opaque) {
      if (!it.mr->castShadow || it.mr->unlit) continue;
      glm::mat4 m = flat * it.model;
      glUniformMatrix4fv(uModel, 1, GL_FALSE, glm::value_ptr(m));
      it.mesh->Draw();
      ++stats_.shadows;
      ++stats_.drawCalls;
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    glDisable(GL_STENCIL_TEST);
  }
  for (auto& it : clear) draw(it);

  DrawParticles(ctx, cam, viewProj);
  DrawSprites(ctx, cam, viewProj);
  glDepthMask(GL_TRUE);
  glDisable(GL_DEPTH_TEST);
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
