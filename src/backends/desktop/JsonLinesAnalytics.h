#pragma once
#include <string>

#include "backends/desktop/JsonLinesFile.h"
#include "platform/Analytics.h"

namespace busker {

// Analytics on the desktop: each call becomes one line of analytics.jsonl in
// the data folder, written at once.
class JsonLinesAnalytics : public Analytics {
 public:
  explicit JsonLinesAnalytics(const std::string& dataFolder);
  void Initialize() override;
  void ProgressionEvent(Progression status, const std::string& name) override;
  const std::string& path() const { return file_.path(); }

 private:
  JsonLinesFile file_;
};

}  // namespace busker
