#pragma once
#include <memory>
#include <string>

namespace busker {

// Base of everything that lives in a scene (objects and components). It carries
// a life token: weak handles watch it and go empty the moment the owner is
// really deleted (at the end of the frame in which it was destroyed).
class Object {
 public:
  Object() : life_(std::make_shared<char>(0)) {}
  virtual ~Object() = default;
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  std::weak_ptr<char> LifeToken() const { return life_; }

 private:
  std::shared_ptr<char> life_;
};

}  // namespace busker
