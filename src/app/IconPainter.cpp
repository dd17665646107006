#include "app/IconPainter.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <iostream>
#include <system_error>

#include "app/GameHost.h"
#include "app/HeadlessServices.h"
#include "app/WindowLoop.h"
#include "backends/gl/PngFile.h"
#include "core/GameController.h"
#include "platform/Camera.h"

namespace busker {

namespace {

constexpr int kDrawn = 512;

// Opaque inside a square with rounded corners (a fifth of the side), with a
// pixel of soft edge; the icon themes of the desktops round theirs alike.
PngFile::Image Rounded(const PngFile::Image& rgb) {
  PngFile::Image out{rgb.width, rgb.height, 4, {}};
  out.pixels.reserve(static_cast<std::size_t>(rgb.width) * rgb.height * 4);
  const float half = rgb.width / 2.0f, radius = rgb.width / 5.0f;
  for (int y = 0; y < rgb.height; ++y)
    for (int x = 0; x < rgb.width; ++x) {
      float qx = std::max(std::fabs(x + 0.5f - half) - (half - radius), 0.0f);
      float qy = std::max(std::fabs(y + 0.5f - half) - (half - radius), 0.0f);
      float inside = std::clamp(radius - std::sqrt(qx * qx + qy * qy) + 0.5f, 0.0f, 1.0f);
      const std::uint8_t* p = rgb.at(x, y);
      out.pixels.insert(out.pixels.end(), {p[0], p[1], p[2], static_cast<std::uint8_t>(std::lround(inside * 255))});
    }
  return out;
}

// Each target pixel is the average of the source pixels it covers, colour
// weighted by coverage so the transparent corners do not darken the rim.
PngFile::Image Shrunk(const PngFile::Image& src, int n) {
  PngFile::Image out{n, n, 4, std::vector<std::uint8_t>(static_cast<std::size_t>(n) * n * 4)};
  const double k = static_cast<double>(src.width) / n;
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      double sum[4] = {0, 0, 0, 0}, count = 0;
      for (int sy = static_cast<int>(y * k); sy < static_cast<int>((y + 1) * k); ++sy)
        for (int sx = static_cast<int>(x * k); sx < static_cast<int>((x + 1) * k); ++sx) {
          const std::uint8_t* p = src.at(sx, sy);
          for (int c = 0; c < 3; ++c) sum[c] += p[c] * p[3];
          sum[3] += p[3];
          ++count;
        }
      std::uint8_t* o = &out.pixels[(static_cast<std::size_t>(y) * n + x) * 4];
      for (int c = 0; c < 3; ++c) o[c] = static_cast<std::uint8_t>(sum[3] > 0 ? std::lround(sum[c] / sum[3]) : 0);
      o[3] = static_cast<std::uint8_t>(std::lround(sum[3] / count));
    }
  return out;
}

}  // namespace

const std::vector<int>& IconPainter::Sizes() {
  static const std::vector<int> sizes{16, 24, 32, 48, 64, 128, 256, 512};
  return sizes;
}

bool IconPainter::Paint(const std::string& dir, const std::string& name) {
  std::error_code ec;
  std::filesystem::path scratch = std::filesystem::path(dir) / "scratch";
  std::filesystem::create_directories(scratch, ec);

  HostOptions ho;
  ho.dataDir = scratch.string();
  ho.quietLog = true;
  ho.logToFile = false;
  ho.installServices = HeadlessServices::InstallInMemory;
  GameHost host(ho);
  host.Launch();
  // A moment of play: the performer has sat down and taken up his pose.
  for (int i = 0; i < 90; ++i) host.Step(1.0f / 30);

  Context& ctx = host.ctx();
  ContextScope scope(ctx);
  GameController* gc = GameController::Main();
  GameObject* player = gc ? gc->Player.get() : nullptr;
  GameObject* cam = ctx.scene ? ctx.scene->FindWithTag("MainCamera") : nullptr;
  if (!player || !cam) {
    std::cerr << "busker_icon: the street has no performer or camera\n";
    return false;
  }
  // No buttons or counters on the icon, only the street.
  if (GameObject* canvas = ctx.scene->Find("Canvas")) canvas->SetActive(false);
  // Close up from the front and a little above, his head and cup in the middle.
  const glm::vec3 at = player->transform.position() + glm::vec3(0, 0.6f, 0);
  const glm::vec3 front = player->transform.forward();
  cam->transform.SetPosition(at + front * 3.3f + glm::vec3(0, 1.1f, 0));
  cam->transform.LookAt(at);
  if (auto* c = cam->GetComponent<Camera>()) c->fieldOfView = 32;

  const std::string drawn = (scratch / "drawn.png").string();
  PngFile::Image big;
  bool ok = RenderOffscreenPng(ctx, kDrawn, kDrawn, drawn) && PngFile::Read(drawn, big);
  host.Quit();
  std::filesystem::remove_all(scratch, ec);
  if (!ok) {
    std::cerr << "busker_icon: could not draw the icon (no display?)\n";
    return false;
  }
  PngFile::Image rounded = Rounded(big);
  for (int n : Sizes()) {
    std::filesystem::path folder = std::filesystem::path(dir) / (std::to_string(n) + "x" + std::to_string(n)) / "apps";
    std::filesystem::create_directories(folder, ec);
    std::string file = (folder / (name + ".png")).string();
    if (!PngFile::Write(file, n == kDrawn ? rounded : Shrunk(rounded, n))) {
      std::cerr << "busker_icon: cannot write " << file << "\n";
      return false;
    }
  }
  return true;
}

}  // namespace busker
