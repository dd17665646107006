#pragma once
#include <cstdio>
#include <deque>
#include <fstream>
#include <string>

namespace busker {

// The engine's log: every line goes to stderr (unless quiet) and to busker.log
// in the data folder once one is set. The file is kept small: past its cap it
// is moved to busker.log.1 and a new one begun. The last lines stay in memory
// so tests and the scenario runner can read them.
class Log {
 public:
  enum class Level { Info, Warning, Error };

  void Write(Level level, const std::string& text);
  static const char* Prefix(Level level);
  void OpenFile(const std::string& folder, std::size_t capBytes = 512 * 1024);
  void SetQuiet(bool q) { quiet_ = q; }
  const std::deque<std::string>& recent() const { return recent_; }
  bool Contains(const std::string& fragment) const;

 private:
  void Rotate();
  bool quiet_ = false;
  std::deque<std::string> recent_;
  std::ofstream file_;
  std::string path_;
  std::size_t written_ = 0;
  std::size_t cap_ = 0;
};

void LogInfo(const std::string& text);
void LogWarning(const std::string& text);
void LogError(const std::string& text);

}  // namespace busker
