/*
 * Runs the promo server in the foreground until a signal ends it. The folder and its video are
 * made ready first, then the stop signals are blocked, the server is created from a plugin library
 * and started, and the calling thread waits. It returns 2 for an unusable folder, 1 when the video
 * or the server fails, and 0 after a stop by signal.
 */
#include "app/PromoServerCommand.h"

#include <csignal>
#include <filesystem>
#include <memory>
#include <mutex>

#include "backends/desktop/PluginLibrary.h"
#include "backends/desktop/PromoVideoMaker.h"
#include "backends/httplib/PromoServer.h"

namespace busker {

namespace {

// Looks at the folder's top level for the exact ending ".mp4"; a folder that cannot be opened
// counts as having no video.
bool HasVideo(const std::filesystem::path& dir) {
  std::error_code ec;
  for (auto& e : std::filesystem::directory_iterator(dir, ec))
    if (e.is_regular_file() && e.path().extension() == ".mp4") return true;
  return false;
}

}  // namespace

int RunPromoServer(int port, const std::string& dir, std::ostream& out, std::ostream& err) {
  std::error_code ec;
  // The error is passed over because the next test decides: a folder that already exists is fine.
  std::filesystem::create_directories(dir, ec);
  if (!std::filesystem::is_directory(dir, ec)) {
    err << "promo-server: cannot use the folder " << dir << '\n';
    return 2;
  }
  if (!HasVideo(dir)) {
    std::string why = PromoVideoMaker::Write((std::filesystem::path(dir) / PromoServer::kVideoName).string());
    if (!why.empty()) {
      err << "promo-server: cannot make the promoted video: " << why << '\n';
      return 1;
    }
    out << "promo-server: made " << (std::filesystem::path(dir) / PromoServer::kVideoName).string() << '\n';
  }

  // Ctrl-C and a kill are taken by this thread alone (the server's threads
  // inherit the blocked set), so the server is stopped in order.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGINT);
  sigaddset(&stopSignals, SIGTERM);
  // Must come before the server is made and started, or its threads would not inherit the mask.
  // The sigwait below also needs these signals blocked.
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

  std::mutex outMutex;
  PromoServer::Options options;
  options.port = port;
  options.dir = dir;
  options.log = [&](const std::string& line) {
    // Shared with the greeting below, so a request logged from another thread cannot cut into it.
    std::lock_guard<std::mutex> lock(outMutex);
    out << line << std::endl;
  };
  // Declared before the server so that it is destroyed after it: the server's code comes from this
  // library.
  PluginLibrary module(PluginLibrary::BesideProgram(PromoServer::kModuleFile));
  auto make = module.FindFunction<decltype(busker_new_promo_server)>("busker_new_promo_server");
  std::unique_ptr<PromoServer> made(make ? make(options) : nullptr);
  if (!made) {
    err << "promo-server: the server is unavailable (" << module.error() << ")\n";
    return 1;
  }
  PromoServer& server = *made;
  std::string error;
  if (!server.Start(error)) {
    err << "promo-server: " << error << '\n';
    return 1;
  }
  {
    std::lock_guard<std::mutex> lock(outMutex);
    out << "promo-server: serving " << dir << " on " << server.base() << "\n"
        << "  play against it: BUSKER_CROSSPROMOSERVER=" << server.base() << " BUSKER_GEOURL=" << server.base()
        << "/json make play" << std::endl;
  }
  int signal = 0;
  sigwait(&stopSignals, &signal);
  server.Stop();
  return 0;
}

}  // namespace busker
