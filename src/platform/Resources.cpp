/*
 * Keeps object builders by path and runs them against a scene. A loaded Template shares its
 * builder, so it stays usable after the path is registered anew; one without a builder makes
 * Instantiate return nullptr.
 */
#include "platform/Resources.h"

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Scene.h"

namespace busker {

void Resources::Register(const std::string& path, Template::Builder builder) {
  templates_[path] = Template{path, std::make_shared<const Template::Builder>(std::move(builder))};
}

Template Resources::Load(const std::string& path) const {
  auto it = templates_.find(path);
  if (it == templates_.end()) {
    LogWarning("No resource at \"" + path + "\"");
    return Template{path, nullptr};
  }
  return it->second;
}

std::vector<std::string> Resources::Paths() const {
  std::vector<std::string> out;
  for (auto& [p, t] : templates_) out.push_back(p);
  return out;
}

GameObject* Resources::Instantiate(Scene& scene, const Template& t, GameObject* parent) {
  if (!t) return nullptr;
  scene.BeginBuild();
  GameObject* root = (*t.build)(scene, parent);
  scene.EndBuild();
  return root;
}

GameObject* Resources::Instantiate(Scene& scene, const Template& t, glm::vec3 position,
                                   GameObject* parent) {
  if (!t) return nullptr;
  scene.BeginBuild();
  GameObject* root = (*t.build)(scene, parent);
  // Moved before EndBuild, since that is where the components wake: their Awake then finds the
  // object already in place.
  if (root) root->transform.SetPosition(position);
  scene.EndBuild();
  return root;
}

}  // namespace busker
