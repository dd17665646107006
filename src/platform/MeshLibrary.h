#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/MeshData.h"

namespace busker {

// Meshes by the name a MeshRenderer gives. Content registers its own at start;
// the built-in primitives answer for their names unless content registered a
// mesh of the same name. Every registration gets a new revision, so a renderer
// that uploaded an older one knows to upload again.
class MeshLibrary {
 public:
  struct Entry {
    std::shared_ptr<const MeshData> data;
    std::uint64_t revision = 0;
  };

  // Refuses (false) a mesh whose arrays disagree or whose indices run past its
  // vertices, keeping what was registered before.
  bool Register(const std::string& name, MeshData data);
  // The mesh for a name, or an empty entry for a name nobody knows.
  Entry Find(const std::string& name) const;
  bool Has(const std::string& name) const;
  std::vector<std::string> Names() const;  // registered ones, not the built-ins

 private:
  std::map<std::string, Entry> meshes_;
  mutable std::map<std::string, Entry> builtins_;  // made on first use
  std::uint64_t nextRevision_ = 1;
};

}  // namespace busker
