/*
 * Walks the RIFF chunks of an AVI file through a caller's read function and gathers what its
 * headers declare beside what its chunks hold. ReadAviStructure first goes over the top level,
 * where it parses the header list and notes where the movi list and the idx1 index lie. Counting
 * waits until that walk is over, because it needs the stream numbers from the headers and the
 * place of both. It then uses the index when there is one with at least an entry, and otherwise
 * steps through the movi list. Sizes read from the file are checked against its real size before
 * they are relied on.
 */
#include "supervision/outputs/AviStructure.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// A four-byte id, then the data's size as a little-endian 32-bit number that leaves out these
// eight bytes and any padding.
constexpr std::size_t kChunkHeader = 8;
// Chunk id, flags, offset and size, four bytes each.
constexpr std::size_t kIndexEntry = 16;
// The header list is small; a larger one is read only this far.
constexpr std::size_t kMostHeaderBytes = 1 << 20;
// 64 KiB a read, so a long index never has to be in memory whole.
constexpr std::size_t kIndexEntriesARead = 4096;

// Goes through unsigned char so that bytes from 0x80 up are not sign-extended. The bytes 10 27 00
// 00 (hex) give 0x2710, which is 10000.
std::uint32_t Le32(const char* p) {
    const auto* b = reinterpret_cast<const unsigned char*>(p);
    return static_cast<std::uint32_t>(b[0]) | (static_cast<std::uint32_t>(b[1]) << 8) |
           (static_cast<std::uint32_t>(b[2]) << 16) | (static_cast<std::uint32_t>(b[3]) << 24);
}

// Compares four bytes without a terminator; the caller must have that many readable at `p`.
bool IsId(const char* p, const char* id) { return std::memcmp(p, id, 4) == 0; }

// A chunk's whole extent: its header, its data and the pad byte of an odd size.
std::uint64_t ChunkSpan(std::uint32_t size) { return kChunkHeader + static_cast<std::uint64_t>(size) + (size & 1U); }

bool ReadExactly(const AviReadAt& read, std::uint64_t offset, char* into, std::size_t size) {
    return read(offset, into, size) == size;
}

// Which stream a chunk id ("01wb") names, and whether it is a picture or sound chunk.
enum class ChunkKind { Other, Video, Audio };

// -1 stands for no such stream; the two digits of a chunk id give 0 to 99 and so never match it.
struct StreamNumbers {
    int video = -1;
    int audio = -1;
};

// "01wb" is number 1 and counts as sound when the audio stream is number 1; "00dc" and "00db" are
// pictures when the video stream is number 0. Chunks of further streams fall under Other.
ChunkKind KindOf(const char* id, const StreamNumbers& streams) {
    if (id[0] < '0' || id[0] > '9' || id[1] < '0' || id[1] > '9') return ChunkKind::Other;
    const int number = (id[0] - '0') * 10 + (id[1] - '0');
    if (number == streams.video && id[2] == 'd' && (id[3] == 'c' || id[3] == 'b')) return ChunkKind::Video;
    if (number == streams.audio && id[2] == 'w' && id[3] == 'b') return ChunkKind::Audio;
    return ChunkKind::Other;
}

// An empty chunk still counts as a chunk. A frozen video of 250 frames thus shows 250 chunks but 1
// filled.
void Count(AviStream& stream, std::uint32_t size) {
    ++stream.chunks;
    if (size > 0) ++stream.filledChunks;
    stream.bytes += size;
}

void CountChunk(AviStructure& avi, const StreamNumbers& streams, const char* id, std::uint32_t size) {
    switch (KindOf(id, streams)) {
        case ChunkKind::Video: Count(avi.video, size); break;
        case ChunkKind::Audio: Count(avi.audio, size); break;
        case ChunkKind::Other: break;
    }
}

void ReadStreamHeader(const char* data, std::uint32_t size, AviStream& stream) {
    // 36 bytes reach to the end of the length field. A shorter header leaves the stream not found;
    // one under 48 bytes lacks the sample size, which is then 0.
    if (size < 36) return;
    stream.found = true;
    stream.scale = Le32(data + 20);
    stream.rate = Le32(data + 24);
    stream.length = Le32(data + 32);
    stream.sampleSize = size >= 48 ? Le32(data + 44) : 0;
}

