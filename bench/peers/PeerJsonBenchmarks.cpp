/*
 * Times other JSON libraries on one shared text, parsing it into a tree and writing that tree
 * back. Each case is a lambda without captures that add registers with the same unit, repetitions
 * and "best" statistic. Most lambdas then hand their parse or write step to parseBenchmark or
 * writeBenchmark, which own the timed loop and set the counters; the simdjson parse runs a loop of
 * its own because its parser is reused. Setup such as padding the text or parsing the tree to be
 * written stays outside the timing.
 */
#include "bench/peers/PeerJsonBenchmarks.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include <nlohmann/json.hpp>
#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>
#if LUMI_BENCH_SIMDJSON
#include <simdjson.h>
#endif

#include "bench/peers/HeapInUse.h"

namespace lumi::bench {
namespace {

// The minimum, since other work on the machine can only add time: runs of 12, 10 and 11 ms give
// 10.
double best(const std::vector<double>& runs) { return *std::min_element(runs.begin(), runs.end()); }

template <typename Parse>
void parseBenchmark(benchmark::State& state, const std::string& text, Parse parse) {
    {
        // One parse outside the timing measures the heap while its tree is still alive; the
        // enclosing braces free that tree before the timed loop starts.
        const std::size_t before = heapInUse();
        auto tree = parse();
        state.counters["tree_MB"] = static_cast<double>(heapInUse() - before) / 1e6;
    }
    for (auto _ : state) {
        auto tree = parse();
        benchmark::DoNotOptimize(tree);
    }
    state.counters["document_MB"] = static_cast<double>(text.size()) / 1e6;
}

// Here "document_MB" is the size of the output, averaged over iterations: three writes of
// 2,000,000 bytes give 6 / 3 = 2.
template <typename Write>
void writeBenchmark(benchmark::State& state, Write write) {
    std::size_t bytes = 0;
    for (auto _ : state) {
        std::string out = write();
        bytes += out.size();
        benchmark::DoNotOptimize(out);
    }
    state.counters["document_MB"] = static_cast<double>(bytes) / 1e6 / static_cast<double>(state.iterations());
}

void add(const char* name, void (*run)(benchmark::State&, const std::string*), const std::string& text) {
    // Only the address of the text is stored, and it is read when the benchmark runs. The
    // statistic's name "best" must match the one RatioReport looks for.
    benchmark::RegisterBenchmark(name, run, &text)
        ->Unit(benchmark::kMillisecond)
        ->Repetitions(comparisonRepetitions)
        ->ComputeStatistics("best", best)
        ->DisplayAggregatesOnly(true);
}

std::unique_ptr<rapidjson::Document> rapidjsonParse(const std::string& text) {
    auto doc = std::make_unique<rapidjson::Document>();
    // A failed parse is kept inside the document rather than thrown, so the caller has to ask
    // HasParseError.
    doc->Parse(text.data(), text.size());
    return doc;
}

}  // namespace

void registerPeerJsonBenchmarks(const std::string& text) {
    add("rapidjson_dom_parse", [](benchmark::State& state, const std::string* t) {
        parseBenchmark(state, *t, [&] {
            auto doc = rapidjsonParse(*t);
            if (doc->HasParseError()) state.SkipWithError("RapidJSON did not parse the document");
            return doc;
        });
    }, text);
    add("rapidjson_dom_write", [](benchmark::State& state, const std::string* t) {
        const auto doc = rapidjsonParse(*t);
        writeBenchmark(state, [&] {
            // A new buffer for each write, so its growth and the final copy into a string are part
            // of the measured time.
            rapidjson::StringBuffer buffer;
            rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
            doc->Accept(writer);
            return std::string(buffer.GetString(), buffer.GetSize());
        });
    }, text);
#if LUMI_BENCH_SIMDJSON
    add("simdjson_dom_parse", [](benchmark::State& state, const std::string* t) {
        // simdjson may read past the end of its input, so it needs this padded copy, made once
        // before the timing.
        const simdjson::padded_string padded(*t);
        {
            // A parser holds the tree it parsed in buffers sized for the document.
            const std::size_t before = heapInUse();
            simdjson::dom::parser parser;
            simdjson::dom::element root;
            if (parser.parse(padded).get(root)) {
                state.SkipWithError("simdjson did not parse the document");
                return;
            }
            state.counters["tree_MB"] = static_cast<double>(heapInUse() - before) / 1e6;
        }
        // As simdjson is meant to be used, one parser reads every time: each parse overwrites
        // the tree before it, so freeing it costs nothing.
        simdjson::dom::parser parser;
        for (auto _ : state) {
            simdjson::dom::element root;
            if (parser.parse(padded).get(root)) state.SkipWithError("simdjson did not parse the document");
            benchmark::DoNotOptimize(root);
        }
        state.counters["document_MB"] = static_cast<double>(t->size()) / 1e6;
    }, text);
    add("simdjson_dom_write", [](benchmark::State& state, const std::string* t) {
        const simdjson::padded_string padded(*t);
        // The root element points into the parser's buffers, so the parser has to live until the
        // last write is done.
        simdjson::dom::parser parser;
        simdjson::dom::element root;
        if (parser.parse(padded).get(root)) {
            state.SkipWithError("simdjson did not parse the document");
            return;
        }
        writeBenchmark(state, [&] { return simdjson::minify(root); });
    }, text);
#endif
    add("nlohmann_parse", [](benchmark::State& state, const std::string* t) {
        parseBenchmark(state, *t, [&] { return nlohmann::json::parse(*t); });
    }, text);
    add("nlohmann_write", [](benchmark::State& state, const std::string* t) {
        const auto doc = nlohmann::json::parse(*t);
        writeBenchmark(state, [&] { return doc.dump(); });
    }, text);
}

}  // namespace lumi::bench
