// The screen bundles the local game server ships, read from the source tree. The client
// registers a bundle's entry under its path inside the bundle (lower case, without its image
// extension), so two bundles naming the same path would share whichever copy loaded first.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "platform/json/JsonReader.h"
#include "platform/value/Object.h"

using namespace lumi;
namespace fs = std::filesystem;

namespace {

// The registry key of an entry path: lower case, the first image extension dropped.
std::string entryKey(std::string path) {
    std::transform(path.begin(), path.end(), path.begin(), [](unsigned char c) { return std::tolower(c); });
    for (const char* extension : {".jxr", ".webp", ".png", ".jpg", ".jpeg"}) {
        const auto at = path.find(extension);
        if (at != std::string::npos) return path.erase(at, std::string(extension).size());
    }
    return path;
}

// Every bundle folder and the entry paths its manifest lists.
std::map<std::string, std::vector<std::string>> manifests() {
    std::map<std::string, std::vector<std::string>> entries;
    for (const auto& folder : fs::directory_iterator(LUMI_DEVSERVER_BUNDLES)) {
        if (!folder.is_directory()) continue;
        std::ifstream in(folder.path() / "__manifest.json");
        std::stringstream text;
        text << in.rdbuf();
        const auto manifest = json::parse(text.str()).value.asObject();
        const std::string bundle = folder.path().filename().string();
        EXPECT_TRUE(manifest) << bundle << ": no readable __manifest.json";
        if (!manifest) continue;
        auto& paths = entries[bundle];
        for (const auto& member : manifest->members()) paths.push_back(member.first.str());
    }
    return entries;
}

// The game a game screen's bundle belongs to, or none for the bundles the lobby, its pop-ups
// and the bars share. A screen unloads its bundles when it is removed and one game screen stands
// at a time, so the names every game's screen uses alike ("Game_layout", each bar's
// "Controls_layout", the card faces) never meet in the registry.
std::string gameOf(const std::string& bundle) {
    if (bundle == "Controls" || bundle == "LuckyStar") return "slots";
    if (bundle.starts_with("Blackjack")) return "blackjack";
    if (bundle.starts_with("Vp")) return "video poker";
    return "";
}

}  // namespace

TEST(DemoBundlesTest, no_two_bundles_loaded_together_share_an_entry_path_and_every_entry_is_shipped) {
    const auto bundles = manifests();
    ASSERT_GE(bundles.size(), 3u);
    // Shared bundles first, so that a game's entry is checked against all of them.
    std::map<std::string, std::string> shared;
    std::map<std::string, std::string> perGame;
    for (const bool games : {false, true}) {
        for (const auto& [bundle, paths] : bundles) {
            const std::string game = gameOf(bundle);
            if (game.empty() == games) continue;
            for (const std::string& path : paths) {
                EXPECT_TRUE(fs::is_regular_file(fs::path(LUMI_DEVSERVER_BUNDLES) / bundle / path)) << bundle << ": " << path;
                const std::string key = entryKey(path);
                if (games) {
                    const auto common = shared.find(key);
                    EXPECT_TRUE(common == shared.end()) << path << " of " << bundle << " is also an entry of " << common->second;
                }
                auto& owners = games ? perGame : shared;
                const auto [owner, added] = owners.emplace(games ? key + "\n" + game : key, bundle);
                EXPECT_TRUE(added) << path << " of " << bundle << " is also an entry of " << owner->second;
            }
        }
    }
}

TEST(DemoBundlesTest, the_registry_key_folds_case_and_the_image_extension) {
    // Otherwise a rename to another case or image format would slip past the check above.
    EXPECT_EQ(entryKey("images2/Chip.PNG"), "images2/chip");
    EXPECT_EQ(entryKey("images2/Chip.webp"), "images2/chip");
    EXPECT_EQ(entryKey("Login_Animation.json"), "login_animation.json");
}
