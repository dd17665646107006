#include "app/CommandLine.h"

#include <SDL2/SDL.h>

#include <CLI/CLI.hpp>
#include <filesystem>
#include <iostream>
#include <random>

#include "app/GameHost.h"
#include "app/HeadlessServices.h"
#include "app/ScenarioRunner.h"
#include "app/Settings.h"

namespace busker {

namespace {

[[maybe_unused]] std::string DefaultDataDir() {
  char* p = SDL_GetPrefPath("", "busker");
  std::string dir = p ? p : "";
  SDL_free(p);
  if (dir.empty()) dir = (std::filesystem::current_path() / "busker-data").string();
  return dir;
}

bool PrepareFolder(const std::string& dir) {
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (ec) {
    std::cerr << "busker: cannot use data folder " << dir << ": " << ec.message() << '\n';
    return false;
  }
  return true;
}

std::string TempDataDir() {
  std::random_device rd;
  auto dir = std::filesystem::temp_directory_path() / ("busker-run-" + std::to_string(rd()));
  std::filesystem::create_directories(dir);
  return dir.string();
}

}  // namespace

int CommandLine::Run(int argc, char** argv) {
  CLI::App app{"busker: a street performer, a cup and a city full of passers-by"};
  app.set_version_flag("--version", std::string("busker ") + BUSKER_VERSION);
  std::string dataDir, settingsFile;
  std::uint64_t seed = 1;
  app.add_option("--data-dir", dataDir, "Folder of the saved game and the log");
  app.add_option("--settings", settingsFile, "Settings file over the one beside the program");
  app.add_option("--seed", seed, "Random seed");

  auto* script = app.add_subcommand("script", "Run a scenario script headless");
  std::string scriptFile;
  script->add_option("FILE", scriptFile, "Script file")->required();

  app.require_subcommand(0, 1);
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    return app.exit(e);
  }

  nlohmann::json settings;
  std::string error;
  if (!Settings::Load(Settings::ExecutableFolder(), settingsFile, settings, error)) {
    std::cerr << "busker: " << error << '\n';
    return 2;
  }

  if (*script) {
    bool temp = dataDir.empty();
    std::string dir = temp ? TempDataDir() : dataDir;
    if (!PrepareFolder(dir)) return 2;
    HostOptions o;
    o.dataDir = dir;
    o.seed = seed;
    o.settings = settings;
    o.quietLog = false;
    o.installServices = HeadlessServices::Install;
    int rc;
    {
      GameHost host(o);
      host.Launch();
      ScenarioRunner runner(host, std::cout, std::cerr);
      rc = runner.RunFile(scriptFile);
    }
    if (temp) std::filesystem::remove_all(dir);
    return rc;
  }

  std::cerr << "busker: the window is not built into this version yet\n";
  return 1;
}

}  // namespace busker
