/*
 * Turns script text into actions on a game host: a line is split into words, the leading one or
 * two words pick a command from a table, and the rest are its arguments. A command returns false
 * with a reason to stop the run, and one shared flag tells an expectation that did not hold (exit
 * code 1) from a line that could not run (exit code 2). Game time moves only through the frame
 * stepper, which also drives the manual clock and timer and counts frames against an optional
 * budget. That budget is checked before and after each command. A stack of script paths gives
 * relative file names their folder.
 */
#include "app/ScenarioRunner.h"

#include <cctype>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "app/Expectation.h"
#include "app/GameHost.h"
#include "app/ObjectPath.h"
#include "app/ScriptNumbers.h"
#include "app/WindowLoop.h"
#include "backends/headless/ManualClock.h"
#include "backends/headless/ManualTimer.h"
#include "backends/headless/SwitchNetwork.h"
#include "platform/Button.h"
#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/Collider.h"
#include "platform/Label.h"
#include "platform/MeshRenderer.h"
#include "platform/PrefsStore.h"
#include "platform/SpriteRenderer.h"

namespace busker {

namespace {
// The words of a line up to its comment; "a b" is one word, without its quotes.
bool Words(const std::string& line, std::vector<std::string>& words, std::string& error) {
  // A quote opens a quoted word only where a word starts; inside a plain word it is an ordinary
  // character. There is no escape, and "" gives an empty word. So `press "Play Button" # go` gives
  // press and Play Button.
  std::size_t i = 0;
  while (i < line.size()) {
    char c = line[i];
    if (std::isspace(static_cast<unsigned char>(c))) {
      ++i;
    } else if (c == '#') {
      break;
    } else if (c == '"') {
      std::size_t end = line.find('"', i + 1);
      // The comma sets the message and then yields false; the commands below use the same form to
      // refuse a line.
      if (end == std::string::npos) return error = "a quote is not closed", false;
      words.push_back(line.substr(i + 1, end - i - 1));
      i = end + 1;
    } else {
      std::size_t end = i;
      while (end < line.size() && !std::isspace(static_cast<unsigned char>(line[end])) && line[end] != '#') ++end;
      words.push_back(line.substr(i, end - i));
      i = end;
    }
  }
  return true;
}

// The count must match exactly, so after a true result a command may index its arguments up to n -
// 1.
bool Want(const std::vector<std::string>& a, std::size_t n, const char* usage, std::string& e) {
  if (a.size() == n) return true;
  e = std::string("usage: ") + usage;
  return false;
}

// Screen points further off than this are typos, not taps.
constexpr double kFarOff = 100000;

// Null when the host runs on another kind of clock, so callers check the result before using it.
ManualClock* Clock(GameHost& h) { return dynamic_cast<ManualClock*>(h.services().clock.get()); }
}  // namespace

ScenarioRunner::ScenarioRunner(GameHost& host, std::ostream& out, std::ostream& err)
    : host_(host), out_(out), err_(err) {
  // Registering a name again replaces the earlier command. Commands that capture `this` stay tied
  // to this runner, so a copied runner's table would still act on the original.
  AddBuiltins();
  AddStoryCommands();
}

// Leaves `text` untouched when it returns false. An empty file is not a failure: it gives an empty
// text and true.
bool ScenarioRunner::ReadScript(const std::filesystem::path& path, std::string& text) {
  std::error_code ec;
  if (std::filesystem::is_directory(path, ec)) return false;  // opens, but reads as nothing
  std::ifstream in(path);
  if (!in) return false;
  std::stringstream ss;
  ss << in.rdbuf();
  text = ss.str();
  return true;
}

int ScenarioRunner::RunFile(const std::string& path) {
  std::error_code ec;
  // ReadScript refuses a folder too, but cannot say why; this check exists for the clearer
  // message.
  if (std::filesystem::is_directory(path, ec)) {
    err_ << "cannot read script " << path << ": it is a folder\n";
    return 2;
  }
  std::string text;
  if (!ReadScript(path, text)) {
    err_ << "cannot read script " << path << '\n';
    return 2;
  }
  // The canonical form makes two spellings of one file compare equal, which `call` relies on to
  // notice a script that is already running.
  return RunTop(text, std::filesystem::weakly_canonical(std::filesystem::absolute(path)));
}

// With no file the path stack stays empty, and ScriptPath then returns names as written.
int ScenarioRunner::RunText(const std::string& text) { return RunTop(text, {}); }

// Starts a run afresh, except for the frame count, which carries over from run to run until
// LimitFrames resets it. A nested script must go through RunLines instead, as this would clear the
// path stack of the scripts around it.
int ScenarioRunner::RunTop(const std::string& text, const std::filesystem::path& file) {
  files_.clear();
  if (!file.empty()) files_.push_back(file);
  failed_ = false;
  std::string error;
  int rc = RunLines(text, error);
  if (rc != 0) err_ << error << '\n';
  files_.clear();
  out_.flush();
  return rc;
}

int ScenarioRunner::RunLines(const std::string& text, std::string& error) {
  std::istringstream in(text);
  std::string line;
  int n = 0;
  while (std::getline(in, line)) {
    ++n;
    std::string why;
    if (!RunLine(line, why)) {
      error = "line " + std::to_string(n) + ": " + why;
      return failed_ ? 1 : 2;
    }
    // Each answer is out before the next line runs, so a run killed midway
    // has reported exactly what it had done.
    out_.flush();
  }
  return 0;
}

bool ScenarioRunner::RunLine(const std::string& line, std::string& error) {
  auto spent = [&] {
    // Strictly greater: using up the budget exactly is fine, and only an attempt at one frame more
    // counts as spent.
    if (frameLimit_ <= 0 || framesRun_ <= frameLimit_) return false;
    error = "the run has spent its " + std::to_string(frameLimit_) + " frames";
    failed_ = false;  // a wait cut short did not fail, it was not let run
    return true;
  };
  if (spent()) return false;
  std::vector<std::string> words;
  if (!Words(line, words, error)) return false;
  if (words.empty()) return true;
  // The longer name wins: `expect text Score == 3` finds "expect text" and passes Score, == and 3.
  // `wait 2` finds no "wait 2", falls back to "wait" and passes 2.
  auto it = words.size() > 1 ? commands_.find(words[0] + " " + words[1]) : commands_.end();
  std::size_t used = 2;
  if (it == commands_.end()) {
    it = commands_.find(words[0]);
    used = 1;
  }
  if (it == commands_.end()) {
    error = "unknown command \"" + words[0] + "\"";
    return false;
  }
  words.erase(words.begin(), words.begin() + static_cast<std::ptrdiff_t>(used));
  ContextScope scope(host_.ctx());
  bool held = it->second(words, out_, error);
  // spent() has to come after the command and before `held` is used. It turns a `wait` that was
  // cut short but returned true into a stop, and overrides the message and exit code of a
  // `wait-for` that gave up because the budget ran out.
  return !spent() && held;
}

// Setting the flag is what makes the exit code 1; a command that returns false without coming
// through here ends the script with 2.
bool ScenarioRunner::Fail(std::string& error, const std::string& why) {
  failed_ = true;
  error = why;
  return false;
}

// An unknown operator or values that cannot be compared are the script's mistake and leave
// `failed_` alone; only a comparison that was made and came out false goes through Fail.
bool ScenarioRunner::Expect(const std::string& what, const nlohmann::json& got, const std::string& op,
                            const nlohmann::json& want, std::string& error) {
  Expectation::Op o;
  if (!Expectation::ParseOp(op, o)) return error = "\"" + op + "\" is not one of == != < <= > >=", false;
  switch (Expectation::Compare(got, o, want)) {
    case Expectation::Verdict::Holds:
      return true;
    case Expectation::Verdict::NotComparable:
      return error = what + " is " + Expectation::Show(got) + ": it cannot be compared with " +
                     Expectation::Show(want) + " by " + op,
             false;
    case Expectation::Verdict::Fails:
      break;
  }
  return Fail(error, "expected " + what + " " + op + " " + Expectation::Show(want) + ", got " +
                         Expectation::Show(got));
}

// The last entry is the innermost script. If /s/main.txt calls sub/a.txt, then `load save.json`
// inside it means /s/sub/save.json.
std::filesystem::path ScenarioRunner::ScriptPath(const std::string& name) const {
  std::filesystem::path p(name);
  if (p.is_absolute() || files_.empty()) return p;
  return files_.back().parent_path() / p;
}

// Ends early once the game is no longer running, so fewer than n frames may pass.
void ScenarioRunner::StepFrames(long n) {
  for (long i = 0; i < n && host_.running(); ++i) {
    // The count goes up even on the refused frame. With a limit of 10, ten frames run and leave it
    // at 10; an eleventh try makes it 11, quits the game, and is what RunLine sees as spent.
    if (frameLimit_ > 0 && framesRun_++ >= frameLimit_) {
      host_.Quit();
      return;
    }
    host_.Step(kStep);
    if (auto* c = Clock(host_)) c->Advance(1.0 / 60.0);
    // Timers fire between frames, as a real one fires off the frame loop.
    if (auto* t = dynamic_cast<ManualTimer*>(host_.services().timer.get())) t->Advance(1.0 / 60.0);
  }
}

void ScenarioRunner::TapAt(float x, float y) {
  Input& in = host_.ctx().input;
  // Both events are given to the input before the one frame is stepped, so that frame meets a
  // complete tap.
  in.PointerDown({x, y});
  in.PointerUp({x, y});
  StepFrames(1);
}

GameObject* ScenarioRunner::Resolve(const std::string& path) const {
  return ObjectPath::Resolve(*host_.ctx().scene, path);
}

GameObject* ScenarioRunner::OnScreen(const std::string& nameOrTag, glm::vec3& screenPoint,
                                     bool screenObjects) const {
  Scene& s = *host_.ctx().scene;
  GameObject* camObj = s.FindWithTag("MainCamera");
  // The whole scene is searched for a camera only when no object carries the tag; a tagged object
  // without a Camera leaves `cam` null. World objects are then skipped, while screen objects can
  // still match.
  Camera* cam = camObj ? camObj->GetComponent<Camera>() : s.FindComponent<Camera>();
  glm::vec2 screen = host_.ctx().screen.size;
  auto inside = [screen](glm::vec3 p) { return p.x >= 0 && p.y >= 0 && p.x <= screen.x && p.y <= screen.y; };
  GameObject* best = nullptr;
  float bestDepth = 1e30f;
  for (GameObject* g : s.AllObjects()) {
    if ((g->name != nameOrTag && g->tag != nameOrTag) || !g->activeInHierarchy()) continue;
    // Until its first frame an object stands where its template was built (a
    // citizen not yet at the start of his way): not yet part of the street.
    bool placed = true;
    // An object with no components counts as placed, since nothing in it is left to start.
    for (auto& c : g->components()) placed = placed && c->started();
    if (!placed) continue;
    if (g->rect()) {
      // A screen object: shown where its canvas lays it out, in front of the street.
      Canvas* canvas = nullptr;
      for (GameObject* p = g; p && !canvas; p = p->parent()) canvas = p->GetComponent<Canvas>();
      if (!screenObjects || !canvas) continue;
      glm::vec3 sp(canvas->ScreenRect(g, screen).center(), 0.0f);
      if (inside(sp) && !best) {
        best = g;
        // Depth 0 shuts out the world objects that follow, because they need a depth above 0 and
        // below the best so far.
        bestDepth = 0;
        screenPoint = sp;
      }
      continue;
    }
    if (!cam) continue;
    auto* col = g->GetComponent<Collider>();
    // A collider's centre is preferred to the object's origin, so that a tap lands on the part
    // that can be hit.
    glm::vec3 world = col ? g->transform.TransformPoint(col->center) : g->transform.position();
    glm::vec3 sp = cam->WorldToScreenPoint(world);
    // A depth of 0 or less is not in front of the camera. At equal depth the first object found
    // stays.
    if (sp.z > 0 && inside(sp) && sp.z < bestDepth) {
      best = g;
      bestDepth = sp.z;
      screenPoint = sp;
    }
  }
  return best;
}

bool ScenarioRunner::RequireRunning(std::string& error) const {
  if (host_.running()) return true;
  error = "the game has quit; use relaunch first";
  return false;
}

void ScenarioRunner::AddBuiltins() {
  AddCommand("wait", [this](auto& a, auto&, std::string& e) {
    double s;
    if (!Want(a, 1, "wait SECONDS", e)) return false;
    if (!ScriptNumbers::Within(a[0], 0, ScriptNumbers::kMaxWaitSeconds, "wait SECONDS", s, e)) return false;
    if (!RequireRunning(e)) return false;
    // Rounds to the nearest frame: 0.5 gives 30, 0.01 gives 1 and 0.005 gives none. Truncating
    // would lose frames, as kStep is a float slightly above 1/60 and 1 second divides to just
    // under 60.
    StepFrames(std::lround(s / kStep));
    return true;
  });
  AddCommand("frames", [this](auto& a, auto&, std::string& e) {
    std::int64_t n;
    if (!Want(a, 1, "frames N", e)) return false;
    if (!ScriptNumbers::Whole(a[0], 0, ScriptNumbers::kMaxFrames, "frames N", n, e)) return false;
    if (!RequireRunning(e)) return false;
    StepFrames(static_cast<long>(n));
    return true;
  });
  AddCommand("press", [this](auto& a, auto&, std::string& e) {
    if (!Want(a, 1, "press NAME", e) || !RequireRunning(e)) return false;
    GameObject* g = Resolve(a[0]);
    if (!g) return e = "no object named " + a[0], false;
    auto* b = g->GetComponent<Button>();
    if (!b) return e = a[0] + " is not a button", false;
    b->Press();  // hidden or not interactable: nothing, as a real press
    // One frame lets the game react before the next line looks at it.
    StepFrames(1);
    return true;
  });
  AddCommand("tap", [this](auto& a, auto&, std::string& e) {
    if (!Want(a, 1, "tap NAME", e) || !RequireRunning(e)) return false;
    glm::vec3 point;
    // Screen objects are left out by default here, so `tap` reaches world objects only; interface
    // buttons are worked with `press`.
    if (!OnScreen(a[0], point)) return e = "nothing named or tagged " + a[0] + " is on screen", false;
    TapAt(point.x, point.y);
    return true;
  });
  AddCommand("tap-screen", [this](auto& a, auto&, std::string& e) {
    // The y axis is turned over for TapAt: on a screen 1000 high, `tap-screen 5 100` presses at x
    // 5, y 900.
    double x, y;
    if (!Want(a, 2, "tap-screen X Y", e) || !RequireRunning(e)) return false;
    if (!ScriptNumbers::Within(a[0], -kFarOff, kFarOff, "tap-screen X", x, e) ||
        !ScriptNumbers::Within(a[1], -kFarOff, kFarOff, "tap-screen Y", y, e))
      return false;
    // Scripts count from the top left, as a screen shot is read.
    TapAt(static_cast<float>(x), host_.ctx().screen.size.y - static_cast<float>(y));
    return true;
  });
  AddCommand("pause", [this](auto& a, auto&, std::string& e) {
    if (!Want(a, 0, "pause", e) || !RequireRunning(e)) return false;
    host_.engine().Pause(true);
    return true;
  });
  AddCommand("resume", [this](auto& a, auto&, std::string& e) {
    if (!Want(a, 0, "resume", e) || !RequireRunning(e)) return false;
    host_.engine().Pause(false);
    return true;
  });
  AddCommand("quit", [this](auto& a, auto&, std::string& e) {
    if (!Want(a, 0, "quit", e) || !RequireRunning(e)) return false;
    host_.Quit();
    return true;
  });
  AddCommand("relaunch", [this](auto& a, auto&, std::string& e) {
    if (!Want(a, 0, "relaunch", e)) return false;
    // No running game is asked for, since this is the way back after `quit`.
    host_.Relaunch();
    return true;
  });
  AddCommand("clock", [this](auto& a, auto&, std::string& e) {
    ManualClock* c = Clock(host_);
    if (!c) return e = "this run has no settable clock", false;
    const std::int64_t first = ScriptNumbers::FirstClockSecond(), last = ScriptNumbers::LastClockSecond();
    const std::string range = LocalClock::Format(first) + " to " + LocalClock::Format(last);
    if (a.size() == 2 && a[0] == "set") {
      std::int64_t s;
      if (!LocalClock::Parse(a[1], s) || s < first || s > last)
        return e = "clock set needs a date YYYY-MM-DDTHH:MM:SS from " + range, false;
      // Setting or advancing the clock here moves it alone: no frame is stepped and the manual
      // timer is not advanced.
      c->Set(s);
      return true;
    }
    if (a.size() == 2 && a[0] == "advance") {
      double s;
      // Any step is refused that would leave the range; the bound here only
      // keeps the sum exact.
      if (!ScriptNumbers::Within(a[1], -1e11, 1e11, "clock advance SECONDS", s, e)) return false;
      // Worked out before the clock is touched, so a refused step leaves the time as it was.
      const double to = static_cast<double>(c->Now()) + s;
      if (to < static_cast<double>(first) || to > static_cast<double>(last))
        return e = "clock advance " + a[1] + " would leave the clock's range, " + range, false;
      c->Advance(s);
      return true;
    }
    return e = "usage: clock set YYYY-MM-DDTHH:MM:SS | clock advance SECONDS", false;
  });
  AddCommand("net", [this](auto& a, auto&, std::string& e) {
    auto* n = dynamic_cast<SwitchNetwork*>(host_.services().network.get());
    if (!n) return e = "this run has no network switch", false;
    if (a.size() != 1 || (a[0] != "on" && a[0] != "off")) return e = "usage: net on|off", false;
    n->reachable = a[0] == "on";
    return true;
  });
  AddCommand("text", [this](auto& a, std::ostream& out, std::string& e) {
    if (!Want(a, 1, "text PATH", e)) return false;
    GameObject* g = Resolve(a[0]);
    // A missing object stops the script rather than printing an empty line, which would look like
    // an empty label.
    if (!g) return e = "no object named " + a[0], false;
    auto* l = g->GetComponent<Label>();
    if (!l) return e = a[0] + " has no label", false;
    out << l->text << '\n';
    return true;
  });
  AddCommand("active", [this](auto& a, std::ostream& out, std::string& e) {
    if (!Want(a, 1, "active PATH", e)) return false;
    GameObject* g = Resolve(a[0]);
    if (!g) return e = "no object named " + a[0], false;
    out << (g->activeInHierarchy() ? "true" : "false") << '\n';
    return true;
  });
  AddCommand("screenshot", [this](auto& a, auto&, std::string& e) {
    if (!Want(a, 1, "screenshot FILE", e) || !RequireRunning(e)) return false;
    glm::vec2 size = host_.ctx().screen.size;
    if (!RenderOffscreenPng(host_.ctx(), static_cast<int>(size.x), static_cast<int>(size.y), a[0]))
      return e = "could not draw a screenshot to " + a[0] + " (no display?)", false;
    return true;
  });
  AddCommand("prefs", [this](auto& a, std::ostream& out, std::string& e) {
    if (!Want(a, 0, "prefs", e)) return false;
    auto* p = host_.services().prefs.get();
    if (!p) return e = "no store", false;
    // The ordered type keeps the store's own order, where plain json would sort the keys. Integers
    // stay numbers, and the result is printed as a single line.
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    for (auto& entry : p->All()) {
      if (entry.isInt)
        j[entry.key] = entry.intValue;
      else
        j[entry.key] = entry.stringValue;
    }
    // A restored backup may hold keys and texts that are not UTF-8.
    out << j.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << '\n';
    return true;
  });
}

}  // namespace busker
