#include "backends/desktop/PluginLibrary.h"

#include <dlfcn.h>

#include "backends/desktop/InstallLayout.h"
#include "platform/Log.h"

namespace busker {

PluginLibrary::PluginLibrary(std::string path, Unloads unloads) : path_(std::move(path)), unloads_(unloads) {}

PluginLibrary::~PluginLibrary() {
  // Only drops our reference: RTLD_NODELETE keeps the code mapped, unless
  // the module unloads with this object.
  if (handle_) dlclose(handle_);
}

std::string PluginLibrary::BesideProgram(const std::string& fileName) {
  return InstallLayout::ModuleFile(InstallLayout::ProgramFolder(), fileName);
}

void PluginLibrary::Fail(std::string why) {
  error_ = std::move(why);
  LogError(error_);
}

bool PluginLibrary::Load() {
  if (handle_) return true;
  if (tried_) return false;
  tried_ = true;
  if (path_.empty()) {
    Fail("cannot load a module: the program's own folder is unknown");
    return false;
  }
  // RTLD_NOW finds a missing symbol here, not in the middle of a frame.
  handle_ = dlopen(path_.c_str(), RTLD_NOW | RTLD_LOCAL | (unloads_ == Unloads::Never ? RTLD_NODELETE : 0));
  if (!handle_) {
    const char* why = dlerror();
    Fail("cannot load module " + path_ + ": " + (why ? why : "unknown error"));
    return false;
  }
  error_.clear();
  LogInfo("module loaded: " + path_);
  return true;
}

void* PluginLibrary::Find(const std::string& name) {
  if (!Load()) return nullptr;
  dlerror();
  void* symbol = dlsym(handle_, name.c_str());
  if (!symbol) {
    Fail("module " + path_ + " has no " + name);
    return nullptr;
  }
  return symbol;
}

}  // namespace busker
