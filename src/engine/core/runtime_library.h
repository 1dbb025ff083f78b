#pragma once
// A shared library opened when first needed instead of linked.
//
// Every linked library is loaded and relocated before main, for every run; a
// library only some runs use (the sound mixer, the network) costs less opened
// by the run that needs it. A caller fills its own table of function pointers:
//
//   RuntimeLibrary so;
//   if (!so.open(file) || !so.find("f", table->f) || !so.find("g", table->g)) return so.error();
//   so.keep();
//
// What it opens and does not keep is closed again with it.

#include <string>

namespace eng {

class RuntimeLibrary {
 public:
  RuntimeLibrary() = default;
  RuntimeLibrary(const RuntimeLibrary&) = delete;
  RuntimeLibrary& operator=(const RuntimeLibrary&) = delete;
  ~RuntimeLibrary();

  // False, with the reason in error(), when `file` is missing or does not load.
  bool open(const char* file);

  // Points `fn` at the library's function `name`; false, naming it in error(), when it has none.
  template <typename F>
  bool find(const char* name, F& fn) {
    fn = reinterpret_cast<F>(symbol(name));
    return fn != nullptr;
  }

  // Leaves the library loaded for the rest of the process, so the pointers
  // found stay good however long other threads use them.
  void keep() { handle_ = nullptr; }

  const std::string& error() const { return error_; }

 private:
  void* symbol(const char* name);

  void* handle_ = nullptr;
  std::string file_;
  std::string error_;
};

}  // namespace eng
