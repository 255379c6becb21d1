// Any bytes as a kept list file, and any bytes as the rows of a well framed
// one of either version: the reader stays in bounds, and what it reads writes
// back to the same (rows of the old version then as rows whose shape is kept).
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "base/KeptText.h"
#include "media/KeptList.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    for (const std::string& file : {bytes, WrapKeptText("list", 1, bytes), WrapKeptText("list", 2, bytes)}) {
        std::vector<KeptListRow> rows;
        if (!ParseKeptList(file, rows)) {
            if (!rows.empty()) __builtin_trap();
            continue;
        }
        for (KeptListRow& row : rows) row.shapeProbed = true;
        std::vector<KeptListRow> again;
        if (!ParseKeptList(FormatKeptList(rows), again) || again != rows) __builtin_trap();
    }
    return 0;
}
