/*
 * Dresses citizens from seeded dice rolls. Make turns folder, number and attempt into a seed, Draw
 * rolls a whole look from it, and the look is kept if its Signature is new to the caller's set;
 * otherwise the next attempt rolls again. Draw goes from general traits to the folder's own
 * choices and then to a few closing rules that settle clashes. Each roll moves the same generator
 * on, so adding, removing or reordering one changes what follows for that seed. Boss sets its
 * clothes by hand and rolls only shoulders and head size.
 */
#include "content/CitizenLooks.h"

#include <cmath>
#include <cstdio>
#include <vector>

#include "content/PersonParts.h"
#include "platform/Random.h"

namespace busker {

namespace {
using Top = PersonLook::Top;
using Bottom = PersonLook::Bottom;
using Hair = PersonLook::Hair;
using Hat = PersonLook::Hat;

glm::vec4 C(int r, int g, int b) { return {r / 255.0f, g / 255.0f, b / 255.0f, 1}; }

// Palettes are picked from by index, so a colour added, removed or moved here can redress citizens
// of existing seeds.
const std::vector<glm::vec4> kSkins = {C(255, 224, 196), C(244, 201, 160), C(228, 178, 130), C(204, 142, 96),
                                       C(168, 108, 68),  C(128, 82, 52),   C(96, 62, 42)};
const std::vector<glm::vec4> kNaturalHair = {C(32, 26, 24),   C(64, 42, 30),   C(104, 68, 42),  C(150, 72, 36),
                                             C(222, 186, 112), C(238, 218, 168), C(150, 148, 146), C(228, 226, 222),
                                             C(186, 92, 44)};
const std::vector<glm::vec4> kDyedHair = {C(232, 112, 172), C(74, 122, 222), C(84, 190, 124), C(146, 84, 204),
                                          C(240, 200, 40)};
const std::vector<glm::vec4> kMuted = {C(88, 104, 126), C(126, 86, 72),  C(94, 120, 92),  C(150, 140, 120),
                                       C(70, 70, 78),   C(180, 170, 150), C(120, 60, 64),  C(60, 90, 120),
                                       C(200, 196, 186), C(140, 110, 150), C(170, 120, 60), C(90, 140, 150)};
const std::vector<glm::vec4> kBright = {C(230, 70, 70),  C(250, 160, 40), C(250, 214, 60), C(90, 190, 90),
                                        C(60, 170, 220), C(120, 100, 220), C(230, 90, 170), C(40, 200, 180),
                                        C(255, 255, 255), C(30, 30, 36),  C(250, 120, 100), C(150, 220, 60)};
const std::vector<glm::vec4> kDenim = {C(58, 82, 130), C(76, 104, 150), C(40, 52, 80), C(110, 132, 170), C(36, 36, 42)};
const std::vector<glm::vec4> kTrousers = {C(40, 40, 46), C(70, 64, 58), C(150, 136, 108), C(60, 70, 90),
                                          C(110, 110, 112), C(90, 70, 50)};
const std::vector<glm::vec4> kSuits = {C(34, 36, 44), C(52, 58, 74), C(84, 84, 88), C(40, 48, 70), C(96, 80, 64),
                                       C(24, 24, 26)};
const std::vector<glm::vec4> kRich = {C(120, 24, 40), C(90, 40, 120), C(236, 228, 210), C(20, 60, 50),
                                      C(250, 250, 250), C(40, 30, 70), C(170, 130, 60)};
const std::vector<glm::vec4> kShoes = {C(30, 26, 24), C(90, 56, 34), C(240, 240, 240), C(60, 60, 70),
                                       C(150, 40, 40), C(40, 60, 110)};
const glm::vec4 kGold = C(230, 186, 60);

// The game's portable Random, not the standard distributions: their draws
// differ between standard libraries, and a seed dresses a citizen the same
// on every build.
class Dice {
 public:
  explicit Dice(std::uint32_t seed) : gen_(seed) {}
  float F(float a, float b) { return gen_.Float(a, b); }
  int I(int a, int b) { return gen_.Int(a, b); }
  bool P(float chance) { return F(0, 1) < chance; }
  // `v` must not be empty, as the last index would be -1. The result refers into `v`, so when a
  // temporary list is passed it has to be copied within the same statement, as the callers here
  // do.
  template <class T>
  const T& Of(const std::vector<T>& v) { return v[static_cast<std::size_t>(I(0, static_cast<int>(v.size()) - 1))]; }
  // A colour of a palette, nudged so that neighbours of one palette differ.
  glm::vec4 Tint(const std::vector<glm::vec4>& v) {
    glm::vec4 c = Of(v);
    float f = F(0.88f, 1.1f);
    // Only the colour is scaled; alpha stays 1. Without the clamp a bright channel would pass 1:
    // 250 / 255 * 1.1 is about 1.08.
    return {glm::clamp(glm::vec3(c) * f, 0.0f, 1.0f), 1};
  }

