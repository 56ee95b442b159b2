// Translated texts and the amounts they show: any message, with any arguments, parses and
// fills without reading out of bounds (choices nested however deep among them), and
// shortened amounts keep to their promises.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "core/util/LocUtil.h"
#include "core/util/i18n/ChoiceTranslationSegment.h"
#include "core/util/i18n/I18NManager.h"
#include "core/util/i18n/Translation.h"
#include "core/util/i18n/TranslationParser.h"
#include "platform/trace/DebugTrace.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (lumi::DebugTrace::setSink([](std::string_view) {}), true);
    (void)quiet;
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    // The first line is the message, every further line one argument: a line that reads as a
    // number is passed as one, others as texts.
    const std::size_t cut = input.find('\n');
    const std::string_view message = input.substr(0, cut);
    std::vector<lumi::Value> arguments;
    for (std::size_t at = cut; at != std::string_view::npos && arguments.size() < 6;) {
        const std::size_t next = input.find('\n', at + 1);
        const std::string line(input.substr(at + 1, next == std::string_view::npos ? std::string_view::npos : next - at - 1));
        char* end = nullptr;
        const double number = std::strtod(line.c_str(), &end);
        arguments.push_back(!line.empty() && end == line.c_str() + line.size() ? lumi::Value(number) : lumi::Value(line));
        at = next;
    }

    for (const auto& segment : lumi::TranslationParser::parse(message)) segment->process(arguments);
    lumi::ChoiceTranslationSegment(0, std::string(message)).process(arguments);  // the message as a choice's pattern

    lumi::I18NManager::setBundles({{"UI", {{"k", std::string(message)}}}});
    lumi::I18NManager::setPseudoloc(size % 2 == 1);
    const lumi::Translation translated("{UI.k}");
    translated.get(arguments);
    lumi::Translation::clear();

    const lumi::Translation source(message);
    if (!source.hasBundle() && source.get(arguments) != message) std::abort();  // plain texts stand as written
    if (lumi::Translation(source.jsonValue()).rawKey() != source.rawKey()) std::abort();

    if (size >= sizeof(double) + 1) {
        double amount;
        std::memcpy(&amount, data, sizeof amount);
        const int limit = 4 + data[sizeof amount] % 6;
        const lumi::LocUtil::Shortened shortened = lumi::LocUtil::suffixCurrency(amount, limit);
        if (std::isfinite(amount) && std::fabs(amount) < 1e300 && shortened.exponent > 0 &&
            std::fabs(std::round(shortened.amount)) >= 1000) {
            std::abort();  // a divided amount keeps at most three characters
        }
        lumi::LocUtil::numberToCurrency(amount, size % 3 == 0, size % 5 == 0, limit, data[sizeof amount] % 4);
        lumi::LocUtil::secondsToDaysTimer(amount, size % 2 == 0);
    }
    return 0;
}
