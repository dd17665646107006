#pragma once
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <map>
#include <string>
#include <vector>

#include <glm/vec3.hpp>
#include <nlohmann/json_fwd.hpp>

namespace busker {

class GameHost;
class GameObject;

// Runs a script against the real game, headless, at 60 fixed steps a second:
// one command a line, '#' starts a comment, a word with spaces goes in double
// quotes. Output goes to `out`. The first line that does not hold stops the
// script with "line N: why" on `err`: exit code 1 when the game did not do
// what an `expect` or `wait-for` asked, 2 when the line cannot be run at all.
// Features add their own commands with AddCommand; a name of two words
// ("expect record") is looked up before the first word alone.
class ScenarioRunner {
 public:
  static constexpr float kStep = 1.0f / 60.0f;

  // A command gets its words (without the command name); it prints to out and
  // returns false with a reason to stop the script.
  using Command = std::function<bool(const std::vector<std::string>& args, std::ostream& out,
                                     std::string& error)>;

  ScenarioRunner(GameHost& host, std::ostream& out, std::ostream& err);

  void AddCommand(const std::string& name, Command c) { commands_[name] = std::move(c); }
  // Exit codes: 0 every line held, 1 an expectation failed, 2 a line could not run.
  int RunFile(const std::string& path);
  // Paths in the text are taken from the working folder.
  int RunText(const std::string& text);
  // One line; false with the reason when it cannot be run or did not hold.
  bool RunLine(const std::string& line, std::string& error);

  GameHost& host() { return host_; }
  // Frames of kStep; the local clock moves with them.
  void StepFrames(long n);
  // At most this many frames for the rest of the run (0: no bound). A script
  // may ask for a day of game time; a caller that feeds it arbitrary text
  // keeps each run short with this. Once they are spent the game quits, so a
  // command waiting for something ends at once, and the script stops at that
  // line as one that cannot be run (exit 2); a run that needs no more ends
  // as usual.
  void LimitFrames(long frames) {
    frameLimit_ = frames;
    framesRun_ = 0;
  }
  // A pointer press and release at a screen point (pixels, bottom-left origin)
  // inside one frame.
  void TapAt(float x, float y);
  GameObject* Resolve(const std::string& path) const;
  // False with the reason when the game has quit and a command needs it running.
  bool RequireRunning(std::string& error) const;
  // The nearest active, started world object of that name or tag whose centre
  // is on screen, and that screen point; nullptr when none is. With
  // `screenObjects`, an interface object shown within the screen counts too.
  GameObject* OnScreen(const std::string& nameOrTag, glm::vec3& screenPoint, bool screenObjects = false) const;

  // An expectation that did not hold: the script stops with exit code 1.
  bool Fail(std::string& error, const std::string& why);
  // Runs the comparison of `expect WHAT OP VALUE` (WHAT as the line names it);
  // false with the reason when it fails or cannot be compared.
  bool Expect(const std::string& what, const nlohmann::json& got, const std::string& op,
              const nlohmann::json& want, std::string& error);
  // A file named by a script, from the folder of the script being run.
  std::filesystem::path ScriptPath(const std::string& name) const;

 private:
  void AddBuiltins();
  void AddStoryCommands();
  // Runs the lines of a script; the first that does not hold leaves
  // "line N: why" in `error`.
  int RunLines(const std::string& text, std::string& error);
  int RunTop(const std::string& text, const std::filesystem::path& file);
  static bool ReadScript(const std::filesystem::path& path, std::string& text);

  GameHost& host_;
  std::ostream& out_;
  std::ostream& err_;
  std::map<std::string, Command> commands_;
  // The scripts being run, the outermost first: relative paths start from the
  // last one's folder, and a script already here may not be called again.
  std::vector<std::filesystem::path> files_;
  bool failed_ = false;
  long frameLimit_ = 0;
  long framesRun_ = 0;
};

}  // namespace busker
