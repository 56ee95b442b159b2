/*
 * Keeps shared references to fonts in an ordered map, so names come out sorted and a font obtained
 * by a lookup outlives its removal here.
 */
#include "platform/texture/BitmapFontRegistry.h"

namespace lumi {

void BitmapFontRegistry::add(const std::string& name, std::shared_ptr<BitmapFont> font) {
    // A null font unregisters the name, so the map holds no null entries.
    if (!font) {
        remove(name);
        return;
    }
    fonts_[name] = std::move(font);
}

bool BitmapFontRegistry::remove(std::string_view name) {
    auto it = fonts_.find(name);
    if (it == fonts_.end()) return false;
    fonts_.erase(it);
    return true;
}

std::shared_ptr<BitmapFont> BitmapFontRegistry::find(std::string_view name) const {
    auto it = fonts_.find(name);
    return it == fonts_.end() ? nullptr : it->second;
}

std::vector<std::string> BitmapFontRegistry::names() const {
    std::vector<std::string> out;
    for (const auto& [name, font] : fonts_) out.push_back(name);
    return out;
}

}  // namespace lumi
