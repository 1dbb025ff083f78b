# Shared compile options for every target of the project.
add_library(starlane_options INTERFACE)
target_compile_options(starlane_options INTERFACE -Wall -Wextra)
target_include_directories(starlane_options INTERFACE ${PROJECT_SOURCE_DIR}/src)
# File names in the objects (debug info, __FILE__) relative to the checkout, so a release binary
# holds no path of the machine it was built on. (GCC's sanitizers keep their own full names.)
target_compile_options(starlane_options INTERFACE -ffile-prefix-map=${PROJECT_SOURCE_DIR}/=)

if(STARLANE_WERROR)
  # GCC 12 reports these inside libstdc++ under optimisation and sanitizers
  # (false positives on std::string, std::vector and std::variant moves).
  target_compile_options(starlane_options INTERFACE -Werror
    -Wno-error=maybe-uninitialized -Wno-error=array-bounds -Wno-error=stringop-overflow
    -Wno-error=stringop-overread -Wno-error=restrict -Wno-error=dangling-pointer
    -Wno-error=free-nonheap-object -Wno-error=use-after-free)
endif()

if(STARLANE_SANITIZE)
  set(_san -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  target_compile_options(starlane_options INTERFACE ${_san})
  target_link_options(starlane_options INTERFACE ${_san})
endif()

# Collects the sources of one folder tree; each subsystem folder is one unit.
function(starlane_sources out dir)
  file(GLOB_RECURSE _files CONFIGURE_DEPENDS ${dir}/*.cpp)
  set(${out} ${_files} PARENT_SCOPE)
endfunction()
