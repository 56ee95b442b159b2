/*
 * Checks compress::inflate against zlib streams that are whole, too large, damaged, random or in
 * need of a dictionary. Most inputs start from compress::deflate and are then cut or altered.
 * Failure is expected as a result holding an error message and no bytes, never as partial output.
 */
#include "platform/compress/Inflate.h"

#include <random>

#include <gtest/gtest.h>
#include <zlib.h>

using namespace lumi;

namespace {

std::vector<uint8_t> bytesOf(std::string_view text) {
    return {text.begin(), text.end()};
}

// Text that compresses well but is not a single repeated byte.
std::vector<uint8_t> sample(std::size_t size) {
    std::vector<uint8_t> out(size);
    // An 18-character phrase repeats, shifted by 0, 1 or 2 per block of 1000 bytes. Byte 1000 is
    // index 10 of the phrase, an n, and is stored as o.
    for (std::size_t i = 0; i < size; ++i) out[i] = static_cast<uint8_t>("slot machine reel "[i % 18] + (i / 1000) % 3);
    return out;
}

// Takes the stream by value, so the caller's copy stays intact for the other rows.
std::vector<uint8_t> withByteFlipped(std::vector<uint8_t> bytes, std::size_t at, uint8_t mask) {
    bytes.at(at) ^= mask;
    return bytes;
}

}  // namespace

TEST(Inflate, round_trips_what_deflate_writes) {
    for (std::size_t size : {0u, 1u, 100u, 5000u, 1u << 20}) {
        // Level 0 stores without compressing, 1 is fastest, -1 is zlib's default and 9 packs
        // tightest.
        for (int level : {0, 1, -1, 9}) {
            SCOPED_TRACE(std::to_string(size) + " bytes, level " + std::to_string(level));
            const auto original = sample(size);
            const auto packed = compress::deflate(original, level);
            // A zlib stream has a 2-byte header and a 4-byte checksum, even around no data.
            ASSERT_GE(packed.size(), 6u);
            EXPECT_EQ(packed[0] & 0x0F, 8);  // a zlib header naming deflate
            // The bound equals the exact size, so this also shows that output filling the bound is
            // accepted, including 0 bytes with a bound of 0.
            const auto result = compress::inflate(packed, size);
            ASSERT_TRUE(result.ok()) << *result.error;
            EXPECT_EQ(result.bytes, original);
        }
    }
}

TEST(Inflate, output_beyond_the_bound_fails) {
    const auto original = sample(100'000);
    const auto packed = compress::deflate(original);
    EXPECT_TRUE(compress::inflate(packed, 100'000).ok());
    // The largest bound has to work too, so it cannot be used as a buffer size to allocate up
    // front.
    EXPECT_TRUE(compress::inflate(packed, SIZE_MAX).ok());
    // The last bound is a single byte short of the 100,000 needed.
    for (std::size_t bound : {std::size_t{0}, std::size_t{1}, std::size_t{4096}, std::size_t{99'999}}) {
        const auto result = compress::inflate(packed, bound);
        ASSERT_FALSE(result.ok()) << bound;
        EXPECT_TRUE(result.bytes.empty());
        EXPECT_NE(result.error->find("exceeds the bound of " + std::to_string(bound)), std::string::npos) << *result.error;
    }
    // A small bomb: 16 MB of zeros in about 16 KB is stopped at the bound.
    const auto bomb = compress::deflate(std::vector<uint8_t>(16u << 20), 9);
    EXPECT_LT(bomb.size(), 20'000u);
    EXPECT_FALSE(compress::inflate(bomb, 1u << 20).ok());
}

TEST(Inflate, damaged_streams_fail_with_an_error) {
    const auto packed = compress::deflate(sample(10'000));
    auto trailing = packed;
    trailing.insert(trailing.end(), {0, 0});
    struct Row {
        std::string name;
        std::vector<uint8_t> data;
        std::string message;
    };
    std::vector<Row> rows = {
        {"empty", {}, "ends early"},
        {"header only", {packed.begin(), packed.begin() + 2}, "ends early"},
        {"no checksum", {packed.begin(), packed.end() - 4}, "ends early"},
        {"plain text", bytesOf("{\"not\":\"compressed\"}"), "corrupt"},
        {"raw deflate without header", {packed.begin() + 2, packed.end()}, "corrupt"},
        {"trailing bytes", trailing, "2 bytes after the end"},
    };
    // Changes one bit in the stored checksum. The data still unpacks correctly, so just the final
    // comparison can catch it.
    rows.push_back({"bad checksum", withByteFlipped(packed, packed.size() - 1, 1), "incorrect data check"});
    rows.push_back({"flipped byte", withByteFlipped(packed, packed.size() / 2, 0xFF), "corrupt"});
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // 1 MiB is far above the 10,000 bytes packed, so these failures do not come from the
        // bound.
        const auto result = compress::inflate(row.data, 1u << 20);
        ASSERT_FALSE(result.ok());
        EXPECT_TRUE(result.bytes.empty());
        EXPECT_NE(result.error->find(row.message), std::string::npos) << *result.error;
    }
    // Every prefix of a stream fails cleanly.
    for (std::size_t n = 0; n < packed.size(); ++n) {
        // The loop stops one byte short of the full stream, the longest prefix that must still
        // fail.
        EXPECT_FALSE(compress::inflate(std::span(packed).first(n), 1u << 20).ok()) << n;
    }
}

TEST(Inflate, random_garbage_fails_without_crashing) {
    // The fixed seed gives the same 200 inputs on each run.
    std::mt19937 random(7);
    for (int round = 0; round < 200; ++round) {
        std::vector<uint8_t> data(random() % 300);
        for (auto& b : data) b = static_cast<uint8_t>(random());
        if (data.size() >= 2) {  // a valid header half the time, so the deflate data gets read
            data[0] = 0x78;
            data[1] = round % 2 ? 0x9C : data[1];
        }
        const auto result = compress::inflate(data, 1u << 16);
        // Random bytes could happen to form a valid stream, so success is allowed; a failure must
        // come without bytes.
        EXPECT_TRUE(result.ok() || result.bytes.empty());
        EXPECT_LE(result.bytes.size(), 1u << 16);
    }
}

TEST(Inflate, stream_needing_a_preset_dictionary_fails) {
    z_stream zs{};
    ASSERT_EQ(deflateInit(&zs, Z_DEFAULT_COMPRESSION), Z_OK);
    const std::string dictionary = "reel symbol payline";
    // zlib wants the dictionary after deflateInit and before the first deflate call. The header
    // then flags that the reader needs the same one.
    deflateSetDictionary(&zs, reinterpret_cast<const Bytef*>(dictionary.data()), static_cast<uInt>(dictionary.size()));
    std::string text = "payline reel symbol";
    std::vector<uint8_t> out(256);
    zs.next_in = reinterpret_cast<Bytef*>(text.data());
    zs.avail_in = static_cast<uInt>(text.size());
    zs.next_out = out.data();
    zs.avail_out = static_cast<uInt>(out.size());
    // One call with Z_FINISH is enough because 256 bytes easily hold 19 packed characters.
    ASSERT_EQ(::deflate(&zs, Z_FINISH), Z_STREAM_END);
    // Cut to the bytes written, so the unused rest of the buffer is not passed on as part of the
    // stream.
    out.resize(zs.total_out);
    deflateEnd(&zs);

    const auto result = compress::inflate(out, 1024);
    ASSERT_FALSE(result.ok());
    EXPECT_NE(result.error->find("preset dictionary"), std::string::npos);
}
