#include <benchmark/benchmark.h>

#include "bench/document/StaticDataDocument.h"
#include "platform/amf3/Amf3Reader.h"
#include "platform/amf3/Amf3Writer.h"

using namespace lumi;

namespace {

const Value& document() {
    static const Value doc = bench::makeStaticDataDocument(bench::staticDataObjectCount, 1);
    return doc;
}

const std::vector<uint8_t>& documentBytes() {
    static const std::vector<uint8_t> bytes = Amf3Writer().write(document()).bytes;
    return bytes;
}

void amf3_decode_static_data(benchmark::State& state) {
    const auto& bytes = documentBytes();
    if (bytes.empty()) {
        state.SkipWithError("the document did not encode");
        return;
    }
    const Amf3Reader reader;
    for (auto _ : state) {
        auto result = reader.read(std::span<const uint8_t>(bytes));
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
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
    state.counters["document_MB"] = static_cast<double>(bytes.size()) / 1e6;
}

void amf3_encode_static_data(benchmark::State& state) {
    const Value& doc = document();
    const Amf3Writer writer;
    std::size_t total = 0;
    for (auto _ : state) {
        auto result = writer.write(doc);
        total += result.bytes.size();
        benchmark::DoNotOptimize(result);
    }
    state.SetBytesProcessed(static_cast<int64_t>(total));
}

}  // namespace

BENCHMARK(amf3_decode_static_data)->Unit(benchmark::kMillisecond);
BENCHMARK(amf3_encode_static_data)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
