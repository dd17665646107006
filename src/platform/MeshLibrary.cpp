/*
 * Keeps registered meshes and lazily built primitives by name, and tells readers through revisions
 * when to upload again. Register and Edit draw from one counter, so a later change has the higher
 * number. Find first lets the sources queued by MarkStale rewrite their meshes, and only then
 * looks the name up.
 */
#include "platform/MeshLibrary.h"

#include "platform/MeshPrimitives.h"

namespace busker {

bool MeshLibrary::Register(const std::string& name, MeshData data) {
  if (!data.Valid()) return false;
  const std::uint64_t r = nextRevision_++;
  meshes_[name] = Stored{std::make_shared<MeshData>(std::move(data)), r, r};
  return true;
}

MeshLibrary::Vertices MeshLibrary::Edit(const std::string& name) {
  auto it = meshes_.find(name);
  if (it == meshes_.end() || !it->second.data) return {};
  Stored& s = it->second;
  s.edited = true;
  // Copy on write: an Entry given out earlier shares this data and must not see it move.
  if (s.data.use_count() > 1) s.data = std::make_shared<MeshData>(*s.data);
  s.revision = nextRevision_++;
  return {s.data->positions, s.data->normals};
}

void MeshLibrary::MarkStale(MeshSource& source, std::weak_ptr<char> life) {
  stale_.emplace_back(&source, std::move(life));
}

MeshLibrary::Entry MeshLibrary::Find(const std::string& name) {
  if (!stale_.empty()) {
    // Emptied before the loop, so a source that calls Find or MarkStale while refreshing neither
    // restarts the round nor disturbs the iteration.
    auto stale = std::move(stale_);
    stale_.clear();
    for (auto& [source, life] : stale)
      if (!life.expired()) source->RefreshMeshes(*this);
  }
  if (auto it = meshes_.find(name); it != meshes_.end())
    return Entry{it->second.data, it->second.revision, it->second.layout};
  if (auto it = builtins_.find(name); it != builtins_.end()) return it->second;
  MeshData d;
  if (!MeshPrimitives::Make(name, d)) return {};
  // Built-ins take revision 0: they never change.
  return builtins_[name] = Entry{std::make_shared<const MeshData>(std::move(d)), 0};
}

MeshLibrary::Entry MeshLibrary::Peek(const std::string& name) const {
  auto it = meshes_.find(name);
  return it == meshes_.end() ? Entry{} : Entry{it->second.data, it->second.revision, it->second.layout};
}

bool MeshLibrary::Release(const std::string& name) {
  auto it = meshes_.find(name);
  if (it == meshes_.end() || it->second.edited || !it->second.data) return false;
  // Drops only this reference; an Entry held elsewhere keeps the arrays alive.
  it->second.data.reset();
  return true;
}

bool MeshLibrary::Has(const std::string& name) const {
  MeshData unused;
  // A primitive not yet found is built here just to learn that its name exists.
  return meshes_.count(name) > 0 || builtins_.count(name) > 0 ||
         MeshPrimitives::Make(name, unused);
}

std::vector<std::string> MeshLibrary::Names() const {
  std::vector<std::string> out;
  for (auto& [n, e] : meshes_) out.push_back(n);
  return out;
}

}  // namespace busker
