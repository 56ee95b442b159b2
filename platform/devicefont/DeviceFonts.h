#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "platform/texture/PixelBuffer.h"

namespace lumi {

// The device's TrueType fonts by name, and the rasteriser (SDL2_ttf, shaping with HarfBuzz)
// that sets runs of text in them.
//
// A font name is found as a registered face (name, bold, italic) -> file, else through an
// alias ("_sans" is DejaVu Sans, "_serif" DejaVu Serif, "_typewriter" DejaVu Sans Mono; the
// theme adds its own), else as files "<name>.ttf", "<name>-Regular.ttf", "<name>-Bold.ttf",
// "<name>-Italic.ttf", "<name>-BoldItalic.ttf" (".otf" too) in the font folders: the
// application's own folder and those of the Debian font packages the setup script installs. A
// weight or slant without a file of its own is made from the regular face. An unknown name
// draws in the default font and is reported once per name; a file that does not load is
// reported (an error) and the default font stands in.
class DeviceFonts {
public:
    static constexpr const char* SANS = "_sans";
    using Reporter = std::function<void(std::string_view message, bool error)>;

    // One run's face: the font name (resolved as above), its size in pixels and its style.
    struct Face {
        std::string font = SANS;
        int pixelSize = 12;
        bool bold = false;
        bool italic = false;
        bool underline = false;
        bool kerning = true;
        bool operator<(const Face& o) const {
            return std::tie(font, pixelSize, bold, italic, underline, kerning) <
                   std::tie(o.font, o.pixelSize, o.bold, o.italic, o.underline, o.kerning);
        }
    };
    struct Metrics {
        double ascent = 0;
        double descent = 0;  // below the baseline, positive
        double height = 0;   // ascent + descent
        double lineSkip = 0;
    };

    static std::vector<std::filesystem::path> systemFolders();
    // The fonts that text renderers made without fonts of their own use; replaceable.
    static std::shared_ptr<DeviceFonts> shared();
    static void setShared(std::shared_ptr<DeviceFonts> fonts);

    explicit DeviceFonts(std::vector<std::filesystem::path> folders = systemFolders());
    ~DeviceFonts();
    DeviceFonts(const DeviceFonts&) = delete;
    DeviceFonts& operator=(const DeviceFonts&) = delete;

    void registerFace(std::string name, bool bold, bool italic, std::filesystem::path file);
    // `name` draws in `family` (itself a name, an alias or a file family).
    void alias(std::string name, std::string family);
    // The font unknown names fall back to (the theme sets it).
    const std::string& defaultFont() const { return defaultFont_; }
    void setDefaultFont(std::string name);
    void setReporter(Reporter reporter) { reporter_ = std::move(reporter); }

    // A condensed device face by its name: "Condensed" or "Narrow" in it.
    static bool isCondensed(std::string_view name);
    // Whether the name resolves to a file of its own (no fallback).
    bool isKnown(std::string_view name) const;
    // The file of a family in that style; none when neither it nor the regular face exists.
    std::optional<std::filesystem::path> fileFor(std::string_view family, bool bold, bool italic = false) const;

    // The face's line metrics; zeros when no font at all can be opened.
    Metrics metrics(const Face& face);
    // The advance of a run of UTF-8 text, shaped and kerned as the face says.
    double measure(const Face& face, std::string_view utf8);
    // The run drawn in white: alpha is the coverage, as tall as the face's height with the
    // baseline at its ascent. None for an empty run or when no font can be opened.
    std::optional<PixelBuffer> render(const Face& face, std::string_view utf8);

private:
    struct Opened;
    struct Resolved {
        std::filesystem::path file;
        bool synthesizeBold = false;
        bool synthesizeItalic = false;
    };
    std::optional<Resolved> resolve(std::string_view name, bool bold, bool italic, bool report);
    Opened* open(const Face& face);
    void report(const std::string& message, bool error);

    std::vector<std::filesystem::path> folders_;
    std::map<std::tuple<std::string, bool, bool>, std::filesystem::path, std::less<>> faces_;
    std::map<std::string, std::string, std::less<>> aliases_;
    std::string defaultFont_ = SANS;
    std::set<std::string, std::less<>> reported_;
    std::set<std::string, std::less<>> brokenFiles_;
    std::map<std::pair<std::string, int>, Opened*> opened_;
    Reporter reporter_;
    bool initialised_ = false;
    bool initFailed_ = false;
};

}  // namespace lumi
