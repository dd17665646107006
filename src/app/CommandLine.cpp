/*
 * Turns the arguments into one of the program's runs: a headless command or the game in its
 * window. Parsing comes first, then the checks that concern the whole program, then the settings,
 * and after that the branch of the command given; with no command, control falls through to the
 * window. The script and window branches both describe their run in HostOptions and build a
 * GameHost from it, differing in the services they install. Values are checked before a host or a
 * simulation starts, so a mistyped option ends the program early.
 */
#include "app/CommandLine.h"

#include <CLI/CLI.hpp>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <sstream>
#include <thread>
#include <algorithm>

#include "app/AdCommands.h"
#include "app/BalanceCommand.h"
#include "app/CoreCommands.h"
#include "app/DesktopServices.h"
#include "app/EventCommands.h"
#include "app/GameHost.h"
#include "app/HeadlessServices.h"
#include "app/MonkeyCommands.h"
#include "app/PromoServerCommand.h"
#include "app/SaveCommands.h"
#include "app/ScenarioRunner.h"
#include "app/Settings.h"
#include "app/ShopCommands.h"
#include "app/SimCommand.h"
#include "app/WindowLoop.h"
#include "app/WorldCommands.h"
#include "backends/desktop/FileNotifications.h"
#include "backends/desktop/SystemAllocator.h"
#include "backends/desktop/SystemLocalClock.h"
#include "backends/gl/GlRenderer.h"
#include "backends/sdl/SdlAssets.h"
#include "backends/sdl/SdlSystem.h"
#include "backends/sdl/SdlWindow.h"
#include "backends/sqlite/SqlitePrefsStore.h"
#include "platform/PrefsStore.h"

namespace busker {

namespace {

// When SDL names no folder for the user, the game is kept in busker-data under the current folder.
std::string DefaultDataDir() {
  std::string dir = SdlSystem::PrefPath("busker");
  if (dir.empty()) dir = (std::filesystem::current_path() / "busker-data").string();
  return dir;
}

// The error_code form reports failure without throwing, and a folder that exists already is not an
// error.
bool PrepareFolder(const std::string& dir) {
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (ec) {
    std::cerr << "busker: cannot use data folder " << dir << ": " << ec.message() << '\n';
    return false;
  }
  return true;
}

// The random number in the name keeps scripts that run at the same time out of each other's
// folders. The caller has to delete the folder.
std::string TempDataDir() {
  std::random_device rd;
  auto dir = std::filesystem::temp_directory_path() / ("busker-run-" + std::to_string(rd()));
  std::filesystem::create_directories(dir);
  return dir.string();
}

constexpr double kMaxAfter = 3600;

// A mistake in how the program was called: one line naming it, exit code 2.
int UsageError(const std::string& what) {
  std::cerr << "busker: " << what << " (see busker --help)\n";
  return 2;
}

// Decimal digits only, and within 64 bits: no sign, no wrap-around.
bool ParseSeed(const std::string& text, std::uint64_t& seed) {
  // The end of the text must be reached: "12x" parses as 12 but stops at the x and is refused.
  // 18446744073709551616 is one too large and gives an out-of-range error.
  if (text.empty()) return false;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, seed);
  return ec == std::errc() && ptr == end && text[0] != '-' && text[0] != '+';
}

}  // namespace

