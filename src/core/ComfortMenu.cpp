/*
 * Keeps the player's comfort choices in step in three places: the context's copy, the stored JSON
 * text and the labels on the panel. Awake fills the context's copy from the store. After that each
 * row's handler edits that copy and ends in Changed, which writes the whole set back and repaints.
 * Labels are painted from the context alone, so they show what is in force even when there is no
 * store.
 */
#include "core/ComfortMenu.h"

#include <nlohmann/json.hpp>

#include "core/SceneHelpers.h"
#include "platform/GameObject.h"
#include "platform/JsonText.h"
#include "platform/Label.h"
#include "platform/Log.h"
#include "platform/PrefsStore.h"

namespace busker {

namespace {
std::string OnOff(const char* what, bool on) { return std::string(what) + (on ? ": On" : ": Off"); }
}  // namespace

std::string ComfortMenu::ToJson(const Comfort& c) {
  nlohmann::ordered_json j = {{"lowPower", c.lowPower},
                              {"muteUnfocused", c.muteUnfocused},
                              {"reduceMotion", c.reduceMotion},
                              {"textSize", c.textSize}};
  return j.dump();
}

// Fields are read into a fresh Comfort and copied out only at the end, so a bad last field cannot
// leave c half changed. Unknown keys are ignored.
bool ComfortMenu::FromJson(const std::string& text, Comfort& c) {
  nlohmann::json j;
  std::string why;
  if (!JsonText::Parse(text, j, why) || !j.is_object()) return false;
  Comfort read;
  auto flag = [&](const char* key, bool& out) {
    if (!j.contains(key)) return true;
    if (!j[key].is_boolean()) return false;
    out = j[key].get<bool>();
    return true;
  };
  if (!flag("lowPower", read.lowPower) || !flag("reduceMotion", read.reduceMotion) ||
      !flag("muteUnfocused", read.muteUnfocused))
    return false;
  if (j.contains("textSize")) {
    const auto& t = j["textSize"];
    // Refresh indexes kTextSizeNames with this value, so the range must hold. It is compared in 64
    // bits before narrowing; 4294967296 cut to 32 bits would pass as 0.
    if (!t.is_number_integer() || t.get<std::int64_t>() < 0 || t.get<std::int64_t>() >= Comfort::kTextSizes)
      return false;
    read.textSize = t.get<int>();
  }
  c = read;
  return true;
}

void ComfortMenu::Awake() {
  Comfort& c = Ctx().comfort;
  // The reset comes first because FromJson leaves c alone on failure, and the defaults must be
  // what remains.
  c = {};
  if (PrefsStore* p = Ctx().services.prefs.get(); p && p->HasKey(kStoreKey)) {
    if (!FromJson(p->GetString(kStoreKey), c))
      LogWarning("The stored comfort settings could not be read; the defaults apply");
  }
  Refresh();
}

void ComfortMenu::OpenClose() {
  GameObject* panel = Panel.get();
  if (!panel) return;
  scene::Show(panel, !panel->activeSelf());
  Refresh();
}

void ComfortMenu::LowPower() {
  Ctx().comfort.lowPower = !Ctx().comfort.lowPower;
  Changed();
}

void ComfortMenu::ReduceMotion() {
  Ctx().comfort.reduceMotion = !Ctx().comfort.reduceMotion;
  Changed();
}

void ComfortMenu::TextSize() {
  Ctx().comfort.textSize = (Ctx().comfort.textSize + 1) % Comfort::kTextSizes;
  Changed();
}

void ComfortMenu::MuteUnfocused() {
  Ctx().comfort.muteUnfocused = !Ctx().comfort.muteUnfocused;
  Changed();
}

void ComfortMenu::Changed() {
  if (PrefsStore* p = Ctx().services.prefs.get()) p->SetString(kStoreKey, ToJson(Ctx().comfort));
  Refresh();
}

void ComfortMenu::Refresh() {
  const Comfort& c = Ctx().comfort;
  if (Label* l = LowPowerText.get()) l->text = OnOff("Low power", c.lowPower);
  if (Label* l = ReduceMotionText.get()) l->text = OnOff("Reduce motion", c.reduceMotion);
  if (Label* l = TextSizeText.get()) l->text = std::string("Text size: ") + kTextSizeNames[c.textSize];
  if (Label* l = MuteUnfocusedText.get()) l->text = OnOff("Mute when unfocused", c.muteUnfocused);
}

}  // namespace busker
