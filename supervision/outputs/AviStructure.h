// What an AVI file itself holds, read from its own structure rather than its
// header's claims: an encoder cut short by a full disk leaves a header that
// still says the whole length, and a frozen conversion writes every frame but
// the first as an empty chunk. Read bounded, whatever the bytes. No Win32 here.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

// Reads `size` bytes at `offset` into `into`; returns how many it read.
using AviReadAt = std::function<std::size_t(std::uint64_t offset, char* into, std::size_t size)>;

struct AviStream {
    bool found = false;
    std::uint32_t scale = 0;
    std::uint32_t rate = 0;
    std::uint32_t length = 0;      // in units of scale / rate
    std::uint32_t sampleSize = 0;  // 0: each chunk is one unit
    // What the file holds of it: its chunks, those with bytes, their bytes.
    std::uint64_t chunks = 0;
    std::uint64_t filledChunks = 0;
    std::uint64_t bytes = 0;

    // The header's length and what the chunks hold, in seconds; 0 when the rate is unknown.
    double HeaderSeconds() const;
    double HeldSeconds() const;
};

struct AviStructure {
    bool isAvi = false;  // begins as a RIFF AVI file
    std::uint64_t fileSize = 0;
    bool riffInside = false;  // the RIFF's declared size fits the file
    std::uint32_t totalFrames = 0;  // the main header's
    std::uint32_t width = 0;        // the main header's frame
    std::uint32_t height = 0;
    AviStream video;  // the first video stream
    AviStream audio;  // the first audio stream
    bool moviFound = false;
    bool moviInside = false;  // the movi list's declared size fits the file
    bool indexFound = false;
    bool indexInside = false;  // every entry of the idx1 index lies inside the file
    bool countedFromIndex = false;  // the chunks were counted from the index, not by walking the movi list

    // Everything the headers declare lies inside the file.
    bool Whole() const { return isAvi && riffInside && moviFound && moviInside && (!indexFound || indexInside); }
};

// The structure of a file of `fileSize` bytes read through `read`.
AviStructure ReadAviStructure(std::uint64_t fileSize, const AviReadAt& read);

// The same over bytes in memory.
AviStructure ReadAviStructureBytes(const std::string& bytes);
