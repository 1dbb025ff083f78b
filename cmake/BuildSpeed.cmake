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
