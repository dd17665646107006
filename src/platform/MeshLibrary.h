#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/MeshData.h"

namespace busker {

// Meshes by the name a MeshRenderer gives. Content registers its own at start;
// the built-in primitives answer for their names unless content registered a
// mesh of the same name. Every registration gets a new revision, so a renderer
// that uploaded an older one knows to upload again. A mesh whose vertices move
// every frame (a skinned body) is rewritten in place instead: its positions
// and normals change, its revision too, but its layout stays, so a renderer
// need only refresh the vertices it holds.
class MeshLibrary;

// Something that rewrites its meshes in place (a skinned body). It marks them
// stale when its bones move and is asked to rewrite them only when one of its
// meshes is next read, so nothing is rewritten for frames nobody draws.
class MeshSource {
 public:
  virtual ~MeshSource() = default;
  virtual void RefreshMeshes(MeshLibrary& library) = 0;
};

class MeshLibrary {
 public:
  struct Entry {
    std::shared_ptr<const MeshData> data;
    std::uint64_t revision = 0;
    // Changes only when the mesh is registered anew: while it stands, the
    // counts, colours, texture coordinates and indices are those uploaded.
    std::uint64_t layout = 0;
    // Known, but its arrays were let go (Release): only whoever uploaded this
    // revision still has it.
    bool released() const { return !data && revision != 0; }
  };
  // The arrays to rewrite, as many as the mesh had; empty for a name nobody
  // registered. Valid until the library is next used.
  struct Vertices {
    std::span<glm::vec3> positions;
    std::span<glm::vec3> normals;
  };

  // Refuses (false) a mesh whose arrays disagree or whose indices run past its
  // vertices, keeping what was registered before.
  bool Register(const std::string& name, MeshData data);
  // Positions and normals of a registered mesh for its owner to rewrite, and
  // a new revision of the same layout. Whoever still holds an entry found
  // before keeps the data it had: the mesh is copied first in that case.
  Vertices Edit(const std::string& name);
  // The mesh for a name, or an empty entry for a name nobody knows. Stale
  // sources rewrite their meshes first.
  Entry Find(const std::string& name);
  // Asks `source` to rewrite its meshes before the next Find, unless `life`
  // (its owner's life token) has expired by then. Mark once until refreshed.
  void MarkStale(MeshSource& source, std::weak_ptr<char> life);
  // A registered mesh as it stands, without asking stale sources to rewrite
  // theirs first (a rewritten one has a newer revision by the time it is
  // found); empty for the built-ins and unknown names.
  Entry Peek(const std::string& name) const;
  // The one who draws the mesh holds a copy of its own (the graphics card's)
  // and nobody reads this one any more: its arrays go, its name, revision and
  // layout stay. Refused (false) for a mesh that was ever rewritten in place,
  // whose owner needs the arrays for the next rewrite, for one already let go
  // and for the built-ins. Find then gives an entry without data, Edit
  // nothing; registering the name again brings data back.
  bool Release(const std::string& name);
  bool Has(const std::string& name) const;
  std::vector<std::string> Names() const;  // registered ones, not the built-ins

 private:
  struct Stored {
    std::shared_ptr<MeshData> data;  // handed out as const
    std::uint64_t revision = 0, layout = 0;
    bool edited = false;
  };
  std::map<std::string, Stored> meshes_;
  mutable std::map<std::string, Entry> builtins_;  // made on first use
  std::uint64_t nextRevision_ = 1;
  std::vector<std::pair<MeshSource*, std::weak_ptr<char>>> stale_;
};

}  // namespace busker
