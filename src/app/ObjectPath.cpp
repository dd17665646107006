/*
 * Turns a script's path into a scene object. Split cuts the text at slashes, and Resolve finds the
 * first part in the scene and walks on from there, taking each later part as a child index or as a
 * name to look for below the current object. A part that finds nothing ends the walk with null.
 */
#include "app/ObjectPath.h"

#include <cctype>
#include <deque>
#include <limits>
#include <vector>

#include "app/ScriptNumbers.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"

namespace busker {

namespace {
// "A (x/y)/0" gives "A (x/y)" and "0". Empty parts are kept, so "A//B" gives three.
std::vector<std::string> Split(const std::string& path) {
  std::vector<std::string> parts;
  std::string cur;
  int depth = 0;  // a slash inside parentheses belongs to the name
  for (char ch : path) {
    if (ch == '(') ++depth;
    if (ch == ')') --depth;
    if (ch == '/' && depth == 0) {
      parts.push_back(cur);
      cur.clear();
    } else {
      cur += ch;
    }
  }
  parts.push_back(cur);
  return parts;
}

bool IsIndex(const std::string& s) {
  if (s.empty()) return false;
  for (char c : s)
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  return true;
}
}  // namespace

// Searches breadth first, so a nearer match beats a deeper one; the root itself is not tested. The
// first hidden match is kept while the search goes on for an active one.
GameObject* ObjectPath::FindDescendant(GameObject* root, const std::string& name) {
  std::deque<GameObject*> queue(root->children().begin(), root->children().end());
  GameObject* hidden = nullptr;
  while (!queue.empty()) {
    GameObject* g = queue.front();
    queue.pop_front();
    if (g->name == name) {
      if (g->activeInHierarchy()) return g;
      if (!hidden) hidden = g;
    }
    for (auto* ch : g->children()) queue.push_back(ch);
  }
  return hidden;
}

GameObject* ObjectPath::Resolve(const Scene& scene, const std::string& path) {
  auto parts = Split(path);
  if (parts.empty() || parts[0].empty()) return nullptr;
  GameObject* g = scene.Find(parts[0], false);
  if (!g) g = scene.Find(parts[0], true);
  for (std::size_t i = 1; g && i < parts.size(); ++i) {
    // A part made of digits is taken as an index, so a child named "7" cannot be reached by that
    // name.
    if (!IsIndex(parts[i])) {
      g = FindDescendant(g, parts[i]);
      continue;
    }
    // An index past any child count names nothing, however many digits it has.
    std::int64_t index = 0;
    std::string ignored;
    if (!ScriptNumbers::Whole(parts[i], 0, std::numeric_limits<int>::max(), "index", index, ignored))
      return nullptr;
    g = g->GetChild(static_cast<int>(index));
  }
  return g;
}

}  // namespace busker
