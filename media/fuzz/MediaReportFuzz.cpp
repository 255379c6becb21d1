// Any report text: the parser stays in bounds and never overflows.
#include <cstddef>
#include <cstdint>
#include <string>

#include "base/AnsiText.h"
#include "media/MediaReport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    // The first byte picks a single-byte or a double-byte code page.
    SetAnsiCodePage(data[0] & 1 ? 936 : 1252);
    const std::string report(reinterpret_cast<const char*>(data + 1), size - 1);
    _tagVexiFileList entry;
    entry.iListPlayTime = data[0] & 2 ? 0 : 5;
    ParseMediaReport(report, entry);
    if (entry.iListWidth < 0 || entry.iListHeight < 0 || entry.iListPlayTime < 0) __builtin_trap();
    return 0;
}