 private:
  Random gen_;
};

// Scales the limb and trunk lengths in place, so call it once per look, on fresh proportions, and
// after `girth` is set, because the shoulder width reads it. For a girth of 1.15 and the broad
// build the width is 0.195 * 1.072, about 0.209, before the roll of 0.95 to 1.06.
void Shape(PersonLook& l, Dice& d, bool slim, float height) {
  BodyShape& b = l.shape;
  const float k = height;
  b.thigh *= k;
  b.shin *= k;
  b.spine *= k;
  b.chest *= k;
  b.neck *= k;
  b.upperArm *= k;
  b.foreArm *= k;
  b.shoulderWidth = (slim ? 0.17f : 0.195f) * d.F(0.95f, 1.06f) * std::sqrt(l.girth);
  b.hipWidth = slim ? 0.092f : 0.088f;
  l.headSize = d.F(0.94f, 1.06f);
}
}  // namespace

float CitizenLooks::Height(const PersonLook& l) {
  return l.shape.headHeight() + PersonParts::HeadCentre(l).y + PersonParts::HeadRadii(l).y;
}

std::string CitizenLooks::Signature(const PersonLook& l) {
  // What tells people apart across the street: the cut and colour of the top,
  // the colour of the hair, the hat, the legs and the bag on the back. The
  // cut of the hair, glasses, a tie or a hand's breadth of height do not.
  auto q = [](glm::vec4 c) {
    // Each channel is rounded to 0..3 and packed as a base-4 digit, so colours in 0..1 give 0..63.
    // (230, 70, 70) becomes 3, 1, 1, which is 53; (250, 120, 100) gives 53 as well, so the two
    // count as one colour.
    glm::ivec3 v(glm::round(glm::vec3(c) * 3.0f));
    return v.r * 16 + v.g * 4 + v.b;
  };
  // The separators keep neighbouring numbers apart: without them 1 and 12 would read like 11 and
  // 2.
  char buf[96];
  std::snprintf(buf, sizeof buf, "%d.%d|%d|%d|%d.%d|%d", static_cast<int>(l.topKind), q(l.top), q(l.hair),
                static_cast<int>(l.hat), static_cast<int>(l.bottomKind), q(l.bottom), l.backpack);
  return buf;
}

// The loop has no limit: it ends at the first signature `taken` does not hold, so the set must
// leave the folder a look to find. The result depends on what the set already holds, so the same
// citizens come out only when they are made in the same order from the same start.
PersonLook CitizenLooks::Make(int folder, int number, std::set<std::string>& taken) {
  for (std::uint32_t attempt = 0;; ++attempt) {
    // Unsigned arithmetic wraps by definition where int could overflow. Folder 1, number 2 starts
    // at 7919 + 209458 + 17 = 217394, and a second attempt adds 15485863.
    std::uint32_t seed = static_cast<std::uint32_t>(folder) * 7919u + static_cast<std::uint32_t>(number) * 104729u +
                         attempt * 15485863u + 17u;
    PersonLook l = Draw(folder, seed);
    if (taken.insert(Signature(l)).second) return l;
  }
}

// Traits set before the switch are defaults a folder may overwrite. A roll behind `&&` or in one
// branch of a choice happens only when reached, so looks of different kinds can use up different
// numbers of rolls.
PersonLook CitizenLooks::Draw(int folder, std::uint32_t seed) {
  Dice d(seed);
  PersonLook l;
  const bool fem = d.P(0.48f);
  const float age = d.F(0, 1);  // 0 young .. 1 old
  l.girth = d.F(0.86f, 1.12f) + (age > 0.6f ? 0.06f : 0.0f);
  // A negative roll means no belly, and age enlarges the rest: a roll of 0.5 gives 0.35 at age 0.4
  // and 0.65 at age 1.
  l.belly = std::max(0.0f, d.F(-0.6f, 0.9f) * (0.3f + age));
  Shape(l, d, fem, d.F(0.9f, 1.07f) - (fem ? 0.04f : 0.0f));
  l.skin = d.Of(kSkins);
  l.hair = age > 0.8f ? d.Of(std::vector<glm::vec4>{C(150, 148, 146), C(228, 226, 222), C(190, 188, 184)})
                      : d.Of(kNaturalHair);
  const std::vector<Hair> femHair = {Hair::longHair, Hair::bun, Hair::ponytail, Hair::fringe, Hair::curly, Hair::side};
  // A style listed twice is twice as likely: crop fills two of the six places. The lists of tops
  // below are weighted the same way.
  const std::vector<Hair> manHair = {Hair::crop, Hair::buzz, Hair::side, Hair::curly, Hair::crop, Hair::fringe};
  l.hairStyle = d.Of(fem ? femHair : manHair);
  if (!fem && age > 0.7f && d.P(0.5f)) l.hairStyle = Hair::bald;
  if (!fem && d.P(0.25f + 0.2f * age)) (d.P(0.5f) ? l.beard : l.moustache) = true;
  l.glasses = d.P(0.12f + 0.3f * age);
  l.shoes = d.Of(kShoes);
  l.trim = d.Of(kBright);
  l.accent = d.Of(kBright);
  l.hatColor = d.Of(kMuted);
  l.longSleeves = d.P(0.5f);
  // Denim is the colour of whatever the legs turn out to be until a folder changes it; students
  // keep it even for a skirt.
  l.bottom = d.Of(kDenim);
  l.bottomKind = d.P(0.5f) ? Bottom::jeans : Bottom::trousers;
  if (fem && d.P(0.3f)) l.bottomKind = Bottom::skirt;

  switch (folder) {
    // A folder number outside 0 to 7 is dressed like folder 0.
    default:
    case 0:  // everyday people
      l.topKind = d.Of(std::vector<Top>{Top::tee, Top::sweater, Top::hoodie, Top::shirt, Top::jacket, Top::tee});
      if (fem && d.P(0.15f)) l.topKind = Top::dress;
      l.top = d.P(0.35f) ? d.Tint(kBright) : d.Tint(kMuted);
      l.trim = d.Tint(kMuted);
      if (l.bottomKind == Bottom::trousers) l.bottom = d.Tint(kTrousers);
      if (l.bottomKind == Bottom::skirt) l.bottom = d.Tint(kMuted);
      // Comes after the colours are settled, so shorts keep the colour of the trousers, jeans or
      // skirt they replace.
      if (d.P(0.1f)) l.bottomKind = Bottom::shorts;
      if (d.P(0.2f)) l.hat = d.P(0.5f) ? Hat::cap : Hat::beanie;
      l.bag = d.P(0.15f);
      break;
    case 1:  // students
      l.topKind = d.Of(std::vector<Top>{Top::hoodie, Top::tee, Top::sweater, Top::hoodie});
      l.top = d.Tint(kBright);
      l.backpack = d.P(0.75f);
      if (d.P(0.35f)) l.hat = d.P(0.5f) ? Hat::beanie : Hat::cap;
      if (d.P(0.25f)) l.hair = d.Of(kDyedHair);
      if (d.P(0.15f) && !fem) l.hairStyle = Hair::mohawk;
      l.belly *= 0.3f;
      break;
    case 2:  // workers
      l.topKind = d.P(0.6f) ? Top::vest : d.Of(std::vector<Top>{Top::tee, Top::shirt, Top::sweater});
      // Vest colours are taken as they are, without Tint's nudge, so a vest has exactly one of
      // these three.
      l.top = l.topKind == Top::vest ? d.Of(std::vector<glm::vec4>{C(250, 130, 30), C(230, 240, 40), C(250, 100, 40)})
                                     : d.Tint(kMuted);
      l.trim = C(220, 224, 228);
      l.bottomKind = d.P(0.5f) ? Bottom::trousers : Bottom::jeans;
      l.bottom = l.bottomKind == Bottom::jeans ? d.Tint(kDenim) : d.Tint(kTrousers);
      l.shoes = d.Of(std::vector<glm::vec4>{C(60, 40, 26), C(30, 28, 26), C(120, 84, 40)});
      // Nested rolls: 55% a hard hat, then half of the other 45% a cap, which leaves 22.5%
      // bareheaded.
      l.hat = d.P(0.55f) ? Hat::hardHat : (d.P(0.5f) ? Hat::cap : Hat::none);
      l.hatColor = d.Of(std::vector<glm::vec4>{C(250, 210, 30), C(245, 245, 245), C(240, 120, 30), C(60, 110, 200)});
      l.longSleeves = d.P(0.4f);
      break;
    case 3:  // tourists
      l.topKind = d.P(0.6f) ? Top::tee : Top::shirt;
      l.top = d.Tint(kBright);
      l.bottomKind = d.P(0.65f) ? Bottom::shorts : l.bottomKind;
      l.bottom = d.Tint(std::vector<glm::vec4>{C(200, 184, 140), C(90, 120, 160), C(230, 230, 225), C(120, 140, 90)});
      l.longSleeves = false;
      l.hat = d.P(0.45f) ? Hat::sunHat : (d.P(0.5f) ? Hat::cap : Hat::none);
      l.hatColor = d.Tint(std::vector<glm::vec4>{C(236, 220, 170), C(250, 250, 250), C(200, 60, 60), C(60, 120, 200)});
      l.sunglasses = d.P(0.5f);
      l.glasses = l.glasses && !l.sunglasses;
      if (d.P(0.45f)) (d.P(0.5f) ? l.backpack : l.bag) = true;
      break;
    case 4:  // office staff
      l.topKind = d.P(0.7f) ? Top::shirt : Top::sweater;
      l.top = d.Tint(std::vector<glm::vec4>{C(230, 236, 246), C(170, 200, 232), C(250, 250, 250), C(200, 180, 200),
                                            C(120, 140, 170)});
      l.trim = d.Tint(kMuted);
      l.longSleeves = true;
      l.tie = l.topKind == Top::shirt && d.P(0.55f);
      l.accent = d.Tint(std::vector<glm::vec4>{C(150, 30, 40), C(30, 50, 110), C(40, 90, 60), C(120, 100, 30)});
      if (l.bottomKind != Bottom::skirt) l.bottomKind = Bottom::trousers;
      l.bottom = d.Tint(kSuits);
      l.bag = d.P(0.4f);
      l.glasses = d.P(0.45f);
      if (l.hairStyle == Hair::curly || l.hairStyle == Hair::mohawk) l.hairStyle = Hair::side;
      break;
    case 5:  // artists and the fashionable
      l.topKind = d.Of(std::vector<Top>{Top::coat, Top::jacket, Top::sweater, Top::coat});
      if (fem && d.P(0.35f)) l.topKind = Top::dress;
      l.top = d.Tint(kBright);
      l.trim = d.Tint(kBright);
      l.bottom = d.Tint(std::vector<glm::vec4>{C(30, 30, 34), C(240, 236, 226), C(120, 40, 60), C(40, 70, 60)});
      l.scarf = d.P(0.6f);
      l.hat = d.P(0.5f) ? (d.P(0.5f) ? Hat::beret : Hat::fedora) : Hat::none;
      l.hatColor = d.Tint(kBright);
      if (d.P(0.3f)) l.hair = d.Of(kDyedHair);
      l.sunglasses = d.P(0.3f);
      // Matters for the dress: the closing sleeve rule already covers the other tops here.
      l.longSleeves = true;
      break;
    case 6:  // business people
      l.topKind = d.P(0.8f) ? Top::suit : Top::coat;
      l.top = d.Tint(kSuits);
      // Copies the finished colour of the top; a second Tint, even of the same palette entry,
      // could come out in another shade.
      l.bottom = d.P(0.7f) ? l.top : d.Tint(kSuits);
      if (l.bottomKind != Bottom::skirt) l.bottomKind = Bottom::trousers;
      l.trim = d.Of(std::vector<glm::vec4>{C(250, 250, 250), C(214, 230, 246), C(240, 228, 236)});
      l.tie = d.P(0.7f);
      l.accent = d.Tint(std::vector<glm::vec4>{C(170, 30, 40), C(30, 60, 140), C(120, 30, 120), C(200, 160, 40),
                                               C(40, 110, 70)});
      l.longSleeves = true;
      l.bag = d.P(0.5f);
      l.hat = d.P(0.2f) ? Hat::fedora : Hat::none;
      l.hatColor = d.Tint(kSuits);
      l.shoes = d.Of(std::vector<glm::vec4>{C(24, 20, 20), C(70, 40, 24)});
      if (l.hairStyle == Hair::curly || l.hairStyle == Hair::mohawk) l.hairStyle = Hair::side;
      break;
    case 7:  // the wealthy
      l.topKind = d.P(0.5f) ? Top::coat : Top::suit;
      l.top = d.Tint(kRich);
      l.bottom = d.Tint(kSuits);
      if (l.bottomKind != Bottom::skirt) l.bottomKind = Bottom::trousers;
      l.trim = d.Of(std::vector<glm::vec4>{C(250, 250, 250), C(246, 232, 200)});
      l.accent = kGold;
      l.tie = d.P(0.4f);
      l.scarf = !l.tie && d.P(0.5f);
      l.hat = d.P(0.35f) ? Hat::topHat : (d.P(0.4f) ? Hat::fedora : Hat::none);
      l.hatColor = d.Tint(std::vector<glm::vec4>{C(20, 20, 24), C(236, 228, 210), C(80, 30, 40)});
      l.sunglasses = d.P(0.35f);
      l.belly = std::max(l.belly, d.F(0.2f, 0.9f));
      l.longSleeves = true;
      l.shoes = d.Of(std::vector<glm::vec4>{C(20, 18, 18), C(240, 236, 230), C(110, 30, 30)});
      break;
  }
  // These tops are long-sleeved whatever was set before, except the shirt, which keeps its value.
  // Tee, vest and dress are not listed and keep theirs as well.
  if (l.topKind == Top::jacket || l.topKind == Top::suit || l.topKind == Top::coat || l.topKind == Top::shirt ||
      l.topKind == Top::sweater || l.topKind == Top::hoodie)
    l.longSleeves = l.topKind != Top::shirt || l.longSleeves;
  if (l.topKind == Top::dress) l.bottomKind = Bottom::skirt;
  // These three hats turn a bun or mohawk into a crop; other hats leave the hair alone. The rule
  // does not reach Boss, whose third look wears a bun under a crown.
  if (l.hat == Hat::hardHat || l.hat == Hat::topHat || l.hat == Hat::fedora)
    if (l.hairStyle == Hair::bun || l.hairStyle == Hair::mohawk) l.hairStyle = Hair::crop;
  if (l.sunglasses) l.glasses = false;
  return l;
}

// Any number but 2 or 3 gets the clothes of 1. The look bypasses `taken`, so it is not kept
// distinct from the crowd's.
PersonLook CitizenLooks::Boss(int number) {
  PersonLook l;
  l.longSleeves = true;
  l.shoes = C(20, 18, 18);
  switch (number) {
    default:
    case 1:  // the old tycoon: black tails, top hat, grey moustache
      l.topKind = Top::suit;
      l.top = C(26, 26, 30);
      l.bottom = C(30, 30, 34);
      l.bottomKind = Bottom::trousers;
      l.trim = C(250, 250, 250);
      l.tie = true;
      l.accent = C(190, 20, 30);
      l.hat = Hat::topHat;
      l.hatColor = C(22, 22, 24);
      l.hair = C(200, 200, 200);
      l.hairStyle = Hair::bald;
      l.moustache = true;
      l.belly = 1.0f;
      l.girth = 1.15f;
      l.skin = C(250, 214, 186);
      break;
    case 2:  // the flashy one: white suit, gold, dark glasses
      l.topKind = Top::suit;
      l.top = C(246, 244, 238);
      l.bottom = C(240, 238, 232);
      l.bottomKind = Bottom::trousers;
      l.trim = C(30, 30, 34);
      l.tie = true;
      l.accent = kGold;
      l.hat = Hat::fedora;
      l.hatColor = C(246, 244, 238);
      l.hair = C(30, 24, 22);
      l.hairStyle = Hair::side;
      l.sunglasses = true;
      l.beard = true;
      l.skin = C(190, 128, 84);
      l.belly = 0.4f;
      l.shoes = C(240, 236, 230);
      break;
    case 3:  // the lady of the house: purple coat, white scarf, gold crown
      l.topKind = Top::coat;
      l.top = C(104, 40, 140);
      l.bottom = C(40, 20, 60);
      l.bottomKind = Bottom::skirt;
      l.trim = C(250, 240, 250);
      l.scarf = true;
      l.accent = C(250, 250, 250);
      l.hat = Hat::crown;
      l.hatColor = kGold;
      l.hair = C(236, 210, 150);
      l.hairStyle = Hair::bun;
      l.glasses = true;
      l.skin = C(246, 206, 170);
      l.shoes = C(110, 30, 60);
      break;
  }
  // Shape comes last because it reads the girth set in the cases above. The seed depends on the
  // number alone, so a boss has the same shoulders and head size each time.
  Dice d(static_cast<std::uint32_t>(number) * 31u);
  Shape(l, d, number == 3, 1.05f);
  return l;
}

}  // namespace busker
