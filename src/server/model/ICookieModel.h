/*
 * Declares the interface through which code reads, writes and deletes cookies by id, leaving the
 * storage to implementations.
 */
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/value/Value.h"

namespace lumi {

// A small persistent store of cookies with lifetimes in seconds.
class ICookieModel {
public:
    virtual ~ICookieModel() = default;

    virtual bool setCookieDefault(std::string_view id, const Value& value, int ttlSeconds = 0) = 0;
    virtual bool hasCookie(std::string_view id) = 0;
    // Nothing (null) when absent.
    virtual Value getCookie(std::string_view id) = 0;
    // Default arguments follow the type the call is made through, so calls through this interface
    // use these values whatever an override declares.
    virtual bool setCookie(std::string_view id, const Value& value, int ttlSeconds = 0, int minDiskSpace = 10,
                           bool overrideDenial = false) = 0;
    virtual void deleteCookie(std::string_view id) = 0;
    virtual void deleteAll() = 0;
    // No list and an empty list are separate results, so check before reading it.
    virtual std::optional<std::vector<std::string>> getCookieIds() = 0;

    virtual bool firstVisit() const = 0;
    virtual Value dataObject() const = 0;
    virtual Value sharedObject() const = 0;
    virtual bool deniedAccess() const = 0;
};

}  // namespace lumi
