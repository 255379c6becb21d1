#include "supervision/OutputParser.h"

#include <cstring>

#include "engine/AnsiText.h"
#include "engine/EncoderInterface.h"
#include "resources/resource.h"

// CR, LF and the double quote are below 0x40, so they never are the second
// byte of a double-byte character: plain byte searches find only real ones.

void TakeOutputLine(char* chunk) {
    char* lineEnd = std::strstr(chunk, "\r\n");
    if (lineEnd != nullptr) *lineEnd = '\0';
}

OutputUpdate ParseOutputChunk(char* chunk) {
    const std::string whole = chunk;
    TakeOutputLine(chunk);
    if (std::strcmp(chunk, kEncoderSkippingFrame) == 0) return {};
    if (std::strncmp(chunk, kEncoderStatusPrefix, std::strlen(kEncoderStatusPrefix)) == 0) {
        return {IDC_ENCODEINFO, chunk};
    }

    // An echoed script line: "<folder>\mencoder.exe" -noodml "<input>" ...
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
    return {IDC_FILEINFO, open + 1};
}

std::vector<std::string> OutputLineStore::TakeChunks(const char* bytes, std::size_t size) {
    pending_.append(bytes, size);
    const std::size_t lastLineEnd = pending_.find_last_of("\r\n");
    std::size_t readyLength = 0;
    if (pending_.size() > kCapacity) {
        readyLength = pending_.size();
    } else if (lastLineEnd != std::string::npos) {
        readyLength = lastLineEnd + 1;
    }
    std::vector<std::string> chunks;
    std::size_t start = 0;
    while (start < readyLength) {
        const std::size_t crLf = pending_.find("\r\n", start);
        const std::size_t end = crLf == std::string::npos || crLf + 2 > readyLength ? readyLength : crLf + 2;
        chunks.push_back(pending_.substr(start, end - start));
        start = end;
    }
    pending_.erase(0, readyLength);
    return chunks;
}
