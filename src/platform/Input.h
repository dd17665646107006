#pragma once
#include <glm/glm.hpp>
#include <vector>

namespace busker {

// Pointer and touch state for one frame. Mouse and touch arrive here as one
// pointer; positions are screen pixels from the bottom left. The backends (or
// the scenario runner) feed events before the frame; the engine clears the
// per-frame edges after it.
class Input {
 public:
  struct Touch {
    int id = 0;
    glm::vec2 position{0};
    glm::vec2 delta{0};
  };

  // Feeding, from a backend.
  void PointerDown(glm::vec2 pos);
  void PointerMove(glm::vec2 pos);
  void PointerUp(glm::vec2 pos);
  void SetTouches(std::vector<Touch> t) { touches_ = std::move(t); }
  void Scroll(float amount) { scroll_ += amount; }
  void EndFrame();

  // Reading, from the game. A press that went to a UI button is hidden from
  // the world: GetPointerDown() is false in that frame.
  bool GetPointerDown() const { return down_ && !consumed_; }
  bool GetPointerHeld() const { return held_; }
  bool GetPointerUp() const { return up_; }
  bool rawDown() const { return down_; }
  bool rawUp() const { return up_; }
  glm::vec2 pointerPosition() const { return pos_; }
  glm::vec2 downPosition() const { return downPos_; }
  const std::vector<Touch>& touches() const { return touches_; }
  int touchCount() const { return static_cast<int>(touches_.size()); }
  float scroll() const { return scroll_; }
  void Consume() { consumed_ = true; }

 private:
  bool down_ = false, held_ = false, up_ = false, consumed_ = false;
  glm::vec2 pos_{0}, downPos_{0};
  std::vector<Touch> touches_;
  float scroll_ = 0;
};

}  // namespace busker
