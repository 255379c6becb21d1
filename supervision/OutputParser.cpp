#include "supervision/OutputParser.h"

#include <cstring>

#include "base/AnsiText.h"
#include "engine/EncoderInterface.h"

// CR, LF and the double quote are below 0x40, so they never are the second
// byte of a double-byte character: plain byte searches find only real ones.

void TakeOutputLine(char* chunk) {
    char* lineEnd = std::strstr(chunk, "\r\n");
    if (lineEnd != nullptr) *lineEnd = '\0';
}

ParsedOutput ParseOutputChunk(char* chunk) {
    // The first line, where TakeOutputLine would cut it. The status lines,
    // twenty a second, are taken from it as they stand: neither copied whole
    // nor cut; only a line that may be an echo is.
    const char* lineEnd = std::strstr(chunk, "\r\n");
    const std::size_t lineLength = lineEnd != nullptr ? static_cast<std::size_t>(lineEnd - chunk) : std::strlen(chunk);
    if (lineLength == std::strlen(kEncoderSkippingFrame) && std::strncmp(chunk, kEncoderSkippingFrame, lineLength) == 0) {
        return {};
    }
    if (std::strncmp(chunk, kEncoderStatusPrefix, std::strlen(kEncoderStatusPrefix)) == 0) {
        return {OutputKind::StatusLine, std::string(chunk, lineLength)};
    }

    // An echoed script line: "<folder>\mencoder.exe" -noodml "<input>" ...
    const std::string whole = chunk;
    TakeOutputLine(chunk);
    const std::size_t name = FindText(ToUpperAnsi(whole), kEncoderNameUpper);
    if (name == std::string::npos) return {};
    // Skip the name and the quote that closes the encoder's path. The searches
    // stop at the first NUL: the chunk's end, or the end of the first line.
    const std::size_t from = name + std::strlen(kEncoderNameUpper) + 1;
    if (from > whole.size()) return {};
    char* open = std::strchr(chunk + from, '"');
    if (open == nullptr) return {};
    char* close = std::strchr(open + 1, '"');
    if (close == nullptr) return {};
    *close = '\0';
    return {OutputKind::EncoderEcho, open + 1};
}

std::vector<OutputLine> ParseOutputLines(std::vector<std::string> chunks) {
    std::vector<OutputLine> lines;
    lines.reserve(chunks.size());
    for (std::string& chunk : chunks) {
        std::string line = chunk;
        const ParsedOutput parsed = ParseOutputChunk(chunk.data());
        lines.push_back({std::move(line), parsed});
    }
    return lines;
}

std::vector<std::string> OutputLineStore::TakeChunks(const char* bytes, std::size_t size) {
    std::size_t from = 0;
    // The LF of a CR LF that the previous read cut in two belongs to the line already handed over.
    if (lastEndedWithCr_ && size > 0 && bytes[0] == '\n') from = 1;
    pending_.append(bytes + from, size - from);
    if (size > 0) lastEndedWithCr_ = bytes[size - 1] == '\r';

    std::vector<std::string> chunks;
    std::size_t start = 0;
    for (std::size_t at = pending_.find_first_of("\r\n"); at != std::string::npos;
         at = pending_.find_first_of("\r\n", start)) {
        const bool crLf = pending_[at] == '\r' && at + 1 < pending_.size() && pending_[at + 1] == '\n';
        const std::size_t end = at + (crLf ? 2 : 1);
        chunks.push_back(pending_.substr(start, end - start));
        start = end;
    }
    if (pending_.size() - start > kCapacity) {
        chunks.push_back(pending_.substr(start));
        start = pending_.size();
    }
    pending_.erase(0, start);
    return chunks;
}
