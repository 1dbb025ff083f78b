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

# Build speed. The sanitizer build spends most of its time parsing the same
# heavy headers and instantiating the same templates in every file, so the
# libraries and test programs share one precompiled header set and compile
# their files in batches. Neither changes a flag the compiler checks with.
option(STARLANE_PCH "Precompile the heavy headers" ON)
option(STARLANE_UNITY "Compile each target's files in batches" ON)

set(STARLANE_PCH_HEADERS
  <algorithm> <array> <cmath> <cstdint> <filesystem> <fstream> <functional> <map> <memory>
  <optional> <sstream> <string> <string_view> <unordered_map> <variant> <vector>
  <fmt/format.h> <nlohmann/json.hpp>)

function(starlane_speed_up target)
  cmake_parse_arguments(ARG "" "REUSE_PCH_FROM;BATCH" "EXTRA_HEADERS" ${ARGN})
  if(STARLANE_PCH)
    if(ARG_REUSE_PCH_FROM)
      target_precompile_headers(${target} REUSE_FROM ${ARG_REUSE_PCH_FROM})
    else()
      target_precompile_headers(${target} PRIVATE ${STARLANE_PCH_HEADERS} ${ARG_EXTRA_HEADERS})
    endif()
  endif()
  if(STARLANE_UNITY)
    if(NOT ARG_BATCH)
      set(ARG_BATCH 8)
    endif()
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${ARG_BATCH})
  endif()
endfunction()
