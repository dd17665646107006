#pragma once
#include <link.h>

#include <string>

namespace busker {

// Whether a shared object whose file name contains fragment is mapped into
// this process right now.
inline bool IsMapped(const std::string& fragment) {
  struct Search {
    const std::string* fragment;
    bool found;
  } search{&fragment, false};
  dl_iterate_phdr(
      [](dl_phdr_info* info, size_t, void* data) {
        auto* s = static_cast<Search*>(data);
        if (info->dlpi_name && std::string(info->dlpi_name).find(*s->fragment) != std::string::npos) s->found = true;
        return s->found ? 1 : 0;
      },
      &search);
  return search.found;
}

}  // namespace busker
