/*
 * Turns encoded picture bytes into BGRA pixel buffers and back through SDL_image. Decoding
 * recognises the format by its leading bytes, refuses sizes out of range, then converts the
 * decoded surface and copies it row by row. Encoding copies the pixels into a surface, which
 * SDL_image writes through a stream that appends to a vector. Both directions report a failure as
 * text in their result or error argument.
 */
#include "platform/image/ImageCodec.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <memory>

namespace lumi {

namespace {

// The function-local static makes the initialisation run once, on first use, even when several
// threads arrive together.
void ensureInit() {
    static const bool done = [] {
        IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG | IMG_INIT_WEBP);
        return true;
    }();
    (void)done;
}

// Most significant byte first, as PNG stores its numbers: 00 00 02 80 gives 2 * 256 + 128 = 640.
// Widening to uint32_t before the shift keeps a first byte of 0x80 or more from overflowing int.
uint32_t bigEndian32(const uint8_t* p) { return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3]; }

struct SurfaceFree {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceFree>;

SurfacePtr surfaceOf(const PixelBuffer& pixels) {
    // BGRA bytes are SDL's BGRA32 format.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, pixels.width(), pixels.height(), 32, SDL_PIXELFORMAT_BGRA32);
    if (!s) return nullptr;
    // Copied row by row because the surface's pitch may be larger than the buffer's stride.
    for (int y = 0; y < pixels.height(); ++y) {
        std::memcpy(static_cast<uint8_t*>(s->pixels) + y * s->pitch, pixels.bytes().data() + y * pixels.stride(),
                    pixels.stride());
    }
    return SurfacePtr(s);
}

// Writes through an SDL stream into a growing buffer.
struct MemoryWriter {
    std::vector<uint8_t> bytes;
    // SDL counts in items: size * num bytes are appended, but num is returned, since a smaller
    // number would be taken for a short write.
    static size_t write(SDL_RWops* ctx, const void* data, size_t size, size_t num) {
        auto* self = static_cast<MemoryWriter*>(ctx->hidden.unknown.data1);
        const auto* p = static_cast<const uint8_t*>(data);
        self->bytes.insert(self->bytes.end(), p, p + size * num);
        return num;
    }
    static Sint64 size(SDL_RWops* ctx) {
        return static_cast<Sint64>(static_cast<MemoryWriter*>(ctx->hidden.unknown.data1)->bytes.size());
    }
    static Sint64 seek(SDL_RWops* ctx, Sint64, int) { return size(ctx); }
    static size_t read(SDL_RWops*, void*, size_t, size_t) { return 0; }
    static int close(SDL_RWops* ctx) {
        SDL_FreeRW(ctx);
        return 0;
    }
    // The stream keeps a bare pointer to this writer, so the writer must stay in place and outlive
    // it. Closing the stream frees only the SDL_RWops; the collected bytes stay here.
    SDL_RWops* open() {
        SDL_RWops* rw = SDL_AllocRW();
        if (!rw) return nullptr;
        rw->size = &MemoryWriter::size;
        rw->seek = &MemoryWriter::seek;
        rw->read = &MemoryWriter::read;
        rw->write = &MemoryWriter::write;
        rw->close = &MemoryWriter::close;
        rw->type = SDL_RWOPS_UNKNOWN;
        rw->hidden.unknown.data1 = this;
        return rw;
    }
};

}  // namespace

