/*
 * Fulfils the cookie interface without any storage: writes report failure, reads find nothing and
 * deletes do nothing, so callers can use it like any other store.
 */
#pragma once

#include "server/model/ICookieModel.h"

namespace lumi {

// The cookie store of this game: it keeps nothing, so whoever asks it fetches afresh.
class NullCookieModel : public ICookieModel {
public:
    bool setCookieDefault(std::string_view, const Value&, int = 0) override { return false; }
    bool hasCookie(std::string_view) override { return false; }
    Value getCookie(std::string_view) override { return Value::null(); }
    bool setCookie(std::string_view, const Value&, int = 0, int = 10, bool = false) override { return false; }
    void deleteCookie(std::string_view) override {}
    void deleteAll() override {}
    // None, which a caller can tell apart from an empty list of ids.
    std::optional<std::vector<std::string>> getCookieIds() override { return std::nullopt; }

    // False although nothing is remembered, so no session is reported as a first visit.
    bool firstVisit() const override { return false; }
    Value dataObject() const override { return Value::null(); }
    Value sharedObject() const override { return Value::null(); }
    bool deniedAccess() const override { return false; }
};

}  // namespace lumi
