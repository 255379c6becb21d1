// Font box texts, font registrations and extended parameter texts: never out of
// bounds, and every stored path fits its field.
#include <cstddef>
#include <cstdint>
#include <string>

#include "base/AnsiText.h"
#include "settings/ExtParamRules.h"
#include "settings/FontEntry.h"
#include "settings/VexiSettings.h"

// The first byte steers the run: modulo 3 it picks the code page, its upper four bits give an
// index from -4 to 11, and single bits set the choice's flag and whether a text is passed. The
// remaining bytes are the text.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    static const unsigned kCodePages[] = {936, 932, 1252};
    SetAnsiCodePage(kCodePages[data[0] % 3]);
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);

    if (FontPathFromBoxText(text).size() >= static_cast<std::size_t>(kTextCapacity)) __builtin_trap();

    const std::size_t split = text.size() / 2;
    std::string entry;
    if (MakeFontEntry(text.substr(0, split), text.substr(split), entry) && entry.back() != ']') __builtin_trap();

    const ExtChoice choice{6, 0, (data[0] & 8) != 0};
    int index = static_cast<int>(data[0] >> 4) - 4;
    int slot = LeadingDecimalNumber(text);
    ApplyExtText(choice, (data[0] & 16) ? text : std::string(), index, slot);
    // Computed again from the input because ApplyExtText may have changed `index`. Only a starting
    // index above 6 must end up inside 0..6.
    const bool wasInRange = static_cast<int>(data[0] >> 4) - 4 <= 6;
    if (!wasInRange && (index < 0 || index > 6)) __builtin_trap();
    return 0;
}
