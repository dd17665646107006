#pragma once
#include <functional>
#include <iosfwd>
#include <map>
#include <string>
#include <vector>

namespace busker {

class GameHost;
class GameObject;

// Runs a script against the real game, headless, at 60 fixed steps a second:
// one command a line, '#' starts a comment. Output goes to `out`; a line that
// cannot be run stops the script with "line N: why" on `err` (exit code 2).
// Features add their own commands with AddCommand.
class ScenarioRunner {
 public:
  static constexpr float kStep = 1.0f / 60.0f;

  // A command gets its words (without the command name); it prints to out and
  // returns false with a reason to stop the script.
  using Command = std::function<bool(const std::vector<std::string>& args, std::ostream& out,
                                     std::string& error)>;

  ScenarioRunner(GameHost& host, std::ostream& out, std::ostream& err);

  void AddCommand(const std::string& name, Command c) { commands_[name] = std::move(c); }
  int RunFile(const std::string& path);
  int RunText(const std::string& text);
  // One line; false with the reason when it cannot be run.
  bool RunLine(const std::string& line, std::string& error);

  GameHost& host() { return host_; }
  // Frames of kStep; the local clock moves with them.
  void StepFrames(long n);
  // A pointer press and release at a screen point (pixels, bottom-left origin)
  // inside one frame.
  void TapAt(float x, float y);
  GameObject* Resolve(const std::string& path) const;
  // False with the reason when the game has quit and a command needs it running.
  bool RequireRunning(std::string& error) const;

 private:
  void AddBuiltins();

  GameHost& host_;
  std::ostream& out_;
  std::ostream& err_;
  std::map<std::string, Command> commands_;
};

}  // namespace busker
