// The commands that make a script a story: expectations, waits for what a
// player would wait for, a start from a saved game, and shared sequences.
#include <cmath>

#include <nlohmann/json.hpp>

#include "app/Expectation.h"
#include "app/GameHost.h"
#include "app/SaveTransfer.h"
#include "app/ScenarioRunner.h"
#include "app/ScriptNumbers.h"
#include "backends/headless/MemoryPrefsStore.h"
#include "platform/Label.h"

namespace busker {

namespace {
constexpr double kDefaultWait = 30;

// The optional last word of a wait-for: seconds before it gives up, within
// the bounds of `wait`.
bool Seconds(const std::vector<std::string>& a, std::size_t at, double& s, std::string& e) {
  s = kDefaultWait;
  if (a.size() <= at) return true;
  return ScriptNumbers::Within(a[at], 0, ScriptNumbers::kMaxWaitSeconds, "wait-for SECONDS", s, e);
}

std::string Quoted(const std::string& s) { return Expectation::Show(s); }
}  // namespace

void ScenarioRunner::AddStoryCommands() {
  AddCommand("expect", [](auto&, auto&, std::string& e) {
    return e = "usage: expect record FIELD OP VALUE | expect text PATH OP VALUE | expect active PATH true|false",
           false;
  });
  AddCommand("expect text", [this](auto& a, auto&, std::string& e) {
    if (a.size() != 3) return e = "usage: expect text PATH OP VALUE", false;
    GameObject* g = Resolve(a[0]);
    if (!g) return e = "no object named " + a[0], false;
    auto* l = g->GetComponent<Label>();
    if (!l) return e = a[0] + " has no label", false;
    const std::string what = "text " + a[0];
    Expectation::Op op;
    if (!Expectation::ParseOp(a[1], op)) return Expect(what, l->text, a[1], a[2], e);  // names the bad op
    if (!Expectation::Orders(op)) return Expect(what, l->text, a[1], a[2], e);
    // Ordered: the script's side must be a number; a label that is not one
    // (empty, "3.13k") fails, since that is what the game shows.
    const nlohmann::json want = Expectation::ScriptValue(a[2]), got = Expectation::ScriptValue(l->text);
    if (!want.is_number()) return e = a[1] + " needs a number, not " + Quoted(a[2]), false;
    if (got.is_number() && Expectation::Compare(got, op, want) == Expectation::Verdict::Holds) return true;
    return Fail(e, "expected " + what + " " + a[1] + " " + a[2] + ", got " + Quoted(l->text));
  });
  AddCommand("expect active", [this](auto& a, auto&, std::string& e) {
    if (a.size() != 2 || (a[1] != "true" && a[1] != "false")) return e = "usage: expect active PATH true|false", false;
    GameObject* g = Resolve(a[0]);
    if (!g) return e = "no object named " + a[0], false;
    const bool shown = g->activeInHierarchy();
    if (shown == (a[1] == "true")) return true;
    return Fail(e, "expected active " + a[0] + " " + a[1] + ", got " + (shown ? "true" : "false"));
  });

  AddCommand("wait-for", [this](auto& a, auto&, std::string& e) {
    double s;
    if (a.empty() || a.size() > 2) return e = "usage: wait-for NAME|TAG [SECONDS]", false;
    if (!Seconds(a, 1, s, e) || !RequireRunning(e)) return false;
    const long frames = std::lround(s / kStep);
    glm::vec3 point;
    for (long i = 0; !OnScreen(a[0], point, true); ++i) {
      if (i >= frames || !host_.running())
        return Fail(e, "expected " + a[0] + " on screen within " + (a.size() == 2 ? a[1] : "30") +
                           " s, got nothing there");
      StepFrames(1);
    }
    return true;
  });
  AddCommand("wait-for text", [this](auto& a, auto&, std::string& e) {
    double s;
    if (a.size() < 2 || a.size() > 3) return e = "usage: wait-for text PATH VALUE [SECONDS]", false;
    if (!Seconds(a, 2, s, e) || !RequireRunning(e)) return false;
    const long frames = std::lround(s / kStep);
    // The label may come with a panel or a reload, so it is looked up anew each frame.
    auto reads = [&](std::string& shown) {
      GameObject* g = Resolve(a[0]);
      Label* l = g ? g->GetComponent<Label>() : nullptr;
      shown = l ? Quoted(l->text) : g ? "no label" : "no object named " + a[0];
      return l && l->text == a[1];
    };
    std::string shown;
    for (long i = 0; !reads(shown); ++i) {
      if (i >= frames || !host_.running())
        return Fail(e, "expected text " + a[0] + " " + Quoted(a[1]) + " within " +
                           (a.size() == 3 ? a[2] : "30") + " s, got " + shown);
      StepFrames(1);
    }
    return true;
  });

  AddCommand("load", [this](auto& a, auto&, std::string& e) {
    if (a.size() != 1) return e = "usage: load FILE", false;
    std::string text, why;
    if (!ReadScript(ScriptPath(a[0]), text)) return e = "cannot read " + a[0], false;
    // Tried on a scratch store first, so a bad file leaves the game as it was.
    MemoryPrefsStore trial;
    if (!ImportSave(trial, text, why)) return e = a[0] + ": " + why, false;
    host_.Quit();  // what the game stores on its way out is replaced too
    PrefsStore* store = host_.services().prefs.get();
    bool stored = store && ImportSave(*store, text, why);
    host_.Launch();
    if (!stored) return e = a[0] + ": " + (store ? why : "no store"), false;
    return true;
  });
  AddCommand("call", [this](auto& a, auto&, std::string& e) {
    if (a.size() != 1) return e = "usage: call FILE", false;
    std::filesystem::path path = ScriptPath(a[0]);
    std::filesystem::path canonical = std::filesystem::weakly_canonical(std::filesystem::absolute(path));
    for (const auto& running : files_)
      if (running == canonical) return e = a[0] + " is already running: a script may not call itself", false;
    std::string text, inner;
    if (!ReadScript(path, text)) return e = "cannot read " + a[0], false;
    files_.push_back(canonical);
    int rc = RunLines(text, inner);
    files_.pop_back();
    if (rc != 0) return e = a[0] + " " + inner, false;
    return true;
  });
}

}  // namespace busker
