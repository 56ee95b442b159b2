// The project's AMF3 reader and writer on the generated static data (the same document as the
// JSON benchmark, about 5 MB as AMF3), beside the JSON libraries users would pick reading its
// JSON form, in one run. Ends with the ratios between them.
#include <benchmark/benchmark.h>

#include <algorithm>

#include "bench/document/StaticDataDocument.h"
#include "bench/peers/HeapInUse.h"
#include "bench/peers/PeerJsonBenchmarks.h"
#include "bench/peers/RatioReport.h"
#include "platform/amf3/Amf3Reader.h"
#include "platform/amf3/Amf3Writer.h"
#include "platform/json/JsonWriter.h"

using namespace lumi;

namespace {

// Built on the first call and kept until the process ends, so the AMF3 bytes and the JSON text
// below are encoded from one and the same tree. The seed is fixed at 1; another seed or count
// would give figures that can't be set beside earlier runs.
const Value& document() {
    static const Value doc = bench::makeStaticDataDocument(bench::staticDataObjectCount, 1);
    return doc;
}

// Keeps only the bytes of the writer's result. Nothing is checked here: the read benchmark takes
// an empty vector as the sign that encoding failed and skips itself.
const std::vector<uint8_t>& documentBytes() {
    static const std::vector<uint8_t> bytes = Amf3Writer().write(document()).bytes;
    return bytes;
}

const std::string& documentText() {
    static const std::string text = json::write(document(), {.escapeNonAscii = false});
    return text;
}

void lumi_amf3_read(benchmark::State& state) {
    const auto& bytes = documentBytes();
    if (bytes.empty()) {
        state.SkipWithError("the document did not encode");
        return;
    }
    // One reader serves the heap measurement and every timed pass, so constructing it is not part
    // of the time.
    const Amf3Reader reader;
    {
        // The heap is read before and after one untimed decode. The second reading has to come
        // while the result is still alive, since the difference is the size of the tree; the
        // closing brace then frees that tree before the timed loop starts.
        const std::size_t before = bench::heapInUse();
        const auto result = reader.read(std::span<const uint8_t>(bytes));
        state.counters["tree_MB"] = static_cast<double>(bench::heapInUse() - before) / 1e6;
        if (!result.ok()) {
            state.SkipWithError(result.error->message.c_str());
            return;
        }
    }
    for (auto _ : state) {
        // The tree is freed inside the timing: whoever decodes pays for it.
        auto result = reader.read(std::span<const uint8_t>(bytes));
        benchmark::DoNotOptimize(result);
    }
    state.counters["document_MB"] = static_cast<double>(bytes.size()) / 1e6;
}

void lumi_amf3_write(benchmark::State& state) {
    // Written from a decoded tree, as answers and bundles are re-encoded after they arrive.
    const Value doc = Amf3Reader().read(std::span<const uint8_t>(documentBytes())).value;
    const Amf3Writer writer;
    // Bytes add up over all iterations and are divided by their number at the end: three passes of
    // 5 MB give 15 / 3 = 5 MB, the size of one document.
    std::size_t total = 0;
    for (auto _ : state) {
        auto result = writer.write(doc);
        total += result.bytes.size();
        benchmark::DoNotOptimize(result);
    }
    state.counters["document_MB"] = static_cast<double>(total) / 1e6 / static_cast<double>(state.iterations());
}

// Each benchmark is repeated, and the "best" statistic keeps the smallest of the repetitions'
// values, the one least disturbed by other work on the machine. Only such aggregates are
// displayed, not the single repetitions.
void add(const char* name, void (*run)(benchmark::State&)) {
    benchmark::RegisterBenchmark(name, run)
        ->Unit(benchmark::kMillisecond)
        ->Repetitions(bench::comparisonRepetitions)
        ->ComputeStatistics("best", [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); })
        ->DisplayAggregatesOnly(true);
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    // Initialize removes the flags it knows from argv, so whatever is left is a mistake. Stopping
    // here comes before the costly document is built.
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    add("lumi_amf3_read", lumi_amf3_read);
    add("lumi_amf3_write", lumi_amf3_write);
    // The text lives in a function-local static, so a reference to it stays valid through the
    // whole run.
    bench::registerPeerJsonBenchmarks(documentText());

    bench::RatioReport report;
    // The ratios need finished measurements, so the headings, table and comparisons have to come
    // after this call.
    benchmark::RunSpecifiedBenchmarks(&report);
    report.heading("Best of each (throughput of the text or bytes read or written):");
    report.table();
    report.heading("AMF3, the project's reader and writer against the JSON peers on the same document (best of each):");
    // Runs are looked up by the names they were registered under; renaming a benchmark means
    // changing these strings too.
    report.share("AMF3 to Value, time / RapidJSON DOM's JSON parse", "lumi_amf3_read", "rapidjson_dom_parse", "", "< 1");
    report.share("AMF3 to Value, time / simdjson DOM's JSON parse", "lumi_amf3_read", "simdjson_dom_parse", "");
    report.share("AMF3 to Value, time / nlohmann-json's JSON parse", "lumi_amf3_read", "nlohmann_parse", "");
    report.share("decoded tree heap / RapidJSON DOM's", "lumi_amf3_read", "rapidjson_dom_parse", "tree_MB", "<= 1.5");
    report.faster("AMF3 writer, throughput / AMF3 reader", "lumi_amf3_write", "lumi_amf3_read", ">= 1");
    benchmark::Shutdown();
    return 0;
}
