#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/texture/PixelBuffer.h"

namespace lumi {

// The pixel store behind one or more textures: what a GPU texture object is to the display
// list. It holds the pixels the renderer uploads (the stand-in for the GPU's copy), which a
// lost graphics context drops and a restore puts back into the same object, so every texture
// and atlas built on it keeps working.
class TextureRoot {
public:
    using RestoreCallback = std::function<void(TextureRoot&)>;

    // Native size in pixels; scale is pixels per point.
    TextureRoot(int width, int height, double scale = 1, bool mipmaps = false);

    int width() const { return width_; }
    int height() const { return height_; }
    double scale() const { return scale_; }
    bool mipmaps() const { return mipmaps_; }
    const std::string& format() const { return format_; }
    // Unique for the process run, for renderers' caches.
    uint64_t id() const { return id_; }
    // Changes with every upload and loss, so a renderer knows when to upload again.
    uint64_t version() const { return version_; }

    bool hasData() const { return !pixels_.empty(); }
    // The BGRA pixels; empty while there is no data.
    const PixelBuffer& pixels() const { return pixels_; }
    // Replaces the pixels; throws lumi::Error when the size differs from the texture's.
    void upload(const PixelBuffer& pixels);
    void upload(PixelBuffer&& pixels);
    void fill(uint32_t argb);
    // Frees the pixels; the object and its size stay.
    void dropData();

    // Called to put the pixels back after a lost context; it may do so later (after an
    // asynchronous decode). Set by whoever created the texture.
    void setRestoreCallback(RestoreCallback callback) { restore_ = std::move(callback); }
    bool hasRestoreCallback() const { return static_cast<bool>(restore_); }
    // Runs the restore callback through UncaughtErrors; false when there is none.
    bool restore();

private:
    int width_;
    int height_;
    double scale_;
    bool mipmaps_;
    std::string format_ = "bgra";
    uint64_t id_;
    uint64_t version_ = 0;
    PixelBuffer pixels_;
    RestoreCallback restore_;
};

}  // namespace lumi
