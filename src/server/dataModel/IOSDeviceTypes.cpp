/*
 * Translates Apple hardware identifiers into readable model names through a fixed table of
 * identifier and name pairs. A lookup walks the table from the top and gives back the name, or
 * nothing for an identifier it does not list. The table is constant data and the methods keep no
 * state, so calls can come in any order and from any thread.
 */
#include "server/dataModel/IOSDeviceTypes.h"

#include <array>
#include <utility>

namespace lumi {
namespace {

using Row = std::pair<std::string_view, std::string_view>;

// Where one family has several identifiers, the variant (radio, generation, year) is in
// parentheses.
constexpr std::array<Row, 61> IOSDevice{{
    {"iPhone1,1", "iPhone"},
    {"iPhone1,2", "iPhone 3G"},
    {"iPhone2,1", "iPhone 3GS"},
    {"iPhone3,1", "iPhone 4 (GSM)"},
    {"iPhone3,2", "iPhone 4 (GSM Rev A)"},
    {"iPhone3,3", "iPhone 4 (CDMA)"},
    {"iPhone4,1", "iPhone 4S"},
    {"iPhone5,1", "iPhone 5 (GSM)"},
    {"iPhone5,2", "iPhone 5 (GSM+CDMA)"},
    {"iPhone5,3", "iPhone 5c (GSM)"},
    {"iPhone5,4", "iPhone 5c (GSM+CDMA)"},
    {"iPhone6,1", "iPhone 5s (GSM)"},
    {"iPhone6,2", "iPhone 5s (GSM+CDMA)"},
    {"iPhone7,1", "iPhone 6 Plus"},
    {"iPhone7,2", "iPhone 6"},
    {"iPhone8,1", "iPhone 6s"},
    {"iPhone8,2", "iPhone 6s Plus"},
    {"iPhone8,4", "iPhone SE"},
    {"iPad1,1", "iPad"},
    {"iPad2,1", "iPad 2 (Wi-Fi)"},
    {"iPad2,2", "iPad 2 (GSM)"},
    {"iPad2,3", "iPad 2 (CDMA)"},
    {"iPad2,4", "iPad 2 (Wi-Fi, Rev A)"},
    {"iPad2,5", "iPad mini (Wi-Fi)"},
    {"iPad2,6", "iPad mini (GSM)"},
    {"iPad2,7", "iPad mini (GSM+CDMA)"},
    {"iPad3,1", "iPad 3 (Wi-Fi)"},
    {"iPad3,2", "iPad 3 (GSM+CDMA)"},
    {"iPad3,3", "iPad 3 (GSM)"},
    {"iPad3,4", "iPad 4 (Wi-Fi)"},
    {"iPad3,5", "iPad 4 (GSM)"},
    {"iPad3,6", "iPad 4 (GSM+CDMA)"},
    {"iPad4,1", "iPad Air (Wi-Fi)"},
    {"iPad4,2", "iPad Air (Cellular)"},
    {"iPad4,3", "iPad Air (China)"},
    {"iPad4,4", "iPad mini 2 (Wi-Fi)"},
    {"iPad4,5", "iPad mini 2 (Cellular)"},
    {"iPad4,6", "iPad mini 2 (China)"},
    {"iPad4,7", "iPad mini 3 (Wi-Fi)"},
    {"iPad4,8", "iPad mini 3 (Cellular)"},
    {"iPad4,9", "iPad mini 3 (China)"},
    {"iPad5,1", "iPad mini 4 (Wi-Fi)"},
    {"iPad5,2", "iPad mini 4 (Cellular)"},
    {"iPad5,3", "iPad Air 2 (Wi-Fi)"},
    {"iPad5,4", "iPad Air 2 (Cellular)"},
    {"iPad6,3", "iPad Pro 9.7-inch (Wi-Fi)"},
    {"iPad6,4", "iPad Pro 9.7-inch (Cellular)"},
    {"iPad6,7", "iPad Pro (Wi-Fi)"},
    {"iPad6,8", "iPad Pro (Cellular)"},
    {"iPod1,1", "iPod touch (1st gen)"},
    {"iPod2,1", "iPod touch (2nd gen)"},
    {"iPod3,1", "iPod touch (3rd gen)"},
    {"iPod4,1", "iPod touch (4th gen)"},
    {"iPod5,1", "iPod touch (5th gen)"},
    {"iPod7,1", "iPod touch (6th gen)"},
    {"AppleTV2,1", "Apple TV 2 (2010)"},
    {"AppleTV3,1", "Apple TV 3 (2012)"},
    {"AppleTV3,2", "Apple TV 3 (2013)"},
    {"AppleTV5,3", "Apple TV 4 (2015)"},
    {"Watch1,1", "Apple Watch (38mm)"},
    {"Watch1,2", "Apple Watch (42mm)"},
}};

}  // namespace

// The match is exact and case-sensitive: "iPhone8,4" gives "iPhone SE", while "iPhone8,3" and
// "iphone8,4" give nothing. The returned view points at a string literal, so it stays valid for
// the whole run.
std::optional<std::string_view> IOSDeviceTypes::modelName(std::string_view identifier) {
    // The first match wins, so a second row with the same identifier would never be reached.
    for (const auto& [id, name] : IOSDevice)
        if (id == identifier) return name;
    // An unlisted device is a normal result, so callers need a fallback text of their own.
    return std::nullopt;
}

// This is the array's declared length, 61, which equals the rows written out. Change that number
// with the rows: too small does not compile, while too large adds rows of empty text that an empty
// identifier would match.
std::size_t IOSDeviceTypes::size() { return IOSDevice.size(); }

}  // namespace lumi