// Returns 2 for a mistake in the call and 1 when the data folder, the display or the window cannot
// be had; otherwise the code comes from the command or the window loop.
int CommandLine::Run(int argc, char** argv) {
  CLI::App app{"busker: a street performer, a cup and a city full of passers-by"};
  app.set_version_flag("--version", std::string("busker ") + BUSKER_VERSION);
  // The options of the whole program may stand before or after a command:
  // the commands pass what they do not know on to it.
  app.fallthrough();
  std::string dataDir, settingsFile, seedText;
  // The option's handle is kept because the string alone cannot tell an option left out from one
  // given as empty.
  auto* dataDirOpt = app.add_option("--data-dir", dataDir, "Folder of the saved game and the log");
  app.add_option("--settings", settingsFile, "Settings file over the program's own settings.json");
  // Read as text, so that ParseSeed sets the rules for what counts as a number.
  auto* seedOpt = app.add_option("--seed", seedText, "Random seed, 0 to 18446744073709551615");
  std::string screenshot;
  double screenshotAfter = 0;
  app.add_option("--screenshot", screenshot, "Write a PNG of the window to FILE and exit");
  app.add_option("--after", screenshotAfter, "Seconds to play before the screenshot, 0 to 3600")
      ->needs("--screenshot");
  bool gles = false;
  app.add_flag("--gles", gles, "Draw on OpenGL ES 3.0, as a phone does (the setting graphics=gles)");

  auto* script = app.add_subcommand("script", "Run a scenario script headless");
  std::string scriptFile;
  script->add_option("FILE", scriptFile, "Script file")->required();

  auto* save = app.add_subcommand("save", "Back up or restore the saved game");
  std::string saveFile;
  auto* exportCmd = save->add_subcommand("export", "Write every stored key and value to FILE");
  exportCmd->add_option("FILE", saveFile, "Backup file to write")->required();
  auto* importCmd = save->add_subcommand("import", "Replace the saved game by the backup in FILE");
  importCmd->add_option("FILE", saveFile, "Backup file to read")->required();
  // Exactly one of export and import must follow. So the two can share saveFile, and later "not
  // export" means import.
  save->require_subcommand(1);

  auto* balance = app.add_subcommand("balance", "Print the price and progression tables");
  bool balanceJson = false;
  balance->add_flag("--json", balanceJson, "One JSON object instead of tables");

  app.add_subcommand("notifications", "List the reminders the game has scheduled, as JSON");
  auto* promo = app.add_subcommand("promo-server", "Serve the cross-promotion protocol on 127.0.0.1 for development");
  int promoPort = 0;
  std::string promoDir;
  promo->add_option("--port", promoPort, "Port to listen on")->required()->check(CLI::Range(1, 65535));
  promo->add_option("--dir", promoDir, "Folder of the promoted videos (one is made when it has none)")->required();

  auto* sim = app.add_subcommand("sim", "Let the game play itself headless and chart the run");
  double simHours = 1;
  std::string simStrategy, simCompare, simOut = "busker-sim";
  int simJobs = 0, simSeeds = 1;
  sim->add_option("--hours", simHours, "Hours of the player's time to play, above 0 and at most 8760");
  sim->add_option("--strategy", simStrategy, "greedy, value, tapper or idle");
  sim->add_option("--compare", simCompare, "More strategies, comma-separated, into the same chart");
  sim->add_option("--out", simOut, "Folder of the tables and the chart (default busker-sim)");
  sim->add_option("--jobs", simJobs, "Runs at a time, each a process of its own (default: one per core)");
  sim->add_option("--seeds", simSeeds, "Seeds per strategy, counting up from --seed (default 1)");
  // 0 means the option was not given; the check further down lets it through for that reason.
  double simStep = 0;
  sim->add_option("--step", simStep, "Seconds per frame, 0.01 to 0.1 (default 1/60, as scripts)");
  bool simBodies = false;
  sim->add_flag("--bodies", simBodies, "Let the coins tumble in the cup as in the window (slower, same game)");

  // At most one command; none at all means the game in its window.
  app.require_subcommand(0, 1);
  // Requests for help and version also arrive as exceptions, and their types derive from
  // ParseError. They must be caught before it, or asking for help would end as a usage error with
  // code 2.
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    return app.exit(e);
  } catch (const CLI::CallForAllHelp& e) {
    return app.exit(e);
  } catch (const CLI::CallForVersion& e) {
    return app.exit(e);
  } catch (const CLI::ParseError& e) {
    return UsageError(e.what());
  }

  std::uint64_t seed = 1;
  if (seedOpt->count() && !ParseSeed(seedText, seed))
    return UsageError("--seed must be a whole number from 0 to 18446744073709551615, not \"" +
                      seedText + "\"");
  // The branches below take an empty dataDir as "not given" and use the default folder. Without
  // this check, a script passing an unset variable to `save import` would replace the player's
  // real saved game.
  if (dataDirOpt->count() && dataDir.empty())
    return UsageError("--data-dir needs a folder; an empty one would mean the real save folder");
  // NaN would pass both comparisons, as each is false for it, so isfinite has to be asked too.
  if (!std::isfinite(screenshotAfter) || screenshotAfter < 0 || screenshotAfter > kMaxAfter)
    return UsageError("--after must be a number of seconds from 0 to 3600");

  BuildSettings settings;
  std::string error;
  if (!Settings::Load(Settings::DefaultsFolder(), settingsFile, settings, error))
    return UsageError(error);
  // Applied after loading, so the flag wins over the settings files.
  if (gles) settings.graphics = "gles";

  // A command converts to true when it was given. These two return before any data folder is
  // chosen or made.
  if (*balance) return RunBalance(balanceJson, std::cout);
  if (*promo) return RunPromoServer(promoPort, promoDir, std::cout, std::cerr);

  if (*sim) {
    SimOptions so;
    so.settings = settings;
    if (!std::isfinite(simHours) || simHours <= 0 || simHours > 8760)
      return UsageError("--hours must be above 0 and at most 8760");
    std::vector<std::string> names;
    if (!simStrategy.empty()) names.push_back(simStrategy);
    // Splits at the commas and drops empty names: "greedy,,idle" gives greedy and idle, and an
    // empty text gives nothing.
    for (std::stringstream list(simCompare); list.good();) {
      std::string name;
      std::getline(list, name, ',');
      if (!name.empty()) names.push_back(name);
    }
    if (names.empty()) return UsageError("sim needs --strategy NAME or --compare A,B");
    for (const std::string& n : names) {
      Strategy st;
      if (!Strategy::Named(n, st)) return UsageError("no strategy named \"" + n + "\" (greedy, value, tapper, idle)");
      // A strategy named twice runs once, at its first place: --strategy greedy with --compare
      // greedy,idle gives greedy, idle.
      if (std::find(so.strategies.begin(), so.strategies.end(), n) == so.strategies.end()) so.strategies.push_back(n);
    }
    if (simSeeds < 1 || simSeeds > 1000) return UsageError("--seeds must be 1 to 1000");
    // 0 passes because it is the value when --jobs is not given; it becomes one per core below.
    if (simJobs < 0 || simJobs > 256) return UsageError("--jobs must be 1 to 256");
    if (simOut.empty()) return UsageError("--out needs a folder");
    so.seeds.clear();
    // Seed 5 with --seeds 3 gives 5, 6 and 7. The sum is unsigned, so counting past the largest
    // seed goes on from 0.
    for (int i = 0; i < simSeeds; ++i) so.seeds.push_back(seed + static_cast<std::uint64_t>(i));
    so.hours = simHours;
    so.bodies = simBodies;
    // Written as a negated range so that NaN, which fails both comparisons, is refused as well.
    if (simStep != 0 && !(simStep >= 0.01 && simStep <= 0.1)) return UsageError("--step must be 0.01 to 0.1 seconds");
    so.step = simStep;
    so.outDir = simOut;
    // hardware_concurrency may return 0 when the number of cores is unknown, hence the minimum of
    // 1.
    so.jobs = simJobs > 0 ? simJobs : static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    return SimCommand::Run(so, std::cout, std::cerr);
  }

  if (app.got_subcommand("notifications")) {
    std::string dir = dataDir.empty() ? DefaultDataDir() : dataDir;
    std::cout << ScheduleJson(FileNotifications::Read(dir), SystemLocalClock().Now()) << '\n';
    return 0;
  }

  if (*save) {
    std::string dir = dataDir.empty() ? DefaultDataDir() : dataDir;
    // An export only reads: a missing folder is no saved game, not one to make.
    if (*importCmd && !PrepareFolder(dir)) return 1;
    return *exportCmd ? SaveCommands::Export(dir, saveFile, std::cout, std::cerr)
                      : SaveCommands::Import(dir, saveFile, std::cout, std::cerr);
  }

  if (*script) {
    // Without --data-dir a script plays in a folder of its own, deleted afterwards, and so stays
    // away from the player's saved game. A folder named by the caller is kept.
    bool temp = dataDir.empty();
    std::string dir = temp ? TempDataDir() : dataDir;
    if (!PrepareFolder(dir)) return 1;
    HostOptions o;
    o.dataDir = dir;
    o.seed = seed;
    o.settings = settings;
    o.quietLog = false;
    o.installServices = HeadlessServices::Install;
    o.renewOnRelaunch = HeadlessServices::Relaunch;
    int rc;
    {
      // The inner block destroys the runner, then the host it refers to, before the temporary
      // folder is removed. Without it the host would still be alive, with its store in that
      // folder.
      GameHost host(o);
      host.Launch();
      ScenarioRunner runner(host, std::cout, std::cerr);
      AddCoreCommands(runner);
      AddShopCommands(runner);
      AddWorldCommands(runner);
      AddAdCommands(runner);
      AddEventCommands(runner);
      AddMonkeyCommands(runner);
      rc = runner.RunFile(scriptFile);
    }
    if (temp) std::filesystem::remove_all(dir);
    return rc;
  }

  // Without a display the window would run unseen and never end.
  SdlWindow window;
  // Tried before the data folder is prepared, so a start without a display leaves no new folder
  // behind.
  if (std::string why; !window.ReachDisplay(why)) {
    std::cerr << "busker: no display could be opened (" << why
              << "); the headless commands work without one, see busker --help\n";
    return 1;
  }
  SystemAllocator::KeepLargeBlocksApart();
  std::string dir = dataDir.empty() ? DefaultDataDir() : dataDir;
  if (!PrepareFolder(dir)) return 1;
  HostOptions o;
  o.dataDir = dir;
  o.seed = seed;
  o.settings = settings;
  o.installServices = DesktopServices::Install;
  WindowOptions w;
  if (!screenshot.empty()) {
    w.screenshotPath = screenshot;
    w.screenshotAfter = static_cast<float>(screenshotAfter);
  }
  GameHost host(o);
  // Locals are destroyed in reverse order: the renderer goes before the assets it was built on,
  // and the window, declared first, outlives them and the host.
  SdlAssets assets;
  GlRenderer renderer(assets);
  renderer.antiAliasing = o.settings.antiAliasing;
  // Even when this fails the host is told to quit before the return, as at the normal end below.
  if (!OpenWhileLaunching(window, host, o.settings, w, &renderer)) {
    host.Quit();
    return 1;
  }
  // Null when the store is of another kind; the warning is then skipped.
  auto* store = dynamic_cast<SqlitePrefsStore*>(host.ctx().services.prefs.get());
  // The problem is in the log (and on stderr) already; a screenshot run has
  // nobody to close a message box, so it must not wait on one.
  if (store && !store->openProblem().empty() && screenshot.empty())
    SdlSystem::ShowWarning("busker", store->openProblem());
  // The loop's code is held so that the host can quit before it is returned.
  int rc = RunWindowLoop(window, renderer, host.ctx(), host.engine(), w);
  host.Quit();
  return rc;
}

}  // namespace busker
