#include "content/WorldContent.h"

#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "content/BarFillClip.h"
#include "content/CitizenBuilder.h"
#include "content/CitizenLooks.h"
#include "content/DogBuilder.h"
#include "content/PerformerBuilder.h"
#include "content/PictureCatalogue.h"
#include "content/PropMeshes.h"
#include "core/GameController.h"
#include "platform/Animator.h"
#include "platform/BezierPathComponent.h"
#include "platform/Button.h"
#include "platform/Camera.h"
#include "platform/Collider.h"
#include "platform/Context.h"
#include "platform/Image.h"
#include "platform/MathUtil.h"
#include "platform/MeshRenderer.h"
#include "platform/Resources.h"
#include "platform/Rigidbody.h"
#include "platform/Scene.h"
#include "platform/SpriteRenderer.h"
#include "world/Citizen.h"
#include "world/Coin.h"
#include "world/CoinPart.h"
#include "world/CupController.h"
#include "world/DogController.h"
#include "world/Emoji.h"
#include "world/Finger.h"
#include "world/Indicator.h"
#include "world/PlayerController.h"
#include "world/WayController.h"

namespace busker::world_content {

namespace {

GameObject* Node(Scene& s, GameObject* parent, const std::string& name, glm::vec3 pos = {}) {
  GameObject* g = s.CreateObject(name, parent);
  g->transform.localPosition = pos;
  return g;
}

GameObject* Mesh(Scene& s, GameObject* parent, const std::string& name, const char* mesh,
                 glm::vec3 pos, glm::vec3 scale, glm::vec4 color) {
  GameObject* g = Node(s, parent, name, pos);
  g->transform.localScale = scale;
  auto* r = g->AddComponent<MeshRenderer>();
  r->mesh = mesh;
  r->color = color;
  return g;
}

glm::vec4 Rgb(int r, int g, int b) { return {r / 255.0f, g / 255.0f, b / 255.0f, 1.0f}; }

// A state that scales its object between two sizes over its length (eased),
// or, with `pulse`, dips to `to` at half time and comes back.
AnimatorState ScaleState(float length, float from, float to, bool loop = false,
                         bool pulse = false) {
  AnimatorState st;
  st.length = length;
  st.loop = loop;
  st.apply = [from, to, pulse, loop](GameObject& g, float t, float len) {
    float f = len > 0 ? Clamp01(t / len) : 1;
    // A looping pulse is pure decoration: reduced motion holds it still.
    if (loop && pulse && Ctx().comfort.reduceMotion) f = 0;
    if (pulse) f = 1 - std::fabs(2 * f - 1);
    g.transform.localScale = glm::vec3(SmoothStep(from, to, f));
  };
  return st;
}

std::shared_ptr<const AnimatorController> EmojiStates() {
  auto c = std::make_shared<AnimatorController>();
  (*c)["EmojiOpen"] = ScaleState(0.25f, 0, 1);
  (*c)["EmojiClose"] = ScaleState(0.2f, 1, 0);
  return c;
}

std::shared_ptr<const AnimatorController> ButtonStates() {
  auto c = std::make_shared<AnimatorController>();
  (*c)["PanelClick"] = ScaleState(0.15f, 1, 0.9f, false, true);
  (*c)["PanelClickLoop"] = ScaleState(0.5f, 1, 0.9f, true, true);
  return c;
}

// Half the street pointer's picture: its centre sits this high over the tip.
constexpr float kFingerRest = 0.4f;

std::shared_ptr<const AnimatorController> FingerStates() {
  auto c = std::make_shared<AnimatorController>();
  AnimatorState bob;
  bob.length = 0.8f;
  bob.loop = true;
  bob.apply = [](GameObject& g, float t, float len) {
    g.transform.localPosition = {0, kFingerRest + 0.12f * std::fabs(std::sin(3.14159265f * t / len)), 0};
  };
  (*c)["FingerBob"] = bob;
  return c;
}

std::shared_ptr<const AnimatorController> CircleStates() {
  auto c = std::make_shared<AnimatorController>();
  AnimatorState spin;
  spin.length = 1;
  spin.loop = true;
  spin.apply = [](GameObject& g, float t, float len) {
    g.transform.localRotation = EulerDegrees(0, 0, -360 * t / len);
  };
  (*c)["CircleClickLoop"] = spin;
  return c;
}

// ---- ways ----

struct WayDef {
  std::vector<glm::vec3> anchors;
  int lineNum;
  bool doorsAtStart = false;  // starts at a shop door of the location's scenery
};

// The ways keep to the pavement the camera sees: a citizen comes in at a side
// or out of a shop door, rounds the performer's corner a body's width clear of
// him, his cup, his dog and his props, and leaves off the edge of the screen.
// A citizen watches 5 to 8 units after he starts, from either end, so each way
// is about 13 long with that stretch in its middle: beside the performer,
// behind him along the shop fronts, or at the front corners, never straight
// between him and the camera.
constexpr float kWayTail = 1.2f;

std::vector<WayDef> StreetWays(int n) {
  std::vector<WayDef> w = {
      // Behind him from the left, down his right side, off at the front right.
      {{{-3.7f, 0, 0.7f}, {-1.2f, 0, 1.2f}, {1.3f, 0, 1.2f}, {2.5f, 0, 0.3f}, {2.5f, 0, -1.5f},
        {2.0f, 0, -3.6f}, {2.4f, 0, -5.9f}},
       0},
      // The mirror: behind him from the right, down his left side.
      {{{3.7f, 0, 0.7f}, {1.2f, 0, 1.2f}, {-1.2f, 0, 1.2f}, {-2.4f, 0, 0.3f}, {-2.3f, 0, -1.5f},
        {-1.9f, 0, -3.5f}, {-2.3f, 0, -5.9f}},
       1},
      // Out of the shop on the right, across the front, off to the left: the
      // tutorial's citizens take this one, in view from the door on.
      {{{3.2f, 0, 1.3f}, {2.8f, 0, -0.6f}, {2.2f, 0, -2.7f}, {0.8f, 0, -4.6f}, {-1.2f, 0, -4.3f},
        {-2.3f, 0, -2.4f}, {-3.7f, 0, -0.8f}},
       2,
       true},
      // In at the front right, up his left side, along the shop fronts.
      {{{3.3f, 0, -6.2f}, {1.5f, 0, -5.0f}, {-0.5f, 0, -4.8f}, {-1.9f, 0, -3.4f}, {-2.4f, 0, -1.6f},
        {-2.6f, 0, -0.1f}, {-2.0f, 0, 1.2f}, {-0.5f, 0, 1.25f}},
       3},
      // Out of the shop, down the right side, off at the front left.
      {{{3.2f, 0, 1.3f}, {2.7f, 0, -0.3f}, {2.3f, 0, -2.3f}, {1.2f, 0, -4.4f}, {-0.8f, 0, -5.3f},
        {-2.6f, 0, -6.5f}},
       0,
       true},
      // In at the front left, up his left side, behind him, off to the right.
      {{{-3.4f, 0, -5.0f}, {-2.1f, 0, -3.2f}, {-2.4f, 0, -1.4f}, {-2.4f, 0, 0.5f}, {-0.9f, 0, 1.2f},
        {1.5f, 0, 1.2f}, {3.8f, 0, 0.3f}},
       1},
      // The mirror: in at the front right, up his right side, off to the left.
      {{{3.0f, 0, -5.6f}, {1.9f, 0, -3.3f}, {2.4f, 0, -1.1f}, {2.5f, 0, 0.8f}, {0.6f, 0, 1.25f},
        {-1.6f, 0, 1.2f}, {-3.8f, 0, 0.2f}},
       2},
  };
  // Each end runs on a little out of sight, so a citizen walks into the
  // picture rather than appearing in it; one from a shop comes out of its
  // doors, which open for him.
  for (auto& d : w) {
    auto& a = d.anchors;
    const glm::vec3 in = a.front() + glm::normalize(a.front() - a[1]) * kWayTail;
    const glm::vec3 out = a.back() + glm::normalize(a.back() - a[a.size() - 2]) * kWayTail;
    if (!d.doorsAtStart) a.insert(a.begin(), in);
    a.push_back(out);
  }
  if (n == 2) {
    // The mirror street: doors on the left.
    for (auto& d : w)
      for (auto& p : d.anchors) p.x = -p.x;
  } else if (n == 3) {
    // A second shop door on the left, with a way of its own out of it.
    w.push_back({{{-3.6f, 0, 1.3f}, {-2.6f, 0, -0.5f}, {-1.9f, 0, -2.5f}, {-0.5f, 0, -4.4f}, {1.2f, 0, -4.0f},
                  {2.1f, 0, -2.3f}, {3.5f, 0, -1.0f}, {4.5f, 0, -0.4f}},
                 3,
                 true});
  }
  return w;
}

GameObject* BuildWays(Scene& s, GameObject* parent, int n) {
  GameObject* root = s.CreateObject("Ways " + std::to_string(n), parent);
  int i = 0;
  for (const WayDef& def : StreetWays(n)) {
    GameObject* way = Node(s, root, "Way " + std::to_string(++i));
    way->AddComponent<BezierPathComponent>()->SetPath(BezierPath::Through(def.anchors));
    auto* wc = way->AddComponent<WayController>();
    wc->lineNum = def.lineNum;
    wc->wayPath = way->GetComponent<BezierPathComponent>();
  }
  return root;
}

// ---- bubble, finger, coins ----

GameObject* BuildEmoji(Scene& s, GameObject* parent, glm::vec3 pos) {
  GameObject* e = Node(s, parent, "Emoji", pos);
  e->transform.localScale = glm::vec3(0);  // unseen until first opened
  auto* sr = e->AddComponent<SpriteRenderer>();
  sr->size = {0.55f, 0.55f};
  sr->sortingOrder = 2;
  e->AddComponent<Animator>()->controller = EmojiStates();
  e->AddComponent<Emoji>();
  return e;
}

// A coin's look, lying or flying: too small for a shadow anyone would miss,
// and there can be dozens.
void CoinDisc(Scene& s, GameObject* coin) {
  Mesh(s, coin, "Disc", PropMeshes::Ensure(PropMeshes::kCoin).c_str(), {}, glm::vec3(1), glm::vec4(1))
      ->GetComponent<MeshRenderer>()->castShadow = false;
}

constexpr float kCollectedCoinScale = 2.4f;

GameObject* BuildCoin(Scene& s, GameObject* parent) {
  GameObject* c = s.CreateObject("Coin", parent);
  c->layer = kLayerCoin;
  // A flat box, as the coin is: a pile of them comes to rest and sleeps.
  auto* col = c->AddComponent<Collider>();
  col->size = {0.12f, 0.02f, 0.12f};
  auto* rb = c->AddComponent<Rigidbody>();
  rb->isKinematic = true;  // flies under the coin's own control until it lands
  rb->mass = 0.02f;
  CoinDisc(s, c);
  c->AddComponent<Coin>();
  return c;
}

GameObject* BuildCoinPart(Scene& s, GameObject* parent) {
  GameObject* c = s.CreateObject("CoinPart", parent);
  CoinDisc(s, c);
  // A collected coin stands up to face the camera, larger than one lying in
  // the cup, so the flight to the counter reads from across the street.
  GameObject* disc = c->GetChild(0);
  disc->transform.localScale = glm::vec3(kCollectedCoinScale);
  disc->transform.localRotation = EulerDegrees(90, 0, 0);
  c->AddComponent<CoinPart>();
  return c;
}

}  // namespace

void RegisterWorldTemplates(Resources& r) {
  for (int n = 1; n <= 3; ++n)
    r.Register("Ways " + std::to_string(n),
               [n](Scene& s, GameObject* parent) { return BuildWays(s, parent, n); });

  // Folder 0: the common citizens; folders 1..7: the crowds of the later
  // streets. Every template has a look of its own, drawn once here.
  std::set<std::string> taken;
  for (int folder = 0; folder <= 7; ++folder) {
    int count = folder == 0 ? 48 : 9;
    for (int num = 1; num <= count; ++num) {
      PersonLook look = CitizenLooks::Make(folder, num, taken);
      std::string name = "Citizen_" + std::to_string(num);
      std::string path = "Citizens/" + std::to_string(folder) + "/" + name;
      r.Register(path, [=](Scene& s, GameObject* parent) {
        return CitizenBuilder::Build(s, parent, name, path, look, false);
      });
    }
  }
  for (int num = 1; num <= 3; ++num) {
    std::string name = "Citizen_Boss_" + std::to_string(num);
    PersonLook look = CitizenLooks::Boss(num);
    r.Register(name, [=](Scene& s, GameObject* parent) {
      return CitizenBuilder::Build(s, parent, name, name, look, true);
    });
  }

  r.Register("Emoji", [](Scene& s, GameObject* parent) {
    return BuildEmoji(s, parent, {0, 2.25f, 0});
  });
  r.Register("Finger", [](Scene& s, GameObject* parent) {
    GameObject* f = s.CreateObject("Finger", parent);
    f->AddComponent<Finger>();
    // The hand points down with its fingertip on the object's origin (the
    // top of what it points at), bobbing up from there.
    GameObject* pic = Node(s, f, "Picture", {0, kFingerRest, 0});
    auto* sr = pic->AddComponent<SpriteRenderer>();
    sr->sprite = "Icon/Finger";
    sr->size = {2 * kFingerRest, 2 * kFingerRest};
    auto* bob = pic->AddComponent<Animator>();
    bob->controller = FingerStates();
    bob->Play("FingerBob");
    return f;
  });
  r.Register("Coin", [](Scene& s, GameObject* parent) { return BuildCoin(s, parent); });
  r.Register("CoinPart", [](Scene& s, GameObject* parent) { return BuildCoinPart(s, parent); });
}

void FillEmojiSprites(GameController& gc) {
  // The pictures are drawn by the catalogue under "SetName/i".
  auto set = [](const std::string& name) {
    std::vector<std::string> v;
    for (int i = 0; i < PictureCatalogue::EmojiSetSize(name); ++i)
      v.push_back(name + "/" + std::to_string(i));
    return v;
  };
  gc.EmojiTrampActionSprites = set("EmojiTrampActionSprites");
  gc.EmojiTrampStaySprites = set("EmojiTrampStaySprites");
  gc.EmojiTrampSleepSprites = set("EmojiTrampSleepSprites");
  gc.EmojiCitizenStaySprites = set("EmojiCitizenStaySprites");
  gc.EmojiCitizenActionSprites = set("EmojiCitizenActionSprites");
  gc.EmojiCitizenDanceSprites = set("EmojiCitizenDanceSprites");
  gc.EmojiCitizenGuitarSprites = set("EmojiCitizenGuitarSprites");
  gc.EmojiCitizenSportSprites = set("EmojiCitizenSportSprites");
  gc.EmojiCitizenFocusSprites = set("EmojiCitizenFocusSprites");
  gc.EmojiCitizenSingSprites = set("EmojiCitizenSingSprites");
  gc.EmojiCitizenBallSprites = set("EmojiCitizenBallSprites");
  gc.EmojiCitizenYogaSprites = set("EmojiCitizenYogaSprites");
  gc.EmojiCitizenViolinSprites = set("EmojiCitizenViolinSprites");
  gc.EmojiCitizenParkourSprites = set("EmojiCitizenParkourSprites");
  gc.EmojiCitizenGymnasticsSprites = set("EmojiCitizenGymnasticsSprites");
  gc.EmojiCitizenMimeSprites = set("EmojiCitizenMimeSprites");
}

void BuildStreetActors(Scene& s, GameController& gc, GameObject* canvas) {
  // ---- the performer and his props ----
  GameObject* player = Node(s, nullptr, "Player", kPlayerPos);
  player->transform.localRotation = LookRotation({0, 0, -1});
  auto* pc = player->AddComponent<PlayerController>();
  pc->gc = &gc;
  PerformerBuilder::Build(s, player, *pc, gc);
  pc->emoji = BuildEmoji(s, player, {0.2f, 1.95f, 0})->GetComponent<Emoji>();

  // ---- the world energy bar: group > background > moving fill ----
  GameObject* barGroup = Node(s, nullptr, "EnergyBar", {0, 2.6f, 0});
  GameObject* barBack = Node(s, barGroup, "HP_Bar_BG");
  auto* backSr = barBack->AddComponent<SpriteRenderer>();
  backSr->size = {1.32f, 0.14f};
  // The fill slides from -1.32 (empty) to 0 (full); its picture is cut to the
  // frame, so at no energy none of it shows outside.
  GameObject* barFill = Node(s, barBack, "HP_Bar_Progress");
  GameObject* fillPicture = Node(s, barFill, "Fill");
  auto* fillSr = fillPicture->AddComponent<SpriteRenderer>();
  fillSr->size = {1.32f, 0.1f};
  fillSr->sortingOrder = 1;
  auto* clip = barFill->AddComponent<BarFillClip>();
  clip->picture = fillSr;
  clip->width = 1.32f;
  clip->height = 0.1f;
  gc.HP_Bar_Progress = barFill;
  gc.HP_Bar_ProgressImage = fillSr;
  gc.HP_Bar_ProgressBGImage = backSr;

  // ---- the dog ----
  GameObject* dog = Node(s, nullptr, "Dog", {0.95f, 0, -0.15f});
  dog->transform.localRotation = LookRotation({-0.4f, 0, -1});
  dog->AddComponent<DogController>();
  gc.DogAnimator = DogBuilder::Build(s, dog);
  gc.Dog = dog;

  // ---- the cup: a tap trigger tagged "cup" over walls that hold the coins ----
  GameObject* cup = Node(s, nullptr, "Cup", kCupPos);
  cup->tag = "cup";
  // The tap box sits on the default layer, which coins ignore: the coins
  // lying inside it would otherwise each cost a deep-overlap test per step.
  cup->layer = kLayerDefault;
  auto* tapBox = cup->AddComponent<Collider>();
  tapBox->isTrigger = true;
  tapBox->size = {0.7f, 0.45f, 0.7f};
  tapBox->center = {0, 0.2f, 0};
  cup->AddComponent<CupController>()->gc = &gc;
  const float half = 0.26f, wall = 0.04f, h = 0.3f;
  struct Part {
    const char* name;
    glm::vec3 pos, size;
  };
  const Part parts[] = {
      {"Bottom", {0, wall / 2, 0}, {2 * half, wall, 2 * half}},
      {"WallLeft", {-half, h / 2, 0}, {wall, h, 2 * half}},
      {"WallRight", {half, h / 2, 0}, {wall, h, 2 * half}},
      {"WallBack", {0, h / 2, half}, {2 * half, h, wall}},
      {"WallFront", {0, h / 2, -half}, {2 * half, h, wall}},
  };
  for (const Part& p : parts) {
    GameObject* g = Node(s, cup, p.name, p.pos);
    g->layer = kLayerCup;
    g->AddComponent<Collider>()->size = p.size;
  }
  // The tin is drawn by the bottom plate; its walls stand just outside the
  // colliders, its inner floor level with the plate's top.
  auto* tin = cup->GetChild(0)->AddComponent<MeshRenderer>();
  tin->mesh = PropMeshes::Ensure(PropMeshes::kCup);
  tin->texture = "cup_tin";
  gc.CupTransform = cup;
  gc.CupMesh = tin;
  gc.CoinEndPos = Node(s, cup, "CoinEndPos", {0, 0.08f, 0});
  // The pavement under the cup, so that a coin that bounces out comes to
  // rest; the location's scenery draws the street itself.
  GameObject* floor = Node(s, nullptr, "CoinFloor", {0, -0.1f, -2});
  floor->transform.localScale = {30, 0.1f, 20};
  floor->layer = kLayerCup;
  floor->AddComponent<Collider>();

  gc.Player = player;
  gc.pc = pc;
  gc.CoinPartPrefab = Ctx().resources.Load("CoinPart");

  // ---- the energy button ----
  GameObject* panel = Node(s, canvas, "IndicatorPanel");
  RectTransform& pr = panel->MakeRect();
  pr.anchorMin = pr.anchorMax = {0, 0};
  pr.anchoredPosition = {90, 250};
  pr.sizeDelta = {130, 130};
  GameObject* btn = Node(s, panel, "IndicatorTap");
  RectTransform& br = btn->MakeRect();
  br.anchorMin = {0, 0};
  br.anchorMax = {1, 1};
  br.sizeDelta = {0, 0};
  auto* bg = btn->AddComponent<Image>();
  bg->sprite = "energy_button";  // round pictures of the overlay's theme
  bg->color = Rgb(60, 60, 70);
  auto* ind = btn->AddComponent<Indicator>();
  ind->animator = btn->AddComponent<Animator>();
  ind->animator->controller = ButtonStates();
  ind->pc = pc;
  GameObject* fill = Node(s, btn, "IndicatorImage");
  RectTransform& fr = fill->MakeRect();
  fr.anchorMin = {0, 0};
  fr.anchorMax = {1, 1};
  fr.sizeDelta = {-16, -16};
  auto* fillImg = fill->AddComponent<Image>();
  fillImg->sprite = "energy_fill";
  fillImg->color = Rgb(255, 200, 59);
  fillImg->filled = true;
  fillImg->fillRadial = true;
  fillImg->raycastTarget = false;
  ind->IndicatorImage = fillImg;
  GameObject* icon = Node(s, btn, "Icon");
  RectTransform& ir = icon->MakeRect();
  ir.sizeDelta = {70, 70};
  auto* iconImg = icon->AddComponent<Image>();
  iconImg->sprite = "Icon/Energy";
  iconImg->raycastTarget = false;
  GameObject* circle = Node(s, btn, "Circle");
  RectTransform& cr = circle->MakeRect();
  cr.anchorMin = {0, 0};
  cr.anchorMax = {1, 1};
  cr.sizeDelta = {24, 24};
  auto* ring = circle->AddComponent<Image>();
  ring->sprite = "energy_ring";
  ring->color = glm::vec4(1, 1, 1, 0.35f);
  ring->raycastTarget = false;
  auto* circleAnim = circle->AddComponent<Animator>();
  circleAnim->controller = CircleStates();
  ind->circleAnimator = circleAnim;
  circle->SetActive(false);
  btn->AddComponent<Button>()->AddListener([w = Weak<Indicator>(ind)] {
    if (Indicator* i = w.get()) i->IndicatorTap();
  });
  pc->indicator = ind;
  gc.IndicatorPanel = panel;

  FillEmojiSprites(gc);
}

}  // namespace busker::world_content
