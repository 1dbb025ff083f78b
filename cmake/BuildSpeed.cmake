# Build speed. The sanitizer build spends most of its time parsing the same
# heavy headers and generating the same inline and template code in every file,
# so the libraries and test programs share precompiled headers and compile their
# files in large batches: every inline function a batch uses is generated and
# instrumented once per batch, and a third of the code of batches of 8 was such
# repeats. Neither changes a flag the compiler checks with.
option(STARLANE_PCH "Precompile the heavy headers" ON)
option(STARLANE_UNITY "Compile each target's files in batches" ON)
# Larger batches save more, but each is one job: 32 keeps four jobs busy on the game library.
set(STARLANE_UNITY_BATCH 32 CACHE STRING "Files per batch (0: a whole target in one)")

# GCC collects its garbage from 128 MB of heap on; a batch's compile grows to one or two GB,
# and the collections (walks of the whole heap, slower still on a loaded machine) took a fifth
# to a third of its time. From 1 GB on, a batch pays for one or none, and peaks a third higher
# (about 2.4 GB for the largest test batch). Code and warnings do not change.
if(STARLANE_UNITY AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  add_compile_options(--param=ggc-min-heapsize=1048576)
endif()

# lld links in a third of the time of the default linker (two dozen sanitized programs).
include(CheckLinkerFlag)
check_linker_flag(CXX -fuse-ld=lld STARLANE_HAVE_LLD)
if(STARLANE_HAVE_LLD)
  add_link_options(-fuse-ld=lld)
endif()

set(STARLANE_PCH_HEADERS
  <algorithm> <array> <cmath> <cstdint> <filesystem> <fstream> <functional> <map> <memory>
  <optional> <sstream> <string> <string_view> <unordered_map> <variant> <vector>
  <fmt/format.h> <nlohmann/json.hpp>)

# Precompiled headers for several targets to reuse, built once by a target of their own with
# only the flags they share: a library's private ones (Box2D's B2_SHARED on the engine) would
# make GCC refuse the headers everywhere else.
function(starlane_pch_target name)
  add_library(${name} OBJECT ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/pch.cpp)
  target_link_libraries(${name} PRIVATE ${ARGN})
  if(STARLANE_PCH)
    target_precompile_headers(${name} PRIVATE ${STARLANE_PCH_HEADERS})
  endif()
endfunction()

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
      set(ARG_BATCH ${STARLANE_UNITY_BATCH})
    endif()
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${ARG_BATCH})
  endif()
endfunction()
