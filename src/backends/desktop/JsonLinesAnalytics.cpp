/*
 * Turns each analytics call into a small JSON object and hands it to JsonLinesFile, which stamps
 * and writes it.
 */
#include "backends/desktop/JsonLinesAnalytics.h"

#include <filesystem>

namespace busker {

JsonLinesAnalytics::JsonLinesAnalytics(const std::string& dataFolder)
    : file_((std::filesystem::path(dataFolder) / "analytics.jsonl").string()) {}

void JsonLinesAnalytics::Initialize() { file_.Append({{"event", "initialize"}}); }

void JsonLinesAnalytics::ProgressionEvent(Progression status, const std::string& name) {
  // A status that is neither Start nor Complete is written as "fail".
  const char* word = status == Progression::Start ? "start" : status == Progression::Complete ? "complete" : "fail";
  file_.Append({{"event", "progression"}, {"status", word}, {"name", name}});
}

}  // namespace busker
