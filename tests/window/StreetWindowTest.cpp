// The real game in a desktop window: what a player sees of the street, a
// click on the cup, and the music across a scene reload.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include "WindowScene.h"
#include "app/DesktopServices.h"
#include "app/GameHost.h"
#include "app/HeadlessServices.h"
#include "app/WindowLoop.h"
#include "backends/desktop/MixerModule.h"
#include "backends/gl/GlRenderer.h"
#include "backends/gl/PngFile.h"
#include "backends/sdl/SdlAudio.h"
#include "content/UiTheme.h"
#include "core/GameController.h"
#include "core/Save.h"
#include "events/AFKTime.h"
#include "platform/LocalClock.h"
#include "platform/PrefsStore.h"
#include "platform/Services.h"
#include "world/CoinPart.h"
#include "world/MusicPlayer.h"

namespace busker::test {
namespace {

// The window's real sound device, counted on its way.
class CountedDevice : public AudioOutput {
 public:
  explicit CountedDevice(const SoundLibrary& sounds) : device(sounds, MixerModule::Make()) {}
  void PlayEffect(const std::string& clip, float volume) override { device.PlayEffect(clip, volume); }
  void PlayMusic(const std::string& clip, bool loop) override {
    ++musicStarts;
    device.PlayMusic(clip, loop);
  }
  void StopMusic() override {
    ++musicStops;
    device.StopMusic();
  }
  void SetMusicMuted(bool muted) override { device.SetMusicMuted(muted); }
  void PauseAll(bool paused) override { device.PauseAll(paused); }
  bool musicPlaying() const override { return device.musicPlaying(); }
  SdlAudio device;
  int musicStarts = 0, musicStops = 0;
};

// A colour under the street's light: the same hue, brighter or darker.
bool LitAs(glm::ivec3 px, glm::vec4 colour) {
  glm::vec3 p = glm::vec3(px) / 255.0f, c(colour);
  float f = glm::dot(p, c) / glm::max(glm::dot(c, c), 1e-6f);
  return f > 0.3f && f < 1.5f && glm::length(p - f * c) < 0.07f;
}

class StreetWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // Past the guided first steps, so no pointer covers the cup, and no
    // street question comes up while a test looks.
    Save record = NewSave();
    record.tutorial = 9;
    record.indTutorial = true;
    record.questionTime = 3600;
    HostOptions ho;
    ho.quietLog = true;
    ho.logToFile = false;
    ho.installServices = [this, record](Services& s, const HostOptions& o) {
      HeadlessServices::InstallInMemory(s, o);
      s.prefs->SetString(kRecordKey, SaveToJson(record));
      s.prefs->SetInt("rateUs", 1);
      // Left a moment ago: no welcome-back dialog over the street.
      s.prefs->SetString("at", AFKTime::At(s.clock->Now()).ToJson());
      s.audio.reset();  // the window brings its sound device
      if (countDevice) {
        auto d = std::make_unique<CountedDevice>(Ctx().sounds);
        device = d.get();
        s.audio = std::move(d);
      }
    };
    host = std::make_unique<GameHost>(ho);
  }
  void TearDown() override { unsetenv("SDL_AUDIODRIVER"); }

  Context& ctx() { return host->ctx(); }
  // Acts from inside the loop at chosen frames, across scene reloads.
  void At(std::function<void(long)> f) {
    ContextScope s(ctx());
    GameObject* g = ctx().scene->CreateObject("Driver");
    ctx().scene->DontDestroyOnLoad(g);
    g->AddComponent<AtFrame>()->act = std::move(f);
  }
  int Run(WindowOptions o) {
    o.width = kGameW;
    o.height = kGameH;
    return RunWindowLoop(ctx(), host->engine(), o);
  }
  // Where a world point shows, in pixels from the bottom left.
  glm::vec2 OnScreen(glm::vec3 world) {
    Camera* cam = GlRenderer::MainCamera(*ctx().scene);
    EXPECT_NE(cam, nullptr);
    return cam ? glm::vec2(cam->WorldToScreenPoint(world)) : glm::vec2(-1);
  }
  // Whether one of the meshes under an object shows at its own centre in its own colour.
  bool Shows(const PngFile::Image& img, GameObject* root) {
    std::vector<GameObject*> todo{root};
    while (!todo.empty()) {
      GameObject* g = todo.back();
      todo.pop_back();
      if (!g->activeInHierarchy()) continue;
      for (GameObject* c : g->children()) todo.push_back(c);
      auto* r = g->GetComponent<MeshRenderer>();
      if (!r || !r->enabled()) continue;
      glm::ivec2 p(glm::round(OnScreen(g->transform.position())));
      if (p.x < 0 || p.y < 0 || p.x >= img.width || p.y >= img.height) continue;
      if (LitAs(PixelAt(img, p.x, p.y), r->color)) return true;
    }
    return false;
  }

  std::unique_ptr<GameHost> host;
  bool countDevice = false;
  CountedDevice* device = nullptr;
  TestEventsOnly filter;
};

