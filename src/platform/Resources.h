#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace busker {

class GameObject;
class Scene;

// An object template: a builder that makes a fresh object tree under a parent
// (or at the root) and returns its root.
struct Template {
  using Builder = std::function<GameObject*(Scene&, GameObject* parent)>;
  std::string path;
  std::shared_ptr<const Builder> build;
  explicit operator bool() const { return static_cast<bool>(build); }
};

// Templates by resource path ("Coin", "Citizens/0/Citizen_5"). Content
// registers them at start; Load answers an empty template for an unknown path.
class Resources {
 public:
  void Register(const std::string& path, Template::Builder builder);
  Template Load(const std::string& path) const;
  bool Has(const std::string& path) const { return templates_.count(path) > 0; }
  std::vector<std::string> Paths() const;

  // Builds the tree inside one scene build, so that its components wake only
  // when all of it is there. Returns nullptr for an empty template.
  static GameObject* Instantiate(Scene& scene, const Template& t, GameObject* parent = nullptr);
  static GameObject* Instantiate(Scene& scene, const Template& t, glm::vec3 position,
                                 GameObject* parent = nullptr);

 private:
  std::map<std::string, Template> templates_;
};

}  // namespace busker
