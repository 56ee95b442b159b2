#include <benchmark/benchmark.h>

#include "bench/document/StaticDataDocument.h"
#include "platform/json/JsonReader.h"
#include "platform/json/JsonWriter.h"

using namespace lumi;

namespace {

const Value& document() {
    static const Value doc = bench::makeStaticDataDocument(bench::staticDataObjectCount, 1);
    return doc;
}

const std::string& documentText() {
    static const std::string text = json::write(document(), {.escapeNonAscii = false});
    return text;
}

void json_parse_static_data(benchmark::State& state) {
    const std::string& text = documentText();
    for (auto _ : state) {
        auto result = json::parse(text);
        if (!result.ok()) {
            state.SkipWithError(result.error->message.c_str());
            break;
        }
        benchmark::DoNotOptimize(result);
        // Freeing the tree is the Value type's cost, not the reader's.
        state.PauseTiming();
        result = {};
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
    state.counters["document_MB"] = static_cast<double>(text.size()) / 1e6;
}

void json_write_static_data(benchmark::State& state) {
    const Value& doc = document();
    std::size_t bytes = 0;
    for (auto _ : state) {
        std::string text = json::write(doc, {.escapeNonAscii = false});
        bytes += text.size();
        benchmark::DoNotOptimize(text);
    }
    state.SetBytesProcessed(static_cast<int64_t>(bytes));
}

}  // namespace

BENCHMARK(json_parse_static_data)->Unit(benchmark::kMillisecond);
BENCHMARK(json_write_static_data)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
