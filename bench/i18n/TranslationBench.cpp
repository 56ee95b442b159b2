// The game's translated texts beside what a C++ programmer would reach for: ICU's
// MessageFormat, on the same message and arguments. A translation parses its text once and
// keeps the pieces, so the steady cost is the filling; the parse is measured on its own.
#include <benchmark/benchmark.h>

#include <unicode/msgfmt.h>
#include <unicode/unistr.h>

#include <string>

#include "core/util/LocUtil.h"
#include "core/util/i18n/I18NManager.h"
#include "core/util/i18n/Translation.h"
#include "core/util/i18n/TranslationParser.h"
#include "platform/trace/DebugTrace.h"

namespace {

constexpr const char* MESSAGE = "{0} won {1,number,#,##0.00} chips in {2,choice,0#no spins|1#one spin|2<{2} spins}!";

void BM_TranslationFill(benchmark::State& state) {
    lumi::I18NManager::reset();
    lumi::I18NManager::setBundles({{"UI", {{"won", MESSAGE}}}});
    const lumi::Translation won("{UI.won}");
    const lumi::Translation::Arguments arguments{lumi::Value("Ann"), lumi::Value(1234.5), lumi::Value(7)};
    for (auto _ : state) benchmark::DoNotOptimize(won.get(arguments));
}
BENCHMARK(BM_TranslationFill);

void BM_TranslationParse(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(lumi::TranslationParser::parse(MESSAGE));
}
BENCHMARK(BM_TranslationParse);

// Translations are outside data: a message of n choices nested in one another (past 256
// levels the rest stands as written) parses in time that keeps step with its length.
void BM_TranslationParseNestedChoices(benchmark::State& state) {
    const auto n = static_cast<std::size_t>(state.range(0));
    std::string message;
    for (std::size_t i = 0; i < n; ++i) message += "{0,choice,0#";
    message += "x";
    message.append(n, '}');
    const auto quiet = lumi::DebugTrace::setSink([](std::string_view) {});
    for (auto _ : state) benchmark::DoNotOptimize(lumi::TranslationParser::parse(message));
    lumi::DebugTrace::setSink(quiet);
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_TranslationParseNestedChoices)->RangeMultiplier(10)->Range(100, 100000)->Complexity(benchmark::oN);

void BM_IcuMessageFormat(benchmark::State& state) {
    UErrorCode status = U_ZERO_ERROR;
    const icu::MessageFormat format(icu::UnicodeString::fromUTF8(MESSAGE), icu::Locale("en_US"), status);
    if (U_FAILURE(status)) {
        state.SkipWithError("ICU refused the message");
        return;
    }
    const icu::Formattable arguments[] = {icu::Formattable(icu::UnicodeString("Ann")), icu::Formattable(1234.5),
                                          icu::Formattable(7.0)};
    for (auto _ : state) {
        icu::UnicodeString out;
        icu::FieldPosition position;
        format.format(arguments, 3, out, position, status);
        std::string text;
        benchmark::DoNotOptimize(out.toUTF8String(text));
    }
}
BENCHMARK(BM_IcuMessageFormat);

void BM_IcuMessageFormatParseAndFill(benchmark::State& state) {
    const icu::Formattable arguments[] = {icu::Formattable(icu::UnicodeString("Ann")), icu::Formattable(1234.5),
                                          icu::Formattable(7.0)};
    for (auto _ : state) {
        UErrorCode status = U_ZERO_ERROR;
        const icu::MessageFormat format(icu::UnicodeString::fromUTF8(MESSAGE), icu::Locale("en_US"), status);
        icu::UnicodeString out;
        icu::FieldPosition position;
        format.format(arguments, 3, out, position, status);
        benchmark::DoNotOptimize(out);
    }
}
BENCHMARK(BM_IcuMessageFormatParseAndFill);

void BM_NumberToCurrencyShort(benchmark::State& state) {
    double amount = 1234567;
    for (auto _ : state) {
        benchmark::DoNotOptimize(lumi::LocUtil::numberToCurrency(amount, false, false, 6));
        amount += 1;
    }
}
BENCHMARK(BM_NumberToCurrencyShort);

}  // namespace

BENCHMARK_MAIN();
