#pragma once
#include <string>

#include "platform/Component.h"
#include "platform/Weak.h"

namespace busker {

class GameObject;
class Label;

// Tells the player, once, when his progress stops reaching the device (a full
// disk, a store he may not open) and once more when it is saved again. Looks
// at the store every frame; the note stays up for a few real seconds, so it
// shows the same while an ad holds the game's time.
class SaveNotice : public Component {
 public:
  static constexpr float kShowSeconds = 5;
  static constexpr const char* kCannotSave =
      "Your progress cannot be saved right now. The game keeps it while it runs.";
  static constexpr const char* kSavedAgain = "Your progress is saved again.";

  Weak<GameObject> Panel;  // shown while a note is up
  Weak<Label> NoticeText;

  void Update() override;

 private:
  void Show(const std::string& text);

  bool writable_ = true;
  float shownFor_ = 0;
};

}  // namespace busker