// The header list ("hdrl"): the main header and each stream's list ("strl").
void ReadHeaders(const std::vector<char>& hdrl, AviStructure& avi, StreamNumbers& streams) {
    // Counts stream lists of whatever type, because chunk ids number streams by their place in the
    // header: with video, text and audio in that order, the sound chunks are "02wb".
    int streamNumber = 0;
    std::size_t pos = 0;
    while (pos + kChunkHeader <= hdrl.size()) {
        const char* chunk = hdrl.data() + pos;
        const std::uint32_t size = Le32(chunk + 4);
        const std::size_t left = hdrl.size() - pos - kChunkHeader;
        // The declared size cut to the bytes really in the buffer, which may end early. Field
        // reads are checked against this, not against `size`.
        const std::uint32_t inside = static_cast<std::uint32_t>(std::min<std::uint64_t>(size, left));
        if (IsId(chunk, "avih") && inside >= 40) {
            avi.totalFrames = Le32(chunk + kChunkHeader + 16);
            avi.width = Le32(chunk + kChunkHeader + 32);
            avi.height = Le32(chunk + kChunkHeader + 36);
        }
        if (IsId(chunk, "LIST") && inside >= 4 && IsId(chunk + kChunkHeader, "strl")) {
            // The stream header comes first in its list.
            const char* strh = chunk + kChunkHeader + 4;
            const std::uint32_t listLeft = inside - 4;
            if (listLeft >= kChunkHeader && IsId(strh, "strh")) {
                const std::uint32_t strhSize = std::min(Le32(strh + 4), listLeft - static_cast<std::uint32_t>(kChunkHeader));
                const char* data = strh + kChunkHeader;
                if (strhSize >= 4 && IsId(data, "vids") && !avi.video.found) {
                    ReadStreamHeader(data, strhSize, avi.video);
                    streams.video = streamNumber;
                } else if (strhSize >= 4 && IsId(data, "auds") && !avi.audio.found) {
                    ReadStreamHeader(data, strhSize, avi.audio);
                    streams.audio = streamNumber;
                }
            }
            ++streamNumber;
        }
        // Steps by the declared size, in 64 bits so that a huge one cannot wrap back into the
        // buffer; past the end, the walk stops.
        const std::uint64_t next = pos + ChunkSpan(size);
        if (next > hdrl.size()) break;
        pos = static_cast<std::size_t>(next);
    }
}

// The idx1 index: its entries point into the movi list (from the list's
// type word) or, in some writers, into the file.
void CountIndex(const AviReadAt& read, std::uint64_t indexData, std::uint32_t indexSize, std::uint64_t moviType,
                AviStructure& avi, const StreamNumbers& streams) {
    // An index of 1600 bytes declares 100 entries; if the file ends 800 bytes into it, 50 are read
    // and indexInside is false.
    const std::uint64_t declared = indexSize / kIndexEntry;
    const std::uint64_t room = avi.fileSize > indexData ? (avi.fileSize - indexData) / kIndexEntry : 0;
    const std::uint64_t entries = std::min(declared, room);
    avi.indexInside = entries == declared;
    std::vector<char> block(kIndexEntriesARead * kIndexEntry);
    bool baseKnown = false;
    std::uint64_t base = moviType;
    for (std::uint64_t first = 0; first < entries; first += kIndexEntriesARead) {
        const std::size_t count = static_cast<std::size_t>(std::min<std::uint64_t>(kIndexEntriesARead, entries - first));
        if (!ReadExactly(read, indexData + first * kIndexEntry, block.data(), count * kIndexEntry)) {
            avi.indexInside = false;
            return;
        }
        for (std::size_t i = 0; i < count; ++i) {
            const char* entry = block.data() + i * kIndexEntry;
            const std::uint64_t offset = Le32(entry + 8);
            const std::uint32_t size = Le32(entry + 12);
            // The first entry decides for the whole index. With an offset of 4, the id is looked
            // for right after the "movi" word; if it is there, offsets count from that word,
            // otherwise from the start of the file.
            if (!baseKnown) {
                // Relative to the movi list unless the chunk is found at the offset itself.
                char id[4];
                const bool relative = ReadExactly(read, moviType + offset, id, 4) && IsId(id, entry);
                base = relative ? moviType : 0;
                baseKnown = true;
            }
            // An entry that points past the end of the file is left out of the counts, but those
            // after it are still read.
            if (base + offset + kChunkHeader + size > avi.fileSize) {
                avi.indexInside = false;
                continue;
            }
            CountChunk(avi, streams, entry, size);
        }
    }
}

// Without an index (the encoder did not get to write it): the chunks of the
// movi list as far as the file holds them whole.
void CountMovi(const AviReadAt& read, std::uint64_t moviType, std::uint64_t moviEnd, AviStructure& avi,
               const StreamNumbers& streams) {
    const std::uint64_t end = std::min(moviEnd, avi.fileSize);
    std::uint64_t pos = moviType + 4;
    char header[kChunkHeader];
    while (pos + kChunkHeader <= end && ReadExactly(read, pos, header, kChunkHeader)) {
        const std::uint32_t size = Le32(header + 4);
        if (IsId(header, "LIST")) {
            // Steps into the list, not over it, so that the chunks inside are counted. Either way
            // `pos` grows by at least eight bytes, so the loop ends.
            pos += kChunkHeader + 4;  // a "rec " list: its chunks follow
            continue;
        }
        // A last chunk declaring 5000 bytes with 3000 left is not counted at all.
        if (pos + kChunkHeader + size > avi.fileSize) break;  // cut off
        CountChunk(avi, streams, header, size);
        pos += ChunkSpan(size);
    }
}

}  // namespace

