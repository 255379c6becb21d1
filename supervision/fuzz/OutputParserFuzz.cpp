// Feeds arbitrary pipe reads through the line store and the parser.
#include <cstddef>
#include <cstdint>
#include <string>

#include "base/AnsiText.h"
#include "supervision/OutputParser.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    SetAnsiCodePage(data[0] & 1 ? 936 : 1252);
    OutputLineStore store;
    const char* bytes = reinterpret_cast<const char*>(data + 1);
    std::size_t left = size - 1;
    // Split the input into reads of varying length, as a pipe delivers them.
    std::size_t step = 1 + (data[0] >> 1);
    while (left > 0) {
        const std::size_t n = left < step ? left : step;
        for (std::string& chunk : store.TakeChunks(bytes, n)) ParseOutputChunk(chunk.data());
        bytes += n;
        left -= n;
        step = step * 7 % 2049 + 1;
    }
    return 0;
}
