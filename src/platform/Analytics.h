#pragma once
#include <string>

namespace busker {

// The game analytics service: initialisation and progression events.
class Analytics {
 public:
  enum class Progression { Start, Complete, Fail };
  virtual ~Analytics() = default;
  virtual void Initialize() = 0;
  virtual void ProgressionEvent(Progression status, const std::string& name) = 0;
};

}  // namespace busker