double AviStream::HeaderSeconds() const {
    if (rate == 0) return 0;
    // Length 250 at scale 1 and rate 25 is 10 seconds. The conversion to double comes first, so
    // the product cannot overflow 32 bits.
    return static_cast<double>(length) * scale / rate;
}

double AviStream::HeldSeconds() const {
    if (rate == 0) return 0;
    // Sound with a sample size of 4 and 1764000 bytes is 441000 units, 10 seconds at 44100 a
    // second. With sample size 0 chunks are counted, empty ones too, so a frozen video still has
    // its full time here; filledChunks tells it apart.
    const double units = sampleSize > 0 ? static_cast<double>(bytes) / sampleSize : static_cast<double>(chunks);
    return units * scale / rate;
}

AviStructure ReadAviStructure(std::uint64_t fileSize, const AviReadAt& read) {
    AviStructure avi;
    avi.fileSize = fileSize;
    char head[12];
    if (fileSize < sizeof head || !ReadExactly(read, 0, head, sizeof head) || !IsId(head, "RIFF") ||
        !IsId(head + 8, "AVI ")) {
        return avi;
    }
    avi.isAvi = true;
    // The RIFF size leaves out its own eight-byte header: 992 declared fits a file of exactly 1000
    // bytes.
    const std::uint64_t riffEnd = kChunkHeader + static_cast<std::uint64_t>(Le32(head + 4));
    avi.riffInside = riffEnd <= fileSize;
    const std::uint64_t end = std::min(riffEnd, fileSize);

    StreamNumbers streams;
    std::uint64_t moviType = 0;
    std::uint64_t moviEnd = 0;
    std::uint64_t indexData = 0;
    std::uint32_t indexSize = 0;
    std::uint64_t pos = sizeof head;
    char chunk[12];
    while (pos + kChunkHeader <= end && ReadExactly(read, pos, chunk, kChunkHeader)) {
        const std::uint32_t size = Le32(chunk + 4);
        if (IsId(chunk, "LIST") && size >= 4 && ReadExactly(read, pos + kChunkHeader, chunk + 8, 4)) {
            if (IsId(chunk + 8, "hdrl") && !avi.video.found && !avi.audio.found) {
                // The type word was just read, so the file reaches at least to pos + 12 and this
                // cannot go below zero. The smallest of the three limits keeps a false size from
                // causing a huge allocation.
                const std::uint64_t left = fileSize - (pos + 12);
                std::vector<char> hdrl(static_cast<std::size_t>(
                    std::min<std::uint64_t>({static_cast<std::uint64_t>(size - 4), left, kMostHeaderBytes})));
                // Shrinks to what was really read, so that ReadHeaders does not parse the zeros of
                // a short read.
                if (!hdrl.empty()) hdrl.resize(read(pos + 12, hdrl.data(), hdrl.size()));
                ReadHeaders(hdrl, avi, streams);
            } else if (IsId(chunk + 8, "movi") && !avi.moviFound) {
                avi.moviFound = true;
                // Points at the "movi" word itself, which the list's size includes and from which
                // relative index offsets count.
                moviType = pos + kChunkHeader;
                moviEnd = moviType + size;
                avi.moviInside = moviEnd <= fileSize;
            }
        } else if (IsId(chunk, "idx1") && !avi.indexFound) {
            avi.indexFound = true;
            indexData = pos + kChunkHeader;
            indexSize = size;
        }
        // A movi list declared beyond the file's end takes `pos` past `end`; no index is then
        // found and the chunks are counted by walking.
        pos += ChunkSpan(size);
    }
    if (!avi.moviFound) return avi;
    // An index too short for one entry counts as found but is not used for counting.
    if (avi.indexFound && indexSize >= kIndexEntry) {
        avi.countedFromIndex = true;
        CountIndex(read, indexData, indexSize, moviType, avi, streams);
    } else {
        CountMovi(read, moviType, moviEnd, avi, streams);
    }
    return avi;
}

AviStructure ReadAviStructureBytes(const std::string& bytes) {
    return ReadAviStructure(bytes.size(), [&bytes](std::uint64_t offset, char* into, std::size_t size) -> std::size_t {
        // Gives fewer bytes near the end, as a file would: with 10 bytes, a read of 4 at offset 8
        // returns 2, which ReadExactly takes as a failure.
        if (offset >= bytes.size()) return 0;
        const std::size_t count = static_cast<std::size_t>(std::min<std::uint64_t>(size, bytes.size() - offset));
        if (count == 0) return 0;
        std::memcpy(into, bytes.data() + offset, count);
        return count;
    });
}
