// Any bytes read as an AVI file: bounded, never out of bounds.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "supervision/outputs/AviStructure.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    // As they are, and behind a RIFF AVI heading, so that the chunks themselves are read.
    const std::uint32_t length = static_cast<std::uint32_t>(size + 4);
    const std::string heading = std::string("RIFF") + static_cast<char>(length & 0xff) +
                                static_cast<char>((length >> 8) & 0xff) + static_cast<char>((length >> 16) & 0xff) +
                                static_cast<char>(length >> 24) + "AVI ";
    for (const std::string& bytes : {input, heading + input}) {
        const AviStructure avi = ReadAviStructureBytes(bytes);
        if (avi.video.chunks > bytes.size() || avi.audio.chunks > bytes.size()) std::abort();
    }
    return 0;
}
