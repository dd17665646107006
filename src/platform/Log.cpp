/*
 * Puts the level's prefix before a line and sends it to stderr, to memory and to the file if one
 * is open. The free functions at the end go through the current Context's log, or straight to
 * stderr when there is none. The file's size is counted by hand, starting from what it already
 * holds, and decides when to rotate.
 */
#include "platform/Log.h"

#include <filesystem>
#include <iostream>

#include "platform/Context.h"

namespace busker {

void Log::Write(Level level, const std::string& text) {
  std::string line = Prefix(level) + text;
  if (!quiet_) std::cerr << line << '\n';
  recent_.push_back(line);
  if (recent_.size() > 500) recent_.pop_front();
  if (file_.is_open()) {
    file_ << line << '\n';
    file_.flush();
    written_ += line.size() + 1;
    // Checked after the write, so the line that crosses the cap stays whole and moves away with
    // the old file.
    if (written_ > cap_) Rotate();
  }
}

const char* Log::Prefix(Level level) {
  return level == Level::Info ? "" : level == Level::Warning ? "warning: " : "error: ";
}

void Log::OpenFile(const std::string& folder, std::size_t capBytes) {
  namespace fs = std::filesystem;
  path_ = (fs::path(folder) / "busker.log").string();
  cap_ = capBytes;
  std::error_code ec;
  written_ = fs::exists(path_, ec) ? fs::file_size(path_, ec) : 0;
  file_.open(path_, std::ios::app);
  if (written_ > cap_) Rotate();
}

void Log::Rotate() {
  namespace fs = std::filesystem;
  file_.close();
  std::error_code ec;
  // With ec a failed rename does not throw.
  fs::rename(path_, path_ + ".1", ec);
  file_.open(path_, std::ios::trunc);
  written_ = 0;
}

bool Log::Contains(const std::string& fragment) const {
  for (auto& l : recent_)
    if (l.find(fragment) != std::string::npos) return true;
  return false;
}

namespace {
// Tools that run outside a game (save export, say) still get their lines out.
void Write(Log::Level level, const std::string& text) {
  if (Context* c = Context::Current())
    c->log.Write(level, text);
  else
    std::cerr << Log::Prefix(level) << text << '\n';
}
}  // namespace

void LogInfo(const std::string& text) { Write(Log::Level::Info, text); }
void LogWarning(const std::string& text) { Write(Log::Level::Warning, text); }
void LogError(const std::string& text) { Write(Log::Level::Error, text); }

}  // namespace busker
