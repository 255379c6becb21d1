// The AVI structure read from small files built here: whole ones, one cut
// short as a full disk leaves it, a frozen one, broken ones.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "supervision/outputs/AviStructure.h"

namespace {

std::string Le32(std::uint32_t v) {
    return std::string{static_cast<char>(v & 0xff), static_cast<char>((v >> 8) & 0xff),
                       static_cast<char>((v >> 16) & 0xff), static_cast<char>((v >> 24) & 0xff)};
}

std::string Chunk(const std::string& id, const std::string& data) {
    std::string chunk = id + Le32(static_cast<std::uint32_t>(data.size())) + data;
    if (data.size() % 2 == 1) chunk += '\0';
    return chunk;
}

std::string List(const std::string& type, const std::string& data) { return Chunk("LIST", type + data); }

std::string StreamHeader(const std::string& type, std::uint32_t scale, std::uint32_t rate, std::uint32_t length,
                         std::uint32_t sampleSize) {
    std::string data = type + std::string(16, '\0') + Le32(scale) + Le32(rate) + Le32(0) + Le32(length) +
                       Le32(0) + Le32(0) + Le32(sampleSize) + std::string(8, '\0');
    return List("strl", Chunk("strh", data) + Chunk("strf", std::string(40, '\0')));
}

// An AVI of 18 frames a second and byte-counted sound of 16000 bytes a
// second, as the encoder writes one; `pictures[i]`: the bytes of frame i.
struct AviSpec {
    std::vector<std::uint32_t> pictures;
    std::uint32_t soundChunks = 0;  // of 1600 bytes (0.1 s) each
    std::uint32_t headerFrames = 0;
    std::uint32_t headerSoundBytes = 0;
    bool index = true;
};

std::string MakeAvi(const AviSpec& spec) {
    std::string avih = Le32(55555) + std::string(12, '\0') + Le32(spec.headerFrames) + std::string(12, '\0') +
                       Le32(240) + Le32(320) + std::string(16, '\0');
    const std::string hdrl = List("hdrl", Chunk("avih", avih) + StreamHeader("vids", 1, 18, spec.headerFrames, 0) +
                                              StreamHeader("auds", 1, 16000, spec.headerSoundBytes, 1));
    std::string movi;
    std::string index;
    const auto add = [&](const std::string& id, std::uint32_t size) {
        index += id + Le32(0x10) + Le32(static_cast<std::uint32_t>(movi.size() + 4)) + Le32(size);
        movi += Chunk(id, std::string(size, 'x'));
    };
    for (std::uint32_t i = 0; i < spec.soundChunks; ++i) add("01wb", 1600);
    for (std::uint32_t size : spec.pictures) add("00dc", size);
    std::string body = "AVI " + hdrl + List("movi", movi);
    if (spec.index) body += Chunk("idx1", index);
    return "RIFF" + Le32(static_cast<std::uint32_t>(body.size())) + body;
}

TEST(AviStructureTest, WholeFileHoldsWhatItsHeaderClaims) {
    const std::string file = MakeAvi({std::vector<std::uint32_t>(36, 100), 20, 36, 32000});
    const AviStructure avi = ReadAviStructureBytes(file);
    EXPECT_TRUE(avi.Whole());
    EXPECT_TRUE(avi.countedFromIndex);
    EXPECT_EQ(avi.totalFrames, 36U);
    EXPECT_EQ(avi.width, 240U);
    EXPECT_EQ(avi.height, 320U);
    EXPECT_EQ(avi.video.chunks, 36U);
    EXPECT_EQ(avi.video.filledChunks, 36U);
    EXPECT_DOUBLE_EQ(avi.video.HeaderSeconds(), 2.0);
    EXPECT_DOUBLE_EQ(avi.video.HeldSeconds(), 2.0);
    EXPECT_EQ(avi.audio.chunks, 20U);
    EXPECT_DOUBLE_EQ(avi.audio.HeldSeconds(), 2.0);
}

TEST(AviStructureTest, FrozenFileHoldsOnePictureAndEmptyChunks) {
    std::vector<std::uint32_t> pictures(70, 0);
    pictures[0] = 4929;
    const AviStructure avi = ReadAviStructureBytes(MakeAvi({pictures, 39, 70, 62400}));
    EXPECT_TRUE(avi.Whole());
    EXPECT_EQ(avi.video.chunks, 70U);
    EXPECT_EQ(avi.video.filledChunks, 1U);
}

// A full disk: the encoder rewrote the header with the whole length, wrote no
// index, and the file ends inside the movi list.
TEST(AviStructureTest, FileCutShortIsCountedAsFarAsItHoldsWholeChunks) {
    AviSpec spec{std::vector<std::uint32_t>(36, 100), 0, 72, 0, false};
    std::string file = MakeAvi(spec);
    const std::size_t cut = file.size() - 18 * 108 - 50;  // the last 18 frames and a half are gone
    file.resize(cut);
    const AviStructure avi = ReadAviStructureBytes(file);
    EXPECT_FALSE(avi.countedFromIndex);
    EXPECT_FALSE(avi.riffInside);
    EXPECT_FALSE(avi.Whole());
    EXPECT_EQ(avi.video.chunks, 17U);
    EXPECT_DOUBLE_EQ(avi.video.HeaderSeconds(), 4.0);
}

TEST(AviStructureTest, IndexPointingPastTheEndIsNotInside) {
    std::string file = MakeAvi({std::vector<std::uint32_t>(10, 100), 0, 10, 0});
    // The last entry's size grows past the file's end.
    const std::size_t lastSize = file.size() - 4;
    file.replace(lastSize, 4, Le32(100000));
    const AviStructure avi = ReadAviStructureBytes(file);
    EXPECT_TRUE(avi.indexFound);
    EXPECT_FALSE(avi.indexInside);
    EXPECT_EQ(avi.video.chunks, 9U);
}

TEST(AviStructureTest, WhatIsNoAviReadsAsNone) {
    for (const std::string& bytes : {std::string(), std::string("RIFF"), std::string("Dear reader\r\n"),
                                     std::string("RIFF\xff\xff\xff\xff" "AVI ", 12),
                                     std::string("RIFF\x04\0\0\0WAVE", 12)}) {
        const AviStructure avi = ReadAviStructureBytes(bytes);
        EXPECT_FALSE(avi.Whole()) << bytes;
        EXPECT_EQ(avi.video.chunks, 0U);
    }
}

// Every cut of a whole file reads without reading out of bounds (the
// sanitizers watch), and never finds more than the whole file holds.
TEST(AviStructureTest, EveryCutReadsBounded) {
    const std::string file = MakeAvi({std::vector<std::uint32_t>(5, 33), 3, 5, 4800});
    for (std::size_t size = 0; size <= file.size(); ++size) {
        const AviStructure avi = ReadAviStructureBytes(file.substr(0, size));
        EXPECT_LE(avi.video.chunks, 5U);
        EXPECT_LE(avi.audio.chunks, 3U);
        EXPECT_EQ(avi.Whole(), size == file.size());
    }
}

}  // namespace
