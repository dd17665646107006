/*
 * Checks how optional modules are found and loaded at run time, and that the game program does not
 * pull in their libraries at start. The first tests use PluginLibrary directly: on a missing file,
 * then on the real HTTP module, which must have been built beside the test program. The last one
 * lists the game's startup libraries through an outside command and searches that text.
 */
#include "backends/desktop/PluginLibrary.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "backends/desktop/CurlHttpClient.h"
#include "backends/desktop/FfmpegVideoPlayer.h"
#include "backends/httplib/PromoServer.h"
#include "backends/mixer/SoundMixer.h"

namespace busker {
namespace {

namespace fs = std::filesystem;

TEST(PluginLibrary, LooksBesideTheRunningProgram) {
  // The test programs are built into the game's own folder.
  fs::path got = PluginLibrary::BesideProgram("some.so");
  EXPECT_EQ(got.filename(), "some.so");
  // Compares the folders on disk rather than their spelling, so links or relative parts in either
  // path do no harm.
  EXPECT_TRUE(fs::equivalent(got.parent_path(), fs::path(BUSKER_BINARY).parent_path())) << got;
}

TEST(PluginLibrary, MissingFileIsReportedAndNotRetried) {
  PluginLibrary lib("/nonexistent/libbusker_nothing.so");
  EXPECT_FALSE(lib.Load());
  EXPECT_FALSE(lib.isLoaded());
  EXPECT_NE(lib.error().find("cannot load module /nonexistent/libbusker_nothing.so"), std::string::npos)
      << lib.error();
  // Looking up a name without a loaded module gives null and does not crash.
  EXPECT_EQ(lib.Find("anything"), nullptr);
  EXPECT_FALSE(lib.Load());
}

TEST(PluginLibrary, FindsWhatTheModuleExportsAndNamesWhatItLacks) {
  PluginLibrary lib(PluginLibrary::BesideProgram(CurlHttpClient::kModuleFile));
  ASSERT_TRUE(lib.Load()) << lib.error();
  EXPECT_NE(lib.Find("busker_new_http_transfer_engine"), nullptr);
  // An unknown name gives null and sets the error text, though the module itself stays loaded.
  EXPECT_EQ(lib.Find("busker_new_teleporter"), nullptr);
  EXPECT_NE(lib.error().find("has no busker_new_teleporter"), std::string::npos) << lib.error();
}

// What the dynamic loader maps when the game starts, before any of our code runs.
std::string StartupLibraries() {
  std::string out;
  // Error output is merged in, so a failed command shows up in the test's message. The pointer
  // closes the pipe on every return and skips the close if opening failed.
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(::popen(BUSKER_LIST_LIBRARIES " 2>&1", "r"), ::pclose);
  if (!pipe) return out;
  std::array<char, 4096> buf;
  while (std::size_t n = std::fread(buf.data(), 1, buf.size(), pipe.get())) out.append(buf.data(), n);
  return out;
}

TEST(GameProgram, StartsWithoutTheModulesLibraries) {
  std::string libs = StartupLibraries();
  // Without this check an empty listing would pass the loop below, since nothing would be found in
  // it.
  ASSERT_NE(libs.find("libSDL2"), std::string::npos) << libs;  // the listing did run
  // Names are given without version endings, as the search matches any part of the listing.
  for (const char* name : {"libavcodec", "libavformat", "libswscale", "libavutil", "libcurl", "libcpp-httplib",
                           "libssl", "libcrypto", "libSDL2_mixer", "libfluidsynth", FfmpegVideoPlayer::kModuleFile,
                           CurlHttpClient::kModuleFile, PromoServer::kModuleFile, SoundMixer::kModuleFile})
    EXPECT_EQ(libs.find(name), std::string::npos) << name << " is loaded at start";
}

}  // namespace
}  // namespace busker
