#pragma once
#include <gtest/gtest.h>

#include <string>

#include "app/ObjectPath.h"
#include "platform/Button.h"
#include "platform/Canvas.h"
#include "platform/Image.h"
#include "platform/Label.h"
#include "support/GameFixture.h"

namespace busker::test {

// The game scene started from a given record, with presses and reads by the
// names scripts use.
class ShopFixture : public GameFixture {
 protected:
  // A record past the guided steps, unless a step is given.
  static Save Record(int tutorial = 10, int coins = 80) {
    Save s = NewSave();
    s.tutorial = tutorial;
    s.coins = coins;
    s.indTutorial = tutorial > 8;
    return s;
  }
  Save StoredRecord() {
    Save s;
    EXPECT_TRUE(ParseSave(Stored(), s));
    return s;
  }
  GameObject* Obj(const std::string& path) {
    GameObject* g = ObjectPath::Resolve(*ctx.scene, path);
    EXPECT_NE(g, nullptr) << path;
    return g;
  }
  // A press as a player makes it: nothing on a hidden or disabled button.
  bool Press(const std::string& name) {
    GameObject* g = Obj(name);
    Button* b = g ? g->GetComponent<Button>() : nullptr;
    EXPECT_NE(b, nullptr) << name << " is not a button";
    bool pressed = b && b->Press();
    Frames(1);
    return pressed;
  }
  std::string Text(const std::string& path) {
    GameObject* g = Obj(path);
    Label* l = g ? g->GetComponent<Label>() : nullptr;
    return l ? l->text : "<no label>";
  }
  bool Shown(const std::string& path) {
    GameObject* g = Obj(path);
    return g && g->activeInHierarchy();
  }
  // Shown by its own flag, whether or not its panel is open.
  bool On(const std::string& path) {
    GameObject* g = Obj(path);
    return g && g->activeSelf();
  }
  int Clicks() const { return EffectsPlayed("click"); }
  // Whether a screen pointer's tip (its pivot) lies on the named object's
  // rectangle as the player sees them both now.
  bool TipOn(const std::string& pointer, const std::string& target) {
    GameObject* p = Obj(pointer);
    GameObject* t = Obj(target);
    Canvas* c = nullptr;
    for (GameObject* g = p; g && !c; g = g->parent()) c = g->GetComponent<Canvas>();
    if (!p || !t || !c || !p->rect()) return false;
    const glm::vec2 screen = ctx.screen.size;
    UiRect pr = c->ScreenRect(p, screen);
    glm::vec2 tip = pr.min + pr.size() * p->rect()->pivot;
    return c->ScreenRect(t, screen).Contains(tip);
  }
};

}  // namespace busker::test
