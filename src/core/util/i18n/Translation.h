#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/record/JsonCreator.h"
#include "core/record/JsonWriter.h"
#include "core/record/Record.h"
#include "core/util/i18n/ITranslationSegment.h"

namespace lumi {

class TranslationBundle;

// One text the game shows: plain, or translatable when it holds "{Bundle.key}" (bundle and
// key each of letters, digits, "_" and "-"), in which case only the translation of that key
// is shown, the text around it is not. The translation is looked up in the registered
// bundles at first use, parsed once as a message (see TranslationParser) and filled with up
// to five arguments.
//
// Until bundles are registered a translatable text shows "NB:Bundle.key"; a key that its
// bundle lacks shows "NK:Bundle.key". Both are looked up again at every use.
class Translation : public Record, public JsonCreator, public JsonWriter {
    LUMI_RECORD(Translation)

    using Arguments = std::vector<Value>;
    static constexpr std::size_t MAX_ARGUMENTS = 5;

    Translation() = default;
    explicit Translation(std::string_view source) { setRaw(source); }
    explicit Translation(const char* source) : Translation(std::string_view(source)) {}
    explicit Translation(const std::string& source) : Translation(std::string_view(source)) {}
    // The text form of a raw value, as the object mapper hands it over.
    explicit Translation(const Value& raw);

    const std::string& raw() const { return raw_; }
    // A new source, read again from the start.
    void setRaw(std::string_view source);

    // The shown text: a plain text as it stands, whatever the arguments; a translatable one
    // looked up and filled, pseudo-localised when that is on. More than five arguments give
    // no text.
    std::string get(const Arguments& arguments = {}) const;
    std::string toString() const { return get(); }

    // The shown text of "{bundle.key}"; a bundle or key with other characters makes it a
    // plain text, shown as it stands.
    static std::string get(std::string_view bundle, std::string_view key, const Arguments& arguments = {});
    // As get, but none when the bundle lacks the key.
    static std::optional<std::string> forceGet(std::string_view bundle, std::string_view key,
                                               const Arguments& arguments = {});
    // Every translation looks its text up again at its next use.
    static void clear();

    bool hasBundle() const { return hasBundle_; }
    const std::string& bundleName() const { return bundleName_; }
    void setBundleName(std::string_view name);
    // The key in the bundle; for a plain text, the whole text.
    const std::string& rawKey() const { return key_; }
    void setRawKey(std::string_view key);
    // The registered bundle of the translation's name; none when there is none.
    std::shared_ptr<TranslationBundle> bundle() const;

    // "{Bundle.key}" for a translatable text, the text itself for a plain one: what the
    // translation is built again from.
    Value jsonValue() const override;

private:
    // The text of the key, parsed; "NB:" or "NK:" when it cannot be looked up.
    std::optional<std::string> lookUp() const;

    std::string raw_;
    std::string bundleName_;
    std::string key_;
    bool hasBundle_ = false;
    mutable TranslationSegments segments_;
    mutable bool parsed_ = false;
    mutable uint64_t lookedUpAt_ = 0;
};

}  // namespace lumi
