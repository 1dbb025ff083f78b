#pragma once
// nlohmann::json's value type, parser and serializer, made once (json_instances.cpp) instead
// of in every file that reads or writes JSON. Those are large class templates, and each file
// that calls json::parse or dump() used to generate and, in the sanitizer build, instrument
// its own copy: a tenth of all the code the tests' build generated. The precompiled headers
// carry these declarations to every file; a file built without them only repeats the work.

#include <nlohmann/json.hpp>

#include <string>

// The input adapters are the two that json::parse picks for a std::string and for a
// const char* (string_view, literals).
#define STARLANE_JSON_INSTANCES(X)                                                                   \
  X class nlohmann::basic_json<>;                                                                    \
  X class nlohmann::detail::lexer<nlohmann::json, nlohmann::detail::iterator_input_adapter<const char*>>; \
  X class nlohmann::detail::lexer<nlohmann::json,                                                    \
                                  nlohmann::detail::iterator_input_adapter<std::string::const_iterator>>; \
  X class nlohmann::detail::parser<nlohmann::json, nlohmann::detail::iterator_input_adapter<const char*>>; \
  X class nlohmann::detail::parser<nlohmann::json,                                                   \
                                   nlohmann::detail::iterator_input_adapter<std::string::const_iterator>>; \
  X class nlohmann::detail::json_sax_dom_parser<nlohmann::json>;                                     \
  X class nlohmann::detail::json_sax_dom_callback_parser<nlohmann::json>;                            \
  X class nlohmann::detail::serializer<nlohmann::json>;

STARLANE_JSON_INSTANCES(extern template)
