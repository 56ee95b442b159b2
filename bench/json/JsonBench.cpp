// The project's JSON reader and writer beside the libraries users would pick instead, in one
// run on one document: the generated static data, about 10 MB of compact JSON. Ends with the
// ratios between them.
#include <benchmark/benchmark.h>

#include "bench/document/StaticDataDocument.h"
#include "bench/peers/HeapInUse.h"
#include "bench/peers/PeerJsonBenchmarks.h"
#include "bench/peers/RatioReport.h"
#include "platform/json/JsonReader.h"
#include "platform/json/JsonWriter.h"

using namespace lumi;

namespace {

// The generated tree is a temporary that is freed once the text is written; only the text stays,
// for the whole process. Both benchmarks here and the peers work from this one string.
const std::string& documentText() {
    static const std::string text =
        json::write(bench::makeStaticDataDocument(bench::staticDataObjectCount, 1), {.escapeNonAscii = false});
    return text;
}

void lumi_json_parse(benchmark::State& state) {
    // Fetched before the first heap reading, so that building the text can't be counted as part of
    // the parsed tree.
    const std::string& text = documentText();
    {
        const std::size_t before = bench::heapInUse();
        const auto result = json::parse(text);
        // Taken while the result still owns its tree; after the block the difference would be
        // lost. The tree is released at the closing brace, before the timing begins.
        state.counters["tree_MB"] = static_cast<double>(bench::heapInUse() - before) / 1e6;
        if (!result.ok()) {
            state.SkipWithError(result.error->message.c_str());
            return;
        }
    }
    for (auto _ : state) {
        // The tree is freed inside the timing: whoever parses pays for it.
        auto result = json::parse(text);
        benchmark::DoNotOptimize(result);
    }
    state.counters["document_MB"] = static_cast<double>(text.size()) / 1e6;
}

void lumi_json_write(benchmark::State& state) {
    // The tree to write comes from parsing the text, done once outside the timed loop, so only
    // serialising is measured.
    const Value doc = json::parse(documentText()).value;
    // Sums the output of all iterations; dividing by their number afterwards gives the size of one
    // text, so 20 MB over two passes is reported as 10.
    std::size_t bytes = 0;
    for (auto _ : state) {
        std::string text = json::write(doc, {.escapeNonAscii = false});
        bytes += text.size();
        benchmark::DoNotOptimize(text);
    }
    state.counters["document_MB"] = static_cast<double>(bytes) / 1e6 / static_cast<double>(state.iterations());
}

// Registers a benchmark in milliseconds with the shared number of repetitions. The added "best"
// statistic is the minimum over them, since interference can only make a run slower.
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
    // Flags that Initialize did not recognise end the program here, before the document is
    // generated.
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    add("lumi_json_parse", lumi_json_parse);
    add("lumi_json_write", lumi_json_write);
    // Calling documentText() here also builds the text ahead of the run, so no benchmark pays for
    // it.
    bench::registerPeerJsonBenchmarks(documentText());

    bench::RatioReport report;
    // The report is handed over as the reporter of the run, and the comparisons below draw on its
    // results, so none of them can move above this line.
    benchmark::RunSpecifiedBenchmarks(&report);
    report.heading("Best of each (throughput of the text or bytes read or written):");
    report.table();
    report.heading("JSON, the project against its peers on the same document (best of each):");
    // The two names must match the registered benchmarks exactly. The last argument, where there
    // is one, is the bound the ratio is set against.
    report.faster("JSON text to Value, throughput / RapidJSON DOM", "lumi_json_parse", "rapidjson_dom_parse", ">= 0.5");
    report.faster("JSON text to Value, throughput / simdjson DOM", "lumi_json_parse", "simdjson_dom_parse");
    report.faster("JSON text to Value, throughput / nlohmann-json", "lumi_json_parse", "nlohmann_parse");
    // "tree_MB" is the counter that lumi_json_parse sets, so the name has to stay the same in both
    // places. Here a smaller ratio is better, unlike the throughput lines.
    report.share("decoded tree heap / RapidJSON DOM's", "lumi_json_parse", "rapidjson_dom_parse", "tree_MB", "<= 1.5");
    report.share("decoded tree heap / simdjson DOM's", "lumi_json_parse", "simdjson_dom_parse", "tree_MB");
    report.share("decoded tree heap / nlohmann-json's", "lumi_json_parse", "nlohmann_parse", "tree_MB");
    // The write comparisons start from trees already in memory, so parsing speed has no part in
    // them.
    report.faster("Value to JSON text, throughput / RapidJSON Writer", "lumi_json_write", "rapidjson_dom_write");
    report.faster("Value to JSON text, throughput / simdjson minify", "lumi_json_write", "simdjson_dom_write");
    report.faster("Value to JSON text, throughput / nlohmann-json dump", "lumi_json_write", "nlohmann_write");
    benchmark::Shutdown();
    return 0;
}
