#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace lumi {

class BitmapFont;

// Bitmap fonts by the name text fields ask for. The font resources register what they load
// and unregister it when disposed; the registry does not dispose fonts.
class BitmapFontRegistry {
public:
    // Replaces a font registered under the same name.
    void add(const std::string& name, std::shared_ptr<BitmapFont> font);
    bool remove(std::string_view name);
    // None when no font is registered under the name.
    std::shared_ptr<BitmapFont> find(std::string_view name) const;
    bool contains(std::string_view name) const { return find(name) != nullptr; }
    std::vector<std::string> names() const;

private:
    std::map<std::string, std::shared_ptr<BitmapFont>, std::less<>> fonts_;
};

}  // namespace lumi
