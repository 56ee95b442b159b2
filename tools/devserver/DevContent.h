#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace lumi::devserver {

// What the local server serves and the figures it plays by, read once at start:
// - from the content folder, "Server.json" (the server's version and static-data version and
//   the chips a reward ticket gives) and the demo specs under "Data/" (the starting chips and
//   hourly chips of GameSettings, the hourly interval of FreeChipSpec, the super wheel's
//   wedges of SuperWheelSpec1, when there is one);
// - from the assets folder, built from the content at build time, the static-data bundle
//   "Amf/Data/Data.amf", the manifests "Amf/<profile>/Manifest.json" and the uploaded-assets
//   manifests "Amf/Uploaded/<profile>/Manifest.json".
struct DevContent {
    std::string version = "1.12.33";
    std::string staticDataVersion = "1";
    double startingChips = 0;
    double hourlyChips = 0;
    double chipDripMinutes = 60;
    double rewardTicketChips = 0;
    // The machine a first-time player is sent to ("ftueSlotID" of Server.json); none: the lobby.
    std::optional<double> ftueSlotId;
    // The demo daily wheel ("dailyWheel" of Server.json: "wedgeValues", "dayValues"); without
    // wedges the wheel is never due.
    std::vector<double> wheelWedgeValues;
    std::vector<double> wheelDayValues;
    // The demo super wheel's wedges (the "element"s of the "default" wheel of SuperWheelSpec
    // 1); without the spec no bought spin is granted.
    std::vector<double> superWheelValues;

    std::string dataBundle;                                  // the bytes of Data.amf
    std::map<std::string, std::string> manifests;            // profile -> JSON text
    std::map<std::string, std::string> uploadedManifests;    // profile -> JSON text

    // An error text for a folder or file that is missing or malformed.
    static std::optional<std::string> load(const std::filesystem::path& contentDir,
                                           const std::filesystem::path& assetsDir, DevContent& out);
};

}  // namespace lumi::devserver
