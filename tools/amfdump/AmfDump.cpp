/*
 * Turns the bytes of one AMF3 value into tagged JSON, with a guard on how large that text can
 * become. amfdumpMain loads a file or the given stream and passes the bytes to dumpAmf3, which
 * decodes them, counts the values that would be printed and writes JSON only if the count is
 * within the limit. The count comes from a recursive walk that has to match the JSON writer, so a
 * change in what the writer prints needs the same change here.
 */
#include "tools/amfdump/AmfDump.h"

#include <fstream>
#include <istream>
#include <iterator>
#include <ostream>
#include <unordered_set>

#include "platform/amf3/Amf3Reader.h"
#include "platform/json/JsonWriter.h"
#include "platform/value/Array.h"
#include "platform/value/Dictionary.h"
#include "platform/value/Object.h"
#include "platform/value/TypedVector.h"

namespace lumi::tools {
namespace {

// Walks the value as the JSON writer does: into every container that is not already open.
class PrintedValueCounter {
public:
    explicit PrintedValueCounter(std::size_t limit) : limit_(limit) {}

    // False once the count has passed the limit.
    bool visit(const Value& v) {
        // Counted before the cycle check, so the reference that closes a cycle also costs one
        // value.
        if (++count_ > limit_) return false;
        const void* id = v.identity();
        // A value without an identity has nothing to descend into; one already open higher on this
        // path closes a cycle, and entering it again would loop until the limit.
        if (!id || !open_.insert(id).second) return true;
        bool more = true;
        if (auto o = v.asObject()) {
            for (const auto& member : o->members())
                if (!(more = visit(member.second))) break;
        } else if (auto a = v.asArray()) {
            for (const auto& element : a->dense)
                if (!(more = visit(element))) break;
            // The dense loop may already have stopped the walk, so more is tested before each
            // visit.
            for (const auto& member : a->associative)
                if (!more || !(more = visit(member.second))) break;
        } else if (auto d = v.asDictionary()) {
            for (const auto& [key, value] : d->entries())
                if (!(more = visit(key) && visit(value))) break;
        } else if (auto vec = v.asVector(); vec && vec->elementType() == TypedVector::ElementType::Object) {
            for (const auto& element : vec->objects())
                if (!(more = visit(element))) break;
        } else if (vec) {
            // These elements are added in one step without a walk, which can take the count far
            // past the limit.
            count_ += vec->size();
            more = count_ <= limit_;
        }
        // Closing the container lets its next occurrence count in full: an array holding the same
        // two-number array twice gives 1 + 3 + 3 = 7.
        open_.erase(id);
        return more;
    }

    std::size_t count() const { return count_; }

private:
    std::size_t limit_;
    std::size_t count_ = 0;
    std::unordered_set<const void*> open_;
};

}  // namespace

std::size_t printedValueCount(const Value& value, std::size_t limit) {
    PrintedValueCounter counter(limit);
    counter.visit(value);
    // With limit 2, a number vector of 5 elements counts 1 + 5 = 6, which is cut to 3 here.
    return std::min(counter.count(), limit + 1);
}

DumpResult dumpAmf3(std::span<const uint8_t> bytes, const DumpOptions& options) {
    DumpResult result;
    const Amf3Result decoded = Amf3Reader().read(bytes);
    if (!decoded.ok()) {
        result.error = decoded.error->describe();
        return result;
    }
    result.trailingBytes = bytes.size() - decoded.consumed;
    // Counting comes before writing so that an oversized text is never built; a count equal to the
    // limit still prints.
    if (printedValueCount(decoded.value, options.maxPrintedValues) > options.maxPrintedValues) {
        result.error = "the value prints more than " + std::to_string(options.maxPrintedValues) +
                       " values (shared objects print in full at every place)";
        return result;
    }
    result.json = json::write(decoded.value, {.tagged = true});
    return result;
}

int amfdumpMain(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err) {
    if (args.size() != 1) {
        err << "usage: amfdump FILE   (or - for standard input)\n";
        return 2;
    }
    std::vector<uint8_t> bytes;
    if (args[0] == "-") {
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    } else {
        std::ifstream file(args[0], std::ios::binary);
        if (!file) {
            err << "amfdump: cannot open " << args[0] << "\n";
            return 1;
        }
        bytes.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
        if (file.bad()) {
            err << "amfdump: cannot read " << args[0] << "\n";
            return 1;
        }
    }
    const DumpResult result = dumpAmf3(bytes);
    if (!result.ok()) {
        err << "amfdump: " << *result.error << "\n";
        return 1;
    }
    out << result.json << "\n";
    // Reported on err so that out carries just the JSON; the exit status stays 0.
    if (result.trailingBytes)
        err << "amfdump: " << result.trailingBytes << " bytes after the value were not shown\n";
    return 0;
}

}  // namespace lumi::tools
