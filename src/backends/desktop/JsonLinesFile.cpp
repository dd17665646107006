/*
 * Stamps a JSON object with the time and appends it as one line, opening the file anew for each
 * call.
 */
#include "backends/desktop/JsonLinesFile.h"

#include <chrono>
#include <fstream>

#include "platform/Log.h"

namespace busker {

void JsonLinesFile::Append(nlohmann::json line) {
  using namespace std::chrono;
  // Seconds since the epoch with a millisecond fraction: 1500 ms becomes 1.5. A "time" already in
  // the line is overwritten.
  line["time"] = duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count() / 1000.0;
  std::ofstream out(path_, std::ios::app | std::ios::binary);
  if (out) out << line.dump() << '\n';
  out.flush();
  if (!out && !warned_) {
    warned_ = true;
    LogWarning("cannot write " + path_);
  }
}

}  // namespace busker
