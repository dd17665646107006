/*
 * Fetches a video into memory, then stores it so that its final name appears only once the content
 * is complete. DownloadVideo checks the name, waits for the request and passes the bytes to
 * WriteWhole; each failing step fills the same error text, which is handled once at the end.
 */
#include "crosspromo/CrossPromoClient.h"

#include <filesystem>
#include <fstream>
#include <system_error>

#include "crosspromo/CorvaneMore.h"
#include "platform/Context.h"
#include "platform/HttpClient.h"

namespace busker {

namespace {

bool WriteWhole(const std::filesystem::path& target, const std::vector<std::uint8_t>& bytes, std::string& error) {
  // A leading "." is never a plain name, so no video can ever be called this.
  std::filesystem::path temp = target.parent_path() / ("." + target.filename().string() + ".part");
  {
    // The inner scope closes the stream before the rename, and the flush brings out write errors
    // while they can still be checked.
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (out) out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (out) out.flush();
    if (!out) {
      error = "cannot write " + temp.string();
      std::error_code ignored;
      std::filesystem::remove(temp, ignored);
      return false;
    }
  }
  std::error_code ec;
  // The temporary file lies in the target's own folder, so the rename stays on one file system and
  // need not copy.
  std::filesystem::rename(temp, target, ec);
  if (ec) {
    error = "cannot store " + target.string() + ": " + ec.message();
    std::filesystem::remove(temp, ec);
    return false;
  }
  return true;
}

}  // namespace

bool CrossPromoClient::IsPlainFileName(const std::string& name) {
  if (name.empty() || name[0] == '.' || name.find("..") != std::string::npos) return false;
  // Taken as unsigned, the bytes of UTF-8 letters are 0x80 and above; as negative chars they would
  // fall below 0x20 and be refused.
  for (unsigned char c : name)
    if (c == '/' || c == '\\' || c < 0x20 || c == 0x7f) return false;
  return true;
}

// The strings are taken by value because the routine outlives the call that created it.
TimedRoutine CrossPromoClient::DownloadVideo(std::string URL, std::string FileName) {
  std::string error;
  const std::filesystem::path target(FileName);
  if (!IsPlainFileName(target.filename().string())) {
    error = "not a plain file name: " + target.filename().string();
  } else {
    HttpClient::Options options;
    options.maxBytes = HttpClient::kVideoBytes;
    options.timeoutSeconds = 300;
    HttpClient* http = Ctx().services.http.get();
    std::shared_ptr<HttpRequest> request = http ? http->Get(URL, options) : HttpClient::Refused(URL);
    co_await WaitRequest{request};
    if (!request->error().empty())
      error = request->error();
    else
      WriteWhole(target, request->bytes(), error);
  }
  if (!error.empty()) {
    LogInfo(error);
    CorvaneMore::State().CrossPromoStatus = CrossPromoEnums::CrossPromoStatus::Offline;
  }
}

}  // namespace busker
