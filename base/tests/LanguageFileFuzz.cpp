// Any bytes as a language file, under a single-byte and a double-byte code page.
#include <cstddef>
#include <cstdint>
#include <string>

#include "base/AnsiText.h"
#include "base/LanguageFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    SetAnsiCodePage(data[0] % 2 == 0 ? 936 : 1252);
    LanguageTextMap texts;
    ReadLanguageTexts(std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1), texts);
    for (const auto& [key, text] : texts) {
        if (key.empty() || text.empty()) __builtin_trap();  // a line that counts always has both
        ExpandLineBreaks(text);
    }
    return 0;
}