std::string_view ImageCodec::sniff(std::span<const uint8_t> b) {
    static const uint8_t png[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    if (b.size() >= 8 && std::memcmp(b.data(), png, 8) == 0) return "png";
    if (b.size() >= 3 && b[0] == 0xFF && b[1] == 0xD8 && b[2] == 0xFF) return "jpeg";
    if (isWebP(b)) return "webp";
    return {};
}

bool ImageCodec::isWebP(std::span<const uint8_t> b) {
    return b.size() > 12 && std::memcmp(b.data(), "RIFF", 4) == 0 && std::memcmp(b.data() + 8, "WEBP", 4) == 0;
}

LoadResult<PixelBuffer> ImageCodec::decode(std::span<const uint8_t> bytes) {
    std::string_view format = sniff(bytes);
    if (format.empty()) return LoadResult<PixelBuffer>::failure("Not an image of a known format (PNG, JPEG, WebP)");
    if (format == "png") {
        // The header's size, checked before the decoder allocates for it.
        if (bytes.size() < 24) return LoadResult<PixelBuffer>::failure("PNG data is truncated");
        // The 8-byte signature, a 4-byte chunk length and the 4-byte chunk type come first, so the
        // width starts at offset 16 and the height at 20, ending at byte 24.
        uint32_t w = bigEndian32(bytes.data() + 16), h = bigEndian32(bytes.data() + 20);
        if (w == 0 || h == 0 || w > MAX_SIDE || h > MAX_SIDE) {
            return LoadResult<PixelBuffer>::failure("PNG size " + std::to_string(w) + "x" + std::to_string(h) +
                                                    " is outside 1.." + std::to_string(MAX_SIDE));
        }
    }
    // SDL_RWFromConstMem takes the length as an int, so a larger size would not survive the cast
    // below.
    if (bytes.size() > static_cast<std::size_t>(INT32_MAX)) return LoadResult<PixelBuffer>::failure("Image data too large");
    ensureInit();
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw) return LoadResult<PixelBuffer>::failure(std::string("Cannot read the image data: ") + SDL_GetError());
    SurfacePtr decoded(IMG_Load_RW(rw, 1));
    if (!decoded) {
        return LoadResult<PixelBuffer>::failure("The " + std::string(format) + " data does not decode: " + IMG_GetError());
    }
    // For JPEG and WebP this is the first size check, since only a PNG header is read beforehand.
    if (decoded->w <= 0 || decoded->h <= 0 || decoded->w > MAX_SIDE || decoded->h > MAX_SIDE) {
        return LoadResult<PixelBuffer>::failure("Image size " + std::to_string(decoded->w) + "x" +
                                                std::to_string(decoded->h) + " is outside 1.." + std::to_string(MAX_SIDE));
    }
    // BGRA32 names the byte order in memory on either endianness, so the rows can be copied
    // without swapping channels.
    SurfacePtr bgra(SDL_ConvertSurfaceFormat(decoded.get(), SDL_PIXELFORMAT_BGRA32, 0));
    if (!bgra) return LoadResult<PixelBuffer>::failure(std::string("Cannot convert the image: ") + SDL_GetError());
    auto out = std::make_shared<PixelBuffer>(bgra->w, bgra->h);
    SDL_LockSurface(bgra.get());
    for (int y = 0; y < bgra->h; ++y) {
        std::memcpy(out->bytes().data() + y * out->stride(), static_cast<const uint8_t*>(bgra->pixels) + y * bgra->pitch,
                    out->stride());
    }
    SDL_UnlockSurface(bgra.get());
    return {out, {}};
}

std::vector<uint8_t> ImageCodec::encodePng(const PixelBuffer& pixels, std::string* error) {
    if (pixels.empty()) {
        if (error) *error = "No pixels to encode";
        return {};
    }
    ensureInit();
    SurfacePtr s = surfaceOf(pixels);
    MemoryWriter writer;
    SDL_RWops* rw = s ? writer.open() : nullptr;
    // The 1 hands the stream to SDL_image to close, so rw must not be used afterwards. A null rw
    // also covers the case where no surface could be made.
    if (!rw || IMG_SavePNG_RW(s.get(), rw, 1) != 0) {
        if (error) *error = std::string("PNG encoding failed: ") + SDL_GetError();
        return {};
    }
    // bytes is a member of a local, not a local itself, so without std::move it would be copied.
    return std::move(writer.bytes);
}

std::vector<uint8_t> ImageCodec::encodeJpeg(const PixelBuffer& pixels, int quality, std::string* error) {
    if (pixels.empty()) {
        if (error) *error = "No pixels to encode";
        return {};
    }
    ensureInit();
    SurfacePtr s = surfaceOf(pixels);
    MemoryWriter writer;
    SDL_RWops* rw = s ? writer.open() : nullptr;
    if (!rw || IMG_SaveJPG_RW(s.get(), rw, 1, quality) != 0) {
        if (error) *error = std::string("JPEG encoding failed: ") + SDL_GetError();
        return {};
    }
    return std::move(writer.bytes);
}

}  // namespace lumi
