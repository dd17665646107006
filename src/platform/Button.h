#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/Component.h"

namespace busker {

// A pressable user-interface control. A press reaches onClick only while the
// button is active in the hierarchy, enabled and interactable, and no
// CanvasGroup above it has switched its subtree off. `operation`
// names what the press does (the name the scenario runner knows it by when no
// scene field holds it).
class Button : public Component {
 public:
  bool interactable = true;
  std::vector<std::function<void()>> onClick;
  bool pressedLook = false;  // held down this moment, for the renderer

  void AddListener(std::function<void()> f) { onClick.push_back(std::move(f)); }
  bool CanPress() const;
  // What a real press does: nothing unless the button can be pressed.
  bool Press();
};

}  // namespace busker
