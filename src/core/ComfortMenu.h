#pragma once
#include <string>

#include "platform/Component.h"
#include "platform/Context.h"
#include "platform/Weak.h"

namespace busker {

class GameObject;
class Label;

// The comfort settings and the panel that changes them, opened from the
// settings menu. They live in the context (the window and the renderer read
// them each frame) and in a store key of their own, never in the record, so
// a new game or a restored backup of the record leaves them alone. Read in
// Awake, before the first frame is drawn; written on every change.
class ComfortMenu : public Component {
 public:
  static constexpr const char* kStoreKey = "comfort";
  static constexpr const char* kTextSizeNames[Comfort::kTextSizes] = {"Normal", "Large", "Larger"};

  Weak<GameObject> Panel;
  // The rows' labels: low power, reduce motion, text size, mute unfocused.
  Weak<Label> LowPowerText, ReduceMotionText, TextSizeText, MuteUnfocusedText;

  void Awake() override;

  void OpenClose();  // the panel
  void LowPower();
  void ReduceMotion();
  void TextSize();  // normal, large, larger, and round again
  void MuteUnfocused();

  // The stored form: {"lowPower":..,"muteUnfocused":..,"reduceMotion":..,"textSize":..}.
  static std::string ToJson(const Comfort& c);
  // False (c untouched) for text that is not that form; a missing field keeps its default.
  static bool FromJson(const std::string& text, Comfort& c);

 private:
  void Changed();
  void Refresh();
};

}  // namespace busker
