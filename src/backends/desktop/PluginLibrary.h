#pragma once
#include <string>

namespace busker {

// A module of our own that ships with the program and is loaded only when
// something first needs it, so the libraries it pulls in cost nothing at start.
// Load happens at most once per object: a module that is missing or broken
// is reported (and logged) the first time and then refused at once. Once
// loaded a module stays mapped until the process ends, because what it made
// may outlive the object that loaded it, unless its owner promises that
// nothing made by it outlives this object (Unloads::WithThis): the module and
// the libraries only it brought are then unmapped when the object goes.
class PluginLibrary {
 public:
  enum class Unloads { Never, WithThis };
  // path is the module file itself; InstallLayout::ModuleFile gives the usual one.
  explicit PluginLibrary(std::string path, Unloads unloads = Unloads::Never);
  ~PluginLibrary();
  PluginLibrary(const PluginLibrary&) = delete;
  PluginLibrary& operator=(const PluginLibrary&) = delete;

  // The module fileName of the running program: beside it in the build
  // folder, in ../lib/busker when installed (InstallLayout::ModuleFile).
  static std::string BesideProgram(const std::string& fileName);

  bool Load();
  // The exported function or object called name, or nullptr (with error set
  // and logged) when the module cannot be loaded or lacks it.
  void* Find(const std::string& name);
  template <typename Fn>
  Fn* FindFunction(const std::string& name) {
    return reinterpret_cast<Fn*>(Find(name));
  }

  const std::string& path() const { return path_; }
  bool isLoaded() const { return handle_ != nullptr; }
  // Why the last Load or Find failed; empty when they did not.
  const std::string& error() const { return error_; }

 private:
  void Fail(std::string why);

  std::string path_;
  Unloads unloads_;
  void* handle_ = nullptr;
  bool tried_ = false;
  std::string error_;
};

}  // namespace busker
