#pragma once
#include <string>

#include <nlohmann/json.hpp>

namespace busker {

// A file of JSON objects, one a line, only ever appended to. Each line is
// written and flushed whole, so a crash loses at most the line being written.
// A file that cannot be opened drops the lines quietly after one warning in
// the log: these files are for people to inspect, the game never reads them.
class JsonLinesFile {
 public:
  explicit JsonLinesFile(std::string path) : path_(std::move(path)) {}
  void Append(nlohmann::json line);
  const std::string& path() const { return path_; }

 private:
  std::string path_;
  bool warned_ = false;
};

}  // namespace busker
