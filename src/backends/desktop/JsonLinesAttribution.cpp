/*
 * Hands out one instance per API key and logs its connects to a file shared by all instances,
 * under the key's fingerprint.
 */
#include "backends/desktop/JsonLinesAttribution.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>

namespace busker {

JsonLinesAttribution::JsonLinesAttribution(const std::string& dataFolder)
    : file_((std::filesystem::path(dataFolder) / "attribution.jsonl").string()) {}

std::string JsonLinesAttribution::Fingerprint(const std::string& apiKey) {
  // 64-bit FNV-1a, folded to 32 bits.
  std::uint64_t h = 14695981039346656037ull;
  for (unsigned char c : apiKey) {
    h ^= c;
    h *= 1099511628211ull;
  }
  // Eight digits, zero-padded, and the terminator.
  char out[9];
  std::snprintf(out, sizeof out, "%08x", static_cast<unsigned>((h >> 32) ^ (h & 0xffffffffu)));
  return out;
}

AttributionSdk::Instance& JsonLinesAttribution::GetInstance(const std::string& apiKey) {
  std::string fp = Fingerprint(apiKey);
  // A new fingerprint gets an empty slot, filled below; later calls with the same key return the
  // same object, which this class owns.
  auto& slot = instances_[fp];
  if (!slot) slot = std::make_unique<FileInstance>(file_, fp);
  return *slot;
}

void JsonLinesAttribution::FileInstance::Connect() {
  file_.Append({{"event", "connect"}, {"key", fingerprint_}});
}

}  // namespace busker
