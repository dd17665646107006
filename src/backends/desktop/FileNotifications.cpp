/*
 * Keeps the schedule in memory and mirrors it to one JSON file. The constructor loads the stored
 * entries once; after that ClearAll, Schedule and Cancel change the vector first and then have
 * Write save all of it. Read is static, so a stored schedule can be listed without an object.
 */
#include "backends/desktop/FileNotifications.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "platform/Log.h"

namespace busker {

namespace {

std::string PathIn(const std::string& folder) {
  return (std::filesystem::path(folder) / "notifications.json").string();
}

nlohmann::ordered_json ToJson(const Notifications::Scheduled& n) {
  return {{"id", n.id},       {"channel", n.channel}, {"icon", n.icon},
          {"title", n.title}, {"text", n.text},       {"fireAt", n.fireAt},
          {"repeatSeconds", n.repeatSeconds}};
}

}  // namespace

FileNotifications::FileNotifications(const std::string& dataFolder)
    : path_(PathIn(dataFolder)), scheduled_(Read(dataFolder)) {}

std::vector<Notifications::Scheduled> FileNotifications::Read(const std::string& dataFolder) {
  std::vector<Scheduled> out;
  std::ifstream in(PathIn(dataFolder), std::ios::binary);
  if (!in) return out;
  // With exceptions off, text that is not JSON gives a discarded value, which fails the array test
  // below and yields an empty list.
  auto doc = nlohmann::json::parse(in, nullptr, false);
  if (!doc.is_array()) return out;
  for (auto& e : doc) {
    // An entry without a whole-number id could not be replaced or cancelled, so it is passed over;
    // other absent fields get empty or zero defaults.
    if (!e.is_object() || !e.contains("id") || !e["id"].is_number_integer()) continue;
    Scheduled n;
    n.id = e["id"].get<int>();
    n.channel = e.value("channel", "");
    n.icon = e.value("icon", "");
    n.title = e.value("title", "");
    n.text = e.value("text", "");
    n.fireAt = e.value("fireAt", std::int64_t{0});
    n.repeatSeconds = e.value("repeatSeconds", std::int64_t{0});
    out.push_back(n);
  }
  return out;
}

void FileNotifications::Write() const {
  auto doc = nlohmann::ordered_json::array();
  for (auto& n : scheduled_) doc.push_back(ToJson(n));
  std::string temp = path_ + ".tmp";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out << doc.dump(1) << '\n';
    out.flush();
    // Returning before the rename keeps the last good file, while memory already holds the newer
    // schedule.
    if (!out) {
      LogWarning("cannot write " + temp);
      return;
    }
  }
  // The block above has closed the stream, so a finished file is renamed.
  std::error_code ec;
  std::filesystem::rename(temp, path_, ec);
  if (ec) LogWarning("cannot replace " + path_ + ": " + ec.message());
}

void FileNotifications::ClearAll() {
  scheduled_.clear();
  Write();
}

void FileNotifications::Schedule(const Scheduled& n) {
  // Scheduling id 7 again drops the old 7 and puts the new one last.
  std::erase_if(scheduled_, [&](const Scheduled& s) { return s.id == n.id; });
  scheduled_.push_back(n);
  Write();
}

void FileNotifications::Cancel(int id) {
  if (std::erase_if(scheduled_, [&](const Scheduled& s) { return s.id == id; }) > 0) Write();
}

}  // namespace busker
