// How one text of the extended parameter file changes its drop-down choice:
// the extra list entry, the value list's extra slot and the stored index.
// No Win32 here.
#pragma once

#include <string>

// The leading decimal number of a text (blanks, an optional sign, digits);
// no digits give 0, and numbers beyond the int range stop at its ends.
int LeadingDecimalNumber(const std::string& text);

// One extendable choice as the rule sees it.
struct ExtChoice {
    int builtInCount;    // N: entries 0..N-1 are built in, index N is the extra entry
    int initialSlot;     // the extra slot's value when the process starts (always an index below N)
    bool slotIsOwnValue; // the slot may hold a value of its own (the code page of the locale rule)
};

// Applies the file's text for one choice. A non-empty text becomes the extra
// entry: the index stays at most N and the slot takes the text's number. An
// empty text sends an index at or beyond N back to the slot when the slot names
// a built-in entry; otherwise the index stays inside the list: at N when the slot
// holds a value of its own (then listed as the extra entry), else at the
// initial slot. Returns the text to append to the list, empty for none.
std::string ApplyExtText(const ExtChoice& choice, const std::string& text, int& index, int& slot);
