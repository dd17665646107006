#pragma once
#include <map>
#include <memory>
#include <string>

#include "backends/desktop/JsonLinesFile.h"
#include "platform/AttributionSdk.h"

namespace busker {

// Attribution on the desktop: each connect becomes one line of
// attribution.jsonl in the data folder. The API key is a secret of the build,
// so a line names its instance only by a short fingerprint of the key, enough
// to tell two keys apart and useless for recovering one.
class JsonLinesAttribution : public AttributionSdk {
 public:
  explicit JsonLinesAttribution(const std::string& dataFolder);
  Instance& GetInstance(const std::string& apiKey) override;
  const std::string& path() const { return file_.path(); }

  // Eight hex digits derived from the key.
  static std::string Fingerprint(const std::string& apiKey);

 private:
  class FileInstance : public Instance {
   public:
    FileInstance(JsonLinesFile& file, std::string fingerprint) : file_(file), fingerprint_(std::move(fingerprint)) {}
    void Connect() override;

   private:
    JsonLinesFile& file_;
    std::string fingerprint_;
  };
  JsonLinesFile file_;
  std::map<std::string, std::unique_ptr<FileInstance>> instances_;
};

}  // namespace busker
