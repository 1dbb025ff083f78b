#include "engine/core/runtime_library.h"

#include <dlfcn.h>

namespace eng {

RuntimeLibrary::~RuntimeLibrary() {
  if (handle_) ::dlclose(handle_);
}

bool RuntimeLibrary::open(const char* file) {
  file_ = file;
  // Local: its names stay out of the lookups of everything loaded after it.
  handle_ = ::dlopen(file, RTLD_NOW | RTLD_LOCAL);
  if (!handle_) {
    const char* why = ::dlerror();
    error_ = "cannot open " + file_ + ": " + (why ? why : "no reason given");
  }
  return handle_ != nullptr;
}

void* RuntimeLibrary::symbol(const char* name) {
  void* fn = handle_ ? ::dlsym(handle_, name) : nullptr;
  if (!fn) error_ = file_ + " has no " + name;
  return fn;
}

}  // namespace eng
