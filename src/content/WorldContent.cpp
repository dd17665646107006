#include "content/WorldContent.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "content/PictureCatalogue.h"
#include "core/GameController.h"
#include "events/Finger.h"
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

// A colour that differs from its neighbours: golden-angle hue steps.
glm::vec4 Hue(int i, float sat, float val) {
  float h = std::fmod(static_cast<float>(i) * 0.618034f, 1.0f) * 6.0f;
  float c = val * sat, x = c * (1 - std::fabs(std::fmod(h, 2.0f) - 1)), m = val - c;
  glm::vec3 rgb = h < 1 ? glm::vec3(c, x, 0)
                : h < 2 ? glm::vec3(x, c, 0)
                : h < 3 ? glm::vec3(0, c, x)
                : h < 4 ? glm::vec3(0, x, c)
                : h < 5 ? glm::vec3(x, 0, c)
                        : glm::vec3(c, 0, x);
  return {rgb + m, 1.0f};
}

// A state that scales its object between two sizes over its length (eased),
// or, with `pulse`, dips to `to` at half time and comes back.
AnimatorState ScaleState(float length, float from, float to, bool loop = false,
                         bool pulse = false) {
  AnimatorState st;
  st.length = length;
  st.loop = loop;
  st.apply = [from, to, pulse](GameObject& g, float t, float len) {
    float f = len > 0 ? Clamp01(t / len) : 1;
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

// The pose slots every body animator carries.
Animator* PoseAnimator(GameObject* g) {
  auto* a = g->AddComponent<Animator>();
  a->SetFloat("pose1", 0);
  a->SetFloat("pose2", 0);
  a->SetFloat("state", 0);
  return a;
}

// ---- citizens ----

// Root children: 0 body, 1 armature, then (bosses) 2 money bag, 3 badge. The
// hand is reached by child indices 1, 2, 0, 0, 2, 0, 0, 0.
GameObject* BuildCitizen(Scene& s, GameObject* parent, const std::string& name, glm::vec4 coat,
                         glm::vec4 skin, float height, bool boss) {
  GameObject* root = s.CreateObject(name, parent);
  root->tag = "citizen";
  root->layer = kLayerCitizen;
  auto* col = root->AddComponent<Collider>();
  col->shape = Collider::Shape::Capsule;
  col->size = {0.35f, 1.8f * height, 0};
  col->center = {0, 0.9f * height, 0};
  root->AddComponent<Citizen>();
  PoseAnimator(root);

  GameObject* body = Node(s, root, "Body");
  Mesh(s, body, "Torso", "cylinder", {0, 1.05f * height, 0}, {0.5f, 0.375f * height, 0.34f}, coat);
  Mesh(s, body, "Legs", "cube", {0, 0.36f * height, 0}, {0.4f, 0.72f * height, 0.25f},
       coat * 0.55f + glm::vec4(0, 0, 0, 0.45f));
  Mesh(s, body, "Head", "sphere", {0, 1.62f * height, 0}, glm::vec3(0.32f), skin);

  GameObject* arm = Node(s, root, "Armature");
  Node(s, arm, "LeftFoot", {-0.1f, 0.05f, 0});
  Node(s, arm, "RightFoot", {0.1f, 0.05f, 0});
  GameObject* hips = Node(s, arm, "Hips", {0, 0.8f * height, 0});
  GameObject* spine = Node(s, hips, "Spine", {0, 0.2f * height, 0});
  GameObject* chest = Node(s, spine, "Chest", {0, 0.3f * height, 0});
  Node(s, chest, "Neck", {0, 0.25f * height, 0});
  Node(s, chest, "LeftShoulder", {-0.3f, 0.15f, 0});
  GameObject* shoulder = Node(s, chest, "RightShoulder", {0.3f, 0.15f, 0});
  GameObject* upper = Node(s, shoulder, "RightArm", {0.02f, -0.05f, 0});
  GameObject* fore = Node(s, upper, "RightForeArm", {0, -0.3f, 0.05f});
  Mesh(s, upper, "Sleeve", "cylinder", {0, -0.15f, 0}, {0.12f, 0.15f, 0.12f}, coat);
  GameObject* hand = Node(s, fore, "RightHand", {0, -0.25f, 0.05f});
  Mesh(s, hand, "Palm", "sphere", {}, glm::vec3(0.1f), skin);

  if (boss) {
    GameObject* bag = Mesh(s, root, "MoneyBag", "sphere", {-0.35f, 0.75f, 0.1f},
                           glm::vec3(0.3f), Rgb(205, 170, 60));
    bag->SetActive(false);
    Mesh(s, root, "Badge", "cube", {0, 2.05f * height, 0}, {0.45f, 0.18f, 0.05f},
         Rgb(255, 215, 0));
  }
  return root;
}

// ---- ways ----

struct WayDef {
  std::vector<glm::vec3> anchors;
  int lineNum;
  bool doorsAtStart = false;  // starts at a shop door of the location's scenery
};

// Paths run across the pavement in front of the performer. A citizen watches
// 5 to 8 units after he starts (from either end), so each way is laid out to
// pass the performer at about that distance from both of its ends.
std::vector<WayDef> StreetWays(int n) {
  std::vector<WayDef> w = {
      {{{-7, 0, -1.9f}, {-3, 0, -1.5f}, {3, 0, -1.5f}, {7, 0, -1.9f}}, 0},
      {{{-7.5f, 0, -3.0f}, {0, 0, -2.6f}, {7.5f, 0, -3.0f}}, 1},
      {{{7, 0, -4.0f}, {0, 0, -3.6f}, {-7, 0, -4.0f}}, 2},
      {{{-8, 0, -5.2f}, {0, 0, -4.9f}, {8, 0, -5.2f}}, 3},
      {{{3.2f, 0, 1.2f}, {3.2f, 0, -0.6f}, {1.5f, 0, -1.7f}, {-2, 0, -2.1f}, {-7, 0, -2.3f}},
       0,
       true},
      {{{-7, 0, -6}, {0, 0, -3.2f}, {6.5f, 0, -1.2f}}, 1},
      {{{7.5f, 0, -6.5f}, {0, 0, -4.4f}, {-7.5f, 0, -3.2f}}, 2},
  };
  if (n == 2) {
    // The mirror street: doors on the left.
    for (auto& d : w)
      for (auto& p : d.anchors) p.x = -p.x;
  } else if (n == 3) {
    // A wider square: rows further out, a second pair of doors.
    for (auto& d : w)
      for (auto& p : d.anchors) p.z -= 0.4f;
    w.push_back({{{-3.6f, 0, 1.2f}, {-3.6f, 0, -0.8f}, {-1.5f, 0, -2.0f}, {2, 0, -2.5f},
                  {7, 0, -2.8f}},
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

GameObject* BuildCoin(Scene& s, GameObject* parent) {
  GameObject* c = s.CreateObject("Coin", parent);
  c->layer = kLayerCoin;
  // A flat box, as the coin is: a pile of them comes to rest and sleeps.
  auto* col = c->AddComponent<Collider>();
  col->size = {0.12f, 0.02f, 0.12f};
  auto* rb = c->AddComponent<Rigidbody>();
  rb->isKinematic = true;  // flies under the coin's own control until it lands
  rb->mass = 0.02f;
  Mesh(s, c, "Disc", "cylinder", {}, {0.12f, 0.01f, 0.12f}, Rgb(255, 200, 40));
  c->AddComponent<Coin>();
  return c;
}

GameObject* BuildCoinPart(Scene& s, GameObject* parent) {
  GameObject* c = s.CreateObject("CoinPart", parent);
  Mesh(s, c, "Disc", "cylinder", {}, {0.12f, 0.01f, 0.12f}, Rgb(255, 210, 60));
  c->AddComponent<CoinPart>();
  return c;
}

}  // namespace

void RegisterWorldTemplates(Resources& r) {
  for (int n = 1; n <= 3; ++n)
    r.Register("Ways " + std::to_string(n),
               [n](Scene& s, GameObject* parent) { return BuildWays(s, parent, n); });

  // Folder 0: the common citizens; folders 1..7: those of the later streets,
  // told apart by coat colour families.
  for (int folder = 0; folder <= 7; ++folder) {
    int count = folder == 0 ? 48 : 9;
    for (int num = 1; num <= count; ++num) {
      int key = folder * 100 + num;
      glm::vec4 coat = folder == 0 ? Hue(num, 0.45f, 0.8f) : Hue(folder * 7 + num, 0.75f, 0.9f);
      static const glm::vec4 kSkins[] = {Rgb(255, 219, 172), Rgb(241, 194, 125), Rgb(224, 172, 105),
                                         Rgb(198, 134, 66), Rgb(141, 85, 36)};
      glm::vec4 skin = kSkins[key % 5];
      float height = 0.92f + 0.02f * static_cast<float>(key % 8);
      std::string name = "Citizen_" + std::to_string(num);
      r.Register("Citizens/" + std::to_string(folder) + "/" + name,
                 [=](Scene& s, GameObject* parent) {
                   return BuildCitizen(s, parent, name, coat, skin, height, false);
                 });
    }
  }
  for (int num = 1; num <= 3; ++num) {
    std::string name = "Citizen_Boss_" + std::to_string(num);
    glm::vec4 coat = Hue(num * 11, 0.2f, 0.25f);
    r.Register(name, [=](Scene& s, GameObject* parent) {
      return BuildCitizen(s, parent, name, coat, Rgb(235, 200, 170), 1.05f, true);
    });
  }

  r.Register("Emoji", [](Scene& s, GameObject* parent) {
    return BuildEmoji(s, parent, {0, 2.25f, 0});
  });
  r.Register("Finger", [](Scene& s, GameObject* parent) {
    GameObject* f = s.CreateObject("Finger", parent);
    f->AddComponent<Finger>();
    GameObject* pic = Node(s, f, "Picture", {0, 0.4f, 0});
    auto* sr = pic->AddComponent<SpriteRenderer>();
    sr->sprite = "Icon/Finger";
    sr->size = {0.5f, 0.5f};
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
  Animator* body = PoseAnimator(player);
  auto* pc = player->AddComponent<PlayerController>();
  pc->animator = body;
  pc->gc = &gc;
  GameObject* tramp = Node(s, player, "TrampMesh");
  Mesh(s, tramp, "Torso", "cylinder", {0, 0.75f, 0}, {0.55f, 0.3f, 0.38f}, Rgb(120, 90, 60));
  Mesh(s, tramp, "Legs", "cube", {0, 0.25f, 0.1f}, {0.45f, 0.4f, 0.5f}, Rgb(70, 70, 90));
  Mesh(s, tramp, "Head", "sphere", {0, 1.25f, 0}, glm::vec3(0.34f), Rgb(230, 190, 160));
  struct Prop {
    Weak<GameObject> PlayerController::*field;
    const char* name;
    const char* mesh;
    glm::vec3 pos, scale;
    glm::vec4 color;
  };
  const Prop props[] = {
      {&PlayerController::ItemBall, "ItemBall", "sphere", {0.3f, 0.11f, 0.45f}, glm::vec3(0.22f),
       Rgb(240, 240, 240)},
      {&PlayerController::ItemViolin, "ItemViolin", "cube", {-0.2f, 1.0f, 0.2f},
       {0.15f, 0.45f, 0.06f}, Rgb(150, 70, 30)},
      {&PlayerController::ItemViolinBow, "ItemViolinBow", "cube", {0.2f, 1.0f, 0.25f},
       {0.02f, 0.02f, 0.6f}, Rgb(200, 180, 150)},
      {&PlayerController::ItemJuggle, "ItemJuggle", "sphere", {0, 1.6f, 0.3f}, glm::vec3(0.12f),
       Rgb(230, 60, 60)},
      {&PlayerController::ItemMicrophone, "ItemMicrophone", "cylinder", {0.1f, 1.15f, 0.3f},
       {0.05f, 0.1f, 0.05f}, Rgb(40, 40, 40)},
      {&PlayerController::ItemGuitar, "ItemGuitar", "cube", {0, 0.8f, 0.3f},
       {0.35f, 0.8f, 0.1f}, Rgb(190, 120, 50)},
      {&PlayerController::ItemSport, "ItemSport", "cube", {0.35f, 0.9f, 0.1f},
       {0.5f, 0.08f, 0.08f}, Rgb(90, 90, 90)},
      {&PlayerController::ItemCup, "ItemCup", "cylinder", {0.25f, 0.95f, 0.3f},
       {0.09f, 0.07f, 0.09f}, Rgb(250, 250, 245)},
  };
  for (const Prop& p : props) {
    GameObject* g = Mesh(s, player, p.name, p.mesh, p.pos, p.scale, p.color);
    g->SetActive(false);
    pc->*p.field = g;
  }
  pc->BallAnimator = pc->ItemBall->AddComponent<Animator>();
  pc->JuggleAnimator = pc->ItemJuggle->AddComponent<Animator>();
  pc->emoji = BuildEmoji(s, player, {0.2f, 1.95f, 0})->GetComponent<Emoji>();

  // ---- the world energy bar: group > background > moving fill ----
  GameObject* barGroup = Node(s, nullptr, "EnergyBar", {0, 2.6f, 0});
  GameObject* barBack = Node(s, barGroup, "HP_Bar_BG");
  auto* backSr = barBack->AddComponent<SpriteRenderer>();
  backSr->size = {1.32f, 0.14f};
  GameObject* barFill = Node(s, barBack, "HP_Bar_Progress");
  auto* fillSr = barFill->AddComponent<SpriteRenderer>();
  fillSr->size = {1.32f, 0.1f};
  fillSr->sortingOrder = 1;
  gc.HP_Bar_Progress = barFill;
  gc.HP_Bar_ProgressImage = fillSr;
  gc.HP_Bar_ProgressBGImage = backSr;

  // ---- the dog ----
  GameObject* dog = Node(s, nullptr, "Dog", {0.95f, 0, -0.15f});
  dog->transform.localRotation = LookRotation({-0.4f, 0, -1});
  dog->AddComponent<DogController>();
  gc.DogAnimator = PoseAnimator(dog);
  Mesh(s, dog, "Body", "cube", {0, 0.25f, 0}, {0.25f, 0.22f, 0.55f}, Rgb(160, 110, 60));
  Mesh(s, dog, "Head", "sphere", {0, 0.42f, 0.3f}, glm::vec3(0.22f), Rgb(150, 100, 55));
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
    // A unit box scaled to size: the collider follows the object's scale.
    GameObject* g = Mesh(s, cup, p.name, "cube", p.pos, p.size, Rgb(140, 140, 150));
    g->layer = kLayerCup;
    g->AddComponent<Collider>();
  }
  gc.CupTransform = cup;
  gc.CupMesh = cup->GetChild(0)->GetComponent<MeshRenderer>();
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
