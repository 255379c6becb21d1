/*
 * Works out the extra list entry, slot number and stored index for one text of the extended
 * parameter file, changing nothing but the caller's own index and slot.
 */
#include "settings/ExtParamRules.h"

#include <climits>

int LeadingDecimalNumber(const std::string& text) {
    std::size_t pos = 0;
    while (pos < text.size() && (text[pos] == ' ' || text[pos] == '\t')) ++pos;
    bool negative = false;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) negative = text[pos++] == '-';
    long long value = 0;
    for (; pos < text.size() && text[pos] >= '0' && text[pos] <= '9'; ++pos) {
        value = value * 10 + (text[pos] - '0');
        // Holding the value at INT_MAX + 1 keeps the next multiplication from overflowing however
        // many digits follow, yet still lets "-2147483648" come out exact.
        if (value > static_cast<long long>(INT_MAX) + 1) value = static_cast<long long>(INT_MAX) + 1;
    }
    if (negative) return static_cast<int>(-value);  // INT_MIN at most
    return value > INT_MAX ? INT_MAX : static_cast<int>(value);
}

std::string ApplyExtText(const ExtChoice& choice, const std::string& text, int& index, int& slot) {
    const int n = choice.builtInCount;
    if (!text.empty()) {
        if (index > n) index = n;
        slot = LeadingDecimalNumber(text);
        return text;
    }
    if (index < n) return std::string();
    // With n = 3 and index 3, slot 1 moves the index to 1, while slot 7 falls through to the cases
    // below.
    if (slot >= 0 && slot < n) {
        index = slot;
        return std::string();
    }
    // The slot holds a number that names no entry: never store it as an index.
    if (choice.slotIsOwnValue) {
        index = n;
        return std::to_string(slot);
    }
    index = choice.initialSlot;
    return std::string();
}
