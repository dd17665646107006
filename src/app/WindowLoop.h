#pragma once
#include <string>

namespace busker {

struct BuildSettings;
class Context;
class Engine;
class GameHost;
class GlRenderer;
class SdlWindow;

struct WindowOptions {
  int width = 540, height = 960;
  std::string screenshotPath;
  float screenshotAfter = -1;  // seconds of real time; below 0 with a path: the first frame
  long maxFrames = -1;         // below 0: until the player quits
};

// What a window run did, for whoever wants to know.
struct WindowReport {
  long frames = 0;  // engine frames run
  long drawn = 0;   // frames drawn and shown
};

// Runs the game in a desktop window until it is closed (or a screenshot was
// written, or maxFrames frames ran): each frame pumps the window's events into
// the context, delivers pause, resume and quit to the engine, runs one engine
// frame on the real time since the last one (at most 0.1 s, so a stall never
// makes a leap) and draws it. The app's way to the background saves at once,
// even when the game is paused already; low memory drops the renderer's and
// the sound device's copies of what the libraries still hold. Installs the window's sound device and link
// opener unless the app installed its own. Quit reaches the components once,
// whichever way the loop ends. With the player's low power setting the loop
// runs 30 frames a second and draws only frames that differ from the one on
// screen; the sound goes quiet while the window is out of sight, or merely
// unfocused when he asked for that. Returns 0, or 1 when the window cannot
// open or the screenshot cannot be written.
int RunWindowLoop(Context& ctx, Engine& engine, const WindowOptions& o, WindowReport* report = nullptr);
// The same in a window opened already.
int RunWindowLoop(SdlWindow& window, Context& ctx, Engine& engine, const WindowOptions& o,
                  WindowReport* report = nullptr);
// The same with a renderer started (Init) in that window already.
int RunWindowLoop(SdlWindow& window, GlRenderer& renderer, Context& ctx, Engine& engine,
                  const WindowOptions& o, WindowReport* report = nullptr);

// Launches the host's game on a second thread while this one opens the
// window (o's size, the settings' title and graphics) and its GL context,
// which the first frame waits for either way. The game building touches
// neither; SDL's video and sound subsystems are started here first. False
// (the reason in the game's log) when the window does not open; the game is
// launched either way. Given a renderer, it is started and warmed up (see
// GlRenderer::WarmUp) in the new window while the game is still being built;
// false too when it does not start.
bool OpenWhileLaunching(SdlWindow& window, GameHost& host, const BuildSettings& settings, const WindowOptions& o,
                        GlRenderer* renderer = nullptr);

// Draws the context's scene once into a w×h picture and writes it as PNG, in
// a hidden window (a display is still needed: Xvfb serves on servers). The
// screen size is w×h while it draws and restored after. False when no GL
// context can be had or the file cannot be written.
bool RenderOffscreenPng(Context& ctx, int w, int h, const std::string& path);

}  // namespace busker
