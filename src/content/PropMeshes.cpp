/*
 * Builds each prop from coloured primitives poured into one LowPolyMesh. Ensure asks the context's
 * mesh registry for the prop's name and calls Make only on a miss; Make passes a fresh builder to
 * the function for that id and returns the mesh it holds. SetColor and SetFrame are state on the
 * builder: they hold for the shapes that follow until set again, so the order of lines within a
 * prop matters. SpinStates stands apart and touches no mesh.
 */
#include "content/PropMeshes.h"

#include <array>
#include <cmath>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "content/LowPolyMesh.h"
#include "platform/Context.h"
#include "platform/GameObject.h"
#include "platform/MathUtil.h"

namespace busker {

namespace {
constexpr float kPi = 3.14159265358979f;
glm::vec4 C(int r, int g, int b) { return {r / 255.0f, g / 255.0f, b / 255.0f, 1}; }

// The table is indexed by the enum's value, so its order must follow Id. A new id without a name
// here still compiles but leaves a null entry, and kCount itself is no valid index.
const char* Name(PropMeshes::Id id) {
  static constexpr const char* kNames[PropMeshes::kCount] = {
      "Prop/Coin",   "Prop/Cup",    "Prop/MoneyBag",  "Prop/BossStar",  "Prop/SoccerBall", "Prop/JuggleBall",
      "Prop/Guitar", "Prop/Violin", "Prop/ViolinBow", "Prop/Microphone", "Prop/Dumbbell",  "Prop/DrinkCup"};
  return kNames[id];
}

// Dozens of coins can be in sight at once, so each is kept to a few dozen
// triangles: a rim, a brighter face on both sides and a bar across the top.
void Coin(LowPolyMesh& m) {
  const float r = PropMeshes::kCoinRadius, h = PropMeshes::kCoinThickness;
  const int sides = 12;
  m.SetColor(C(222, 160, 30));
  m.Cone({0, -h / 2, 0}, r, r, h, sides);
  m.SetColor(C(255, 214, 70));
  // The bright faces sit 0.001 beyond the rim's caps, at y = 0.011 and -0.011 for a coin 0.02
  // thick; at the caps' own height the two surfaces would flicker through each other.
  for (float y : {h / 2 + 0.001f, -h / 2 - 0.001f}) {
    const glm::vec3 up(0, y > 0 ? 1 : -1, 0), mid(0, y, 0);
    for (int i = 0; i < sides; ++i) {
      float a0 = 2 * kPi * static_cast<float>(i) / sides, a1 = 2 * kPi * static_cast<float>(i + 1) / sides;
      m.Triangle(mid, {std::sin(a0) * r * 0.76f, y, std::cos(a0) * r * 0.76f},
                 {std::sin(a1) * r * 0.76f, y, std::cos(a1) * r * 0.76f}, up);
    }
  }
  m.SetColor(C(255, 236, 140));
  m.RoundBox({0, h / 2 + 0.003f, 0}, {0.012f, 0.004f, 0.05f}, 0);
  m.MarkClosed();  // the faces lie on the rim's caps, which hide their backs
}

// A tin with a rounded square mouth: the cup the coins drop into, just
// around its walls. Each facet maps the whole picture, so the tin's shine and
// the golden cup's gleam are drawn once in their pictures.
void Cup(LowPolyMesh& m) {
  const int n = 28;
  const float half = PropMeshes::kCupHalf, wall = 0.014f, floorTop = 0.04f;
  // The origin is the middle of the bottom plate, half its thickness up.
  m.SetFrame(glm::translate(glm::mat4(1), glm::vec3(0, -floorTop / 2, 0)));
  // Taking the square root of cosine and sine turns the circle into a rounded square; copysign
  // puts back the sign the root needs removed. On a diagonal both come to 0.84 of the half width
  // instead of a circle's 0.71. The half step in the angle puts a flat facet, not a corner, across
  // the middle of each side.
  auto ring = [&](float y, float grow) {
    std::vector<glm::vec3> p(n);
    for (int i = 0; i < n; ++i) {
      float a = 2 * kPi * (static_cast<float>(i) + 0.5f) / n, c = std::cos(a), s = std::sin(a);
      float x = std::copysign(std::sqrt(std::fabs(c)), c), z = std::copysign(std::sqrt(std::fabs(s)), s);
      p[i] = {x * (half + grow), y, z * (half + grow)};
    }
    return p;
  };
  struct Step {
    float y, grow;
  };
  // The outer wall's profile from bottom to top: a height and how far the ring stands out from
  // kCupHalf there. The first and last entries must match the rings named base and rimOut below,
  // or gaps open at the bottom and the rim.
  const Step outer[] = {{0, -0.012f},    {0.02f, 0},      {0.13f, 0.004f}, {0.145f, 0.013f},
                        {0.16f, 0.004f}, {0.28f, 0.011f}, {PropMeshes::kCupHeight, 0.02f}};
  m.SetColor({1, 1, 1, 1});
  auto band = [&](const std::vector<glm::vec3>& lo, const std::vector<glm::vec3>& hi, float sign) {
    for (int i = 0; i < n; ++i) {
      int j = (i + 1) % n;
      // The rings are centred on the y axis, so an edge's midpoint with its height dropped points
      // straight out of the cup. A sign of -1 turns that inward for the inside wall.
      glm::vec3 out = (lo[i] + lo[j]) * 0.5f;
      out.y = 0;
      m.Quad(lo[i], lo[j], hi[j], hi[i], out * sign);
    }
  };
  for (std::size_t k = 0; k + 1 < std::size(outer); ++k)
    band(ring(outer[k].y, outer[k].grow), ring(outer[k + 1].y, outer[k + 1].grow), 1);
  const float top = PropMeshes::kCupHeight;
  // rimIn and floorIn share one inset, so the inside wall is vertical. The rim's top is 0.034
  // wide: 0.02 outward and the wall's 0.014 inward.
  auto rimOut = ring(top, 0.02f), rimIn = ring(top, -wall), floorIn = ring(floorTop, -wall), base = ring(0, -0.012f);
  for (int i = 0; i < n; ++i) {
    int j = (i + 1) % n;
    m.Quad(rimOut[i], rimOut[j], rimIn[j], rimIn[i], {0, 1, 0});
    m.Triangle({0, floorTop, 0}, floorIn[i], floorIn[j], {0, 1, 0});
    m.Triangle({0, 0, 0}, base[i], base[j], {0, -1, 0});
  }
  band(floorIn, rimIn, -1);
}

void MoneyBag(LowPolyMesh& m) {
  m.SetColor(C(196, 166, 104));
  m.Ball({0, -0.02f, 0}, {0.13f, 0.12f, 0.115f}, 9, 6);
  m.Cone({0, 0.07f, 0}, 0.055f, 0.075f, 0.07f, 9, false, true);
  m.SetColor(C(120, 86, 46));
  m.Tube({-0.05f, 0.075f, 0}, {0.05f, 0.075f, 0}, 0.016f, 0.016f, 6);
  m.SetColor(C(250, 206, 50));
  // A quarter turn about x takes the cone's y axis to +z, so the point (0, 0.1, 0.02) lands at (0,
  // -0.02, 0.1). The disc then ends at z = 0.118, just proud of the bag's 0.115 and level with its
  // middle.
  m.SetFrame(glm::mat4_cast(glm::angleAxis(kPi / 2, glm::vec3(1, 0, 0))));
  m.Cone({0, 0.1f, 0.02f}, 0.05f, 0.05f, 0.018f, 12);
  m.SetFrame(glm::mat4(1));
}

void Star(LowPolyMesh& m) {
  const float ro = 0.11f, ri = 0.045f, t = 0.025f;
  m.SetColor(C(255, 206, 40));
  std::array<glm::vec3, 10> rim;
  // Points come every 36 degrees from the top, clockwise seen from +z; even ones are tips at 0.11
  // and odd ones notches at 0.045.
  for (int i = 0; i < 10; ++i) {
    float a = kPi * static_cast<float>(i) / 5, r = i % 2 == 0 ? ro : ri;
    rim[i] = {std::sin(a) * r, std::cos(a) * r, 0};
  }
  const glm::vec3 front(0, 0, t), back(0, 0, -t);
  for (int i = 0; i < 10; ++i) {
    glm::vec3 a = rim[i], b = rim[(i + 1) % 10];
    // The normal is the cross product of two edges, flipped if need be so that the front faces +z
    // and the back -z. With the rim running clockwise the front's raw product points to -z, so it
    // is the negated one that gets used.
    m.Triangle(front, a, b, glm::cross(a - front, b - front).z > 0 ? glm::cross(a - front, b - front)
                                                                     : -glm::cross(a - front, b - front));
    m.Triangle(back, a, b, glm::cross(a - back, b - back).z < 0 ? glm::cross(a - back, b - back)
                                                                  : -glm::cross(a - back, b - back));
  }
}

// An icosahedron split once: the faces round each of its twelve corners are
// the black patches of a football.
void SoccerBall(LowPolyMesh& m) {
  const float r = 0.11f, p = (1 + std::sqrt(5.0f)) / 2;
  std::vector<glm::vec3> v = {{-1, p, 0}, {1, p, 0}, {-1, -p, 0}, {1, -p, 0}, {0, -1, p}, {0, 1, p},
                              {0, -1, -p}, {0, 1, -p}, {p, 0, -1}, {p, 0, 1}, {-p, 0, -1}, {-p, 0, 1}};
  for (auto& x : v) x = glm::normalize(x);
  const int f[20][3] = {{0, 11, 5}, {0, 5, 1},  {0, 1, 7},   {0, 7, 10}, {0, 10, 11}, {1, 5, 9}, {5, 11, 4},
                        {11, 10, 2}, {10, 7, 6}, {7, 1, 8},  {3, 9, 4},  {3, 4, 2},   {3, 2, 6}, {3, 6, 8},
                        {3, 8, 9},  {4, 9, 5},  {2, 4, 11}, {6, 2, 10}, {8, 6, 7},   {9, 8, 1}};
  for (auto& tri : f) {
    glm::vec3 a = v[tri[0]], b = v[tri[1]], c = v[tri[2]];
    // Edge midpoints are pushed out to the unit sphere. Two faces sharing an edge work out the
    // same midpoint, so no cracks open between them. Five corner triangles meet at each of the
    // twelve corners, giving 60 black triangles beside 20 white ones.
    glm::vec3 ab = glm::normalize(a + b), bc = glm::normalize(b + c), ca = glm::normalize(c + a);
    const glm::vec4 black = C(30, 30, 34), white = C(246, 246, 246);
    auto put = [&](glm::vec3 x, glm::vec3 y, glm::vec3 z, bool dark) {
      m.SetColor(dark ? black : white);
      m.Triangle(x * r, y * r, z * r, (x + y + z));
    };
    put(a, ab, ca, true);
    put(b, bc, ab, true);
    put(c, ca, bc, true);
    put(ab, bc, ca, false);
  }
}

void Guitar(LowPolyMesh& m) {
  // Grip at the neck's end; the body hangs below along -y, the face to +z.
  m.SetColor(C(196, 112, 44));
  m.Ball({0, -0.5f, 0}, {0.19f, 0.17f, 0.05f}, 12, 5);
  m.Ball({0, -0.3f, 0}, {0.145f, 0.13f, 0.048f}, 12, 5);
  m.SetColor(C(232, 170, 90));
  // The lighter shapes are smaller in outline but moved forward: the front reaches 0.006 + 0.048 =
  // 0.054 against the darker body's 0.05, while the back stays inside it. The darker wood
  // therefore shows as an edge round the face.
  m.Ball({0, -0.5f, 0.006f}, {0.18f, 0.16f, 0.048f}, 12, 5);
  m.Ball({0, -0.3f, 0.006f}, {0.136f, 0.12f, 0.046f}, 12, 5);
  m.SetColor(C(40, 24, 16));
  m.Cone({0, 0, 0}, 0.045f, 0.045f, 0.01f, 10);
  // The turn applies before the shift, so the disc is first laid to face +z and then moved to y =
  // -0.36 on the body's front. The frame must be reset after it, or the bridge, neck and strings
  // would be turned as well.
  m.SetFrame(glm::translate(glm::mat4(1), glm::vec3(0, -0.36f, 0.05f)) *
             glm::mat4_cast(glm::angleAxis(kPi / 2, glm::vec3(1, 0, 0))));
  m.Cone({0, -0.006f, 0}, 0.045f, 0.045f, 0.008f, 10);
  m.SetFrame(glm::mat4(1));
  m.SetColor(C(70, 40, 24));
  m.RoundBox({0, -0.56f, 0.052f}, {0.11f, 0.025f, 0.014f}, 0.004f);
  m.RoundBox({0, 0.02f, 0.025f}, {0.05f, 0.5f, 0.03f}, 0.008f);
  m.RoundBox({0, 0.3f, 0.02f}, {0.07f, 0.1f, 0.025f}, 0.01f);
  m.SetColor(C(230, 230, 226));
  for (float x : {-0.012f, 0.0f, 0.012f})
    m.RoundBox({x, -0.15f, 0.054f}, {0.003f, 0.82f, 0.003f}, 0.0f);
}

void Violin(LowPolyMesh& m) {
  // Grip at the neck; the body runs along -y to the chin rest.
  m.SetColor(C(150, 54, 22));
  m.Ball({0, -0.27f, 0}, {0.082f, 0.07f, 0.03f}, 10, 4);
  m.Ball({0, -0.15f, 0}, {0.068f, 0.062f, 0.03f}, 10, 4);
  m.SetColor(C(106, 34, 14));
  m.RoundBox({0, -0.21f, 0.02f}, {0.05f, 0.08f, 0.01f}, 0.004f);
  m.SetColor(C(28, 20, 18));
  m.RoundBox({0, -0.06f, 0.02f}, {0.028f, 0.2f, 0.018f}, 0.005f);
  m.Ball({0, 0.055f, 0.01f}, glm::vec3(0.02f), 6, 4);
  m.SetColor(C(40, 28, 24));
  m.RoundBox({0, -0.31f, 0.028f}, {0.05f, 0.03f, 0.012f}, 0.004f);
}

void Bow(LowPolyMesh& m) {
  // Grip at the frog; the stick runs along +y.
  m.SetColor(C(90, 50, 26));
  m.Tube({0, 0, 0}, {0, 0.62f, 0}, 0.007f, 0.005f, 5);
  m.RoundBox({0, 0.02f, -0.012f}, {0.012f, 0.05f, 0.02f}, 0.003f);
  m.SetColor(C(240, 236, 220));
  m.RoundBox({0, 0.31f, -0.018f}, {0.01f, 0.6f, 0.003f}, 0.0f);
}

void Microphone(LowPolyMesh& m) {
  m.SetColor(C(36, 36, 40));
  m.Tube({0, -0.06f, 0}, {0, 0.09f, 0}, 0.016f, 0.022f, 8);
  m.SetColor(C(190, 192, 198));
  m.Ball({0, 0.125f, 0}, glm::vec3(0.036f), 8, 6);
  m.SetColor(C(80, 80, 86));
  // The collar covers the joint between the handle's end at 0.09 and the head, whose ball starts
  // at 0.125 - 0.036 = 0.089.
  m.Tube({0, 0.088f, 0}, {0, 0.1f, 0}, 0.026f, 0.026f, 8, false, false);
}

void Dumbbell(LowPolyMesh& m) {
  // Gripped in the middle; the bar runs along x.
  m.SetColor(C(170, 172, 178));
  m.Tube({-0.16f, 0, 0}, {0.16f, 0, 0}, 0.014f, 0.014f, 6, false, false);
  m.SetColor(C(44, 44, 50));
  // Multiplying by s mirrors the weights, each tube running from the middle outward. The inner
  // pair starts at 0.08, leaving 0.16 of bar for the hand.
  for (float s : {-1.0f, 1.0f}) {
    m.Tube({s * 0.08f, 0, 0}, {s * 0.13f, 0, 0}, 0.07f, 0.07f, 10, false, false);
    m.Tube({s * 0.135f, 0, 0}, {s * 0.165f, 0, 0}, 0.05f, 0.05f, 10, false, false);
  }
}

void DrinkCup(LowPolyMesh& m) {
  // A paper coffee cup, held round its middle.
  m.SetColor(C(248, 246, 240));
  m.Cone({0, -0.055f, 0}, 0.034f, 0.045f, 0.11f, 10);
  m.SetColor(C(150, 100, 60));
  // The sleeve widens with the cup and stays about 0.003 outside it: at its foot the cup's radius
  // is about 0.037 against 0.04 here.
  m.Cone({0, -0.025f, 0}, 0.04f, 0.044f, 0.045f, 10, false, false);
  m.SetColor(C(40, 36, 34));
  m.Cone({0, 0.055f, 0}, 0.048f, 0.04f, 0.014f, 10);
}
}  // namespace

MeshData PropMeshes::Make(Id id) {
  LowPolyMesh m;
  switch (id) {
    case kCoin: Coin(m); break;
    case kCup: Cup(m); break;
    case kMoneyBag: MoneyBag(m); break;
    case kBossStar: Star(m); break;
    case kSoccerBall: SoccerBall(m); break;
    case kJuggleBall: m.Ball({0, 0, 0}, glm::vec3(0.05f), 8, 5); break;
    case kGuitar: Guitar(m); break;
    case kViolin: Violin(m); break;
    case kViolinBow: Bow(m); break;
    case kMicrophone: Microphone(m); break;
    case kDumbbell: Dumbbell(m); break;
    case kDrinkCup: DrinkCup(m); break;
    case kCount: break;
  }
  return m.mesh();
}

// The id must be a real prop, not kCount, because the name is looked up before anything else.
// Later calls find the name registered and skip the building.
std::string PropMeshes::Ensure(Id id) {
  std::string name = Name(id);
  if (!Ctx().meshes.Has(name)) Ctx().meshes.Register(name, Make(id));
  return name;
}

std::shared_ptr<const AnimatorController> PropMeshes::SpinStates() {
  auto c = std::make_shared<AnimatorController>();
  AnimatorState spin;
  spin.length = 2;
  spin.loop = true;
  // The whole local rotation is replaced on each call, so a tilt has to live on a parent or child
  // object. At t = 0.5 of a 2 second turn the angle is 90 degrees, and 360 at the end meets 0
  // without a jump.
  spin.apply = [](GameObject& g, float t, float len) {
    g.transform.localRotation = EulerDegrees(0, 360 * t / len, 0);
  };
  (*c)["Spin"] = spin;
  return c;
}

}  // namespace busker