// Five seconds into a game: the performer and his cup stand in the street
// in their own colours, under the bottom bar in the theme's.
TEST_F(StreetWindow, ShowsThePerformerTheCupAndTheBottomBar) {
  BUSKER_NEEDS_DISPLAY();
  host->Launch();
  const std::string path = (std::filesystem::temp_directory_path() /
                                ("busker_street_window_" + std::to_string(getpid()) + ".png"))
                                   .string();
  std::filesystem::remove(path);
  WindowOptions o;
  o.screenshotPath = path;
  o.screenshotAfter = 5;
  ASSERT_EQ(Run(o), 0);
  PngFile::Image img;
  ASSERT_TRUE(PngFile::Read(path, img));
  ASSERT_EQ(img.width, kGameW);
  ContextScope s(ctx());
  GameController* gc = GameController::Main();
  ASSERT_NE(gc, nullptr);
  ASSERT_TRUE(gc->Player);
  ASSERT_TRUE(gc->CupTransform);
  EXPECT_TRUE(Shows(img, gc->Player.get())) << "the performer";
  EXPECT_TRUE(Shows(img, gc->CupTransform.get())) << "the cup";
  const glm::ivec3 bar = PixelAt(img, kGameW / 2, 40);
  EXPECT_TRUE(glm::all(glm::lessThanEqual(glm::abs(bar - glm::ivec3(glm::round(glm::vec3(UiTheme::kBottomBar) * 255.0f))),
                                          glm::ivec3(2))))
      << bar.r << " " << bar.g << " " << bar.b;
}

// A click where the cup shows collects what waits in it.
TEST_F(StreetWindow, AClickOnTheCupCollectsIt) {
  BUSKER_NEEDS_DISPLAY();
  host->Launch();
  std::int32_t coinsBefore = 0;
  int partsInFlight = 0;
  At([&](long f) {
    GameController* gc = GameController::Main();
    if (!gc) return;
    if (f == 5) {
      coinsBefore = gc->sv.coins;
      gc->CoinPlus(7);
    }
    glm::vec2 p = OnScreen(gc->CupTransform->transform.position() + glm::vec3(0, 0.08f, 0));
    const Uint32 win = CurrentWindowId();
    if (f == 8) PushMouse(SDL_MOUSEBUTTONDOWN, win, static_cast<int>(p.x), kGameH - static_cast<int>(p.y));
    if (f == 10) PushMouse(SDL_MOUSEBUTTONUP, win, static_cast<int>(p.x), kGameH - static_cast<int>(p.y));
    if (f == 12) partsInFlight = static_cast<int>(Ctx().scene->FindComponents<CoinPart>().size());
    if (f == 14) PushQuit();
  });
  WindowOptions o;
  o.maxFrames = 600;
  ASSERT_EQ(Run(o), 0);
  ContextScope s(ctx());
  GameController* gc = GameController::Main();
  ASSERT_NE(gc, nullptr);
  EXPECT_TRUE(gc->COLLECTED_COINS.empty());
  EXPECT_FALSE(gc->CollectCoins->activeSelf());
  EXPECT_TRUE(partsInFlight == 1 || gc->sv.coins == coinsBefore + 7) << "the coin is on its way to the counter";
}

// The scene is built anew (a change of street) while the music plays on:
// never started again, never stopped, the same music object afterwards.
TEST_F(StreetWindow, ASceneReloadKeepsTheMusicPlaying) {
  BUSKER_NEEDS_DISPLAY();
  countDevice = true;
  host->Launch();
  ASSERT_NE(device, nullptr);
  if (!device->device.deviceOpen()) GTEST_SKIP() << "SDL has no dummy audio driver here";
  MusicPlayer* before = nullptr;
  std::vector<bool> playing;
  At([&](long f) {
    if (f == 10) {
      before = MusicPlayer::Instance();
      Ctx().scene->LoadScene(0);
    }
    if (f >= 10) playing.push_back(Mix_Playing(0) && !Mix_Paused(0));
    if (f == 40) PushQuit();
  });
  WindowOptions o;
  o.maxFrames = 600;
  ASSERT_EQ(Run(o), 0);
  ContextScope s(ctx());
  ASSERT_NE(before, nullptr);
  EXPECT_EQ(MusicPlayer::Instance(), before);
  EXPECT_EQ(ctx().scene->FindComponents<MusicPlayer>().size(), 1u);
  EXPECT_EQ(device->musicStarts, 1);
  EXPECT_EQ(device->musicStops, 0);
  ASSERT_GE(playing.size(), 30u);
  for (std::size_t i = 0; i < playing.size(); ++i) EXPECT_TRUE(playing[i]) << "frame " << 10 + i;
  EXPECT_TRUE(device->musicPlaying());
}

// The desktop game as `busker` starts it: the street is built before there
// is a sound device, and the tune the scene starts on waking plays once the
// window has opened the device after its first frame.
TEST(DesktopStart, TheTuneAskedForOnWakingPlaysOnceTheDeviceIsOpen) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  const auto dir = std::filesystem::temp_directory_path() / ("busker_desktop_start_" + std::to_string(getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  {
    HostOptions ho;
    ho.quietLog = true;
    ho.logToFile = false;
    ho.dataDir = dir.string();
    ho.settings = {{"offline", true}};
    ho.installServices = DesktopServices::Install;
    GameHost host(ho);
    host.Launch();
    ContextScope s(host.ctx());
    auto* audio = dynamic_cast<SdlAudio*>(host.ctx().services.audio.get());
    ASSERT_NE(audio, nullptr);
    EXPECT_TRUE(audio->waitingToOpen()) << "the device opens after the first frame, not before";
    EXPECT_EQ(audio->music(), "music");
    WindowOptions o;
    o.width = 90;
    o.height = 160;
    o.maxFrames = 3;
    ASSERT_EQ(RunWindowLoop(host.ctx(), host.engine(), o), 0);
    EXPECT_FALSE(audio->waitingToOpen());
    while (audio->opening()) audio->SetSuspended(false);  // as the window does every frame
    if (!audio->deviceOpen()) GTEST_SKIP() << "SDL has no dummy audio driver here";
    EXPECT_EQ(audio->music(), "music");
    EXPECT_TRUE(Mix_Playing(0));
    EXPECT_GT(Mix_Volume(0, -1), 0);
    host.Quit();
  }
  std::filesystem::remove_all(dir);
  unsetenv("SDL_AUDIODRIVER");
}

}  // namespace
}  // namespace busker::test
