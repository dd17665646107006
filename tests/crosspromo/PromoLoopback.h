#pragma once
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>

#include "backends/TempFolder.h"
#include "backends/desktop/CurlHttpClient.h"
#include "backends/headless/GeneratedVideoPlayer.h"
#include "backends/headless/RecordingLinkOpener.h"
#include "backends/headless/SwitchNetwork.h"
#include "backends/httplib/PromoServer.h"
#include "crosspromo/CorvaneMore.h"
#include "platform/Context.h"
#include "platform/Engine.h"
#include "support/Install.h"

namespace busker::test {

// The cross-promotion panel alone in a scene, talking real HTTP to the
// reference server on loopback. The server's folder holds a small stand-in
// video; the game's cache is a folder of its own beside it, so a test can see
// that nothing lands outside the cache.
class PromoLoopback : public ::testing::Test {
 protected:
  PromoLoopback() : scope_(ctx), engine(ctx) {
    ctx.log.SetQuiet(true);
    std::filesystem::create_directories(root / "videos");
    std::filesystem::create_directories(cacheDir());
    std::ofstream(root / "videos" / PromoServer::kVideoName, std::ios::binary) << std::string(4096, 'v');
    ctx.app.dataFolder = cacheDir().string();
    ctx.services.http = std::make_unique<CurlHttpClient>();
    video = Install<GeneratedVideoPlayer>(ctx.services.video);
    links = Install<RecordingLinkOpener>(ctx.services.links);
    network = Install<SwitchNetwork>(ctx.services.network);
  }
  ~PromoLoopback() override {
    ctx.scene.reset();
    ctx.services.http.reset();
    if (server) server->Stop();
  }

  // Starts the server (options as given) and points the game's settings at it.
  void Serve(PromoServer::Options options = {}) {
    options.dir = (root / "videos").string();
    server.reset(busker_new_promo_server(options));
    std::string error;
    ASSERT_TRUE(server->Start(error)) << error;
    ctx.app.settings.crossPromoServer = server->base();
    ctx.app.settings.geoUrl = server->base() + "/json";
  }
  CorvaneMore& Panel() {
    if (!panel_) panel_ = ctx.scene->CreateObject("CrossPromo")->AddComponent<CorvaneMore>();
    return *panel_;
  }
  // Runs frames of a sixtieth of a second, giving the network real time,
  // until done holds; false when it does not within a few seconds.
  bool FramesUntil(const std::function<bool()>& done, double seconds = 8) {
    auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < end) {
      engine.Frame(1.0f / 60);
      if (done()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return false;
  }
  // Runs frames for a while of wall time, for things that must not happen.
  void FramesFor(double seconds) {
    FramesUntil([] { return false; }, seconds);
  }
  static CrossPromoEnums::CrossPromoStatus Status() { return CorvaneMore::State().CrossPromoStatus; }
  static bool Playing() { return Status() == CrossPromoEnums::CrossPromoStatus::Playing; }
  std::filesystem::path cacheDir() const { return root / "cache"; }
  // Files in the test's folder outside the server's videos.
  std::vector<std::string> FilesOutsideVideos() const {
    std::vector<std::string> found;
    const std::filesystem::path top(root.str());
    for (auto& e : std::filesystem::recursive_directory_iterator(top))
      if (e.is_regular_file() && e.path().parent_path().filename() != "videos")
        found.push_back(std::filesystem::relative(e.path(), top).string());
    return found;
  }
  std::string Ad(const std::string& path) const { return server->base() + path; }

  TempFolder root;
  Context ctx;
  ContextScope scope_;
  Engine engine;
  std::unique_ptr<PromoServer> server;
  GeneratedVideoPlayer* video = nullptr;
  RecordingLinkOpener* links = nullptr;
  SwitchNetwork* network = nullptr;

 private:
  CorvaneMore* panel_ = nullptr;
};

}  // namespace busker::test
