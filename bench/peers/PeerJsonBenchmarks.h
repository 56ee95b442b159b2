#pragma once

#include <string>

namespace lumi::bench {

// Registers the JSON libraries users would pick instead of the project's own, each reading
// `text` into its DOM and writing that DOM back as compact text:
//   rapidjson_dom_parse, rapidjson_dom_write   RapidJSON's Document
//   simdjson_dom_parse, simdjson_dom_write     simdjson's DOM parser (when it was found)
//   nlohmann_parse, nlohmann_write             nlohmann-json
// Every parse frees its tree inside the timing, as a user pays for both, and reports the heap
// its tree holds as the counter "tree_MB". `text` must outlive the run.
void registerPeerJsonBenchmarks(const std::string& text);

// Repetitions of every benchmark of the comparison; the best run of each counts.
inline constexpr int comparisonRepetitions = 5;

}  // namespace lumi::bench
