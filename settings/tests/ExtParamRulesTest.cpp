/*
 * Pins down how extended parameter texts become numbers, slots and indexes. One table drives
 * LeadingDecimalNumber; the other gives ApplyExtText an index and a slot and compares both
 * afterwards, along with the entry text it returns. The choices repeat list sizes and initial
 * slots from VexiSettings.cpp, so a change there needs a change here.
 */
#include <gtest/gtest.h>

#include <climits>

#include "settings/ExtParamRules.h"

namespace {

TEST(ExtParamRules, LeadingDecimalNumber) {
    struct Case { const char* text; int value; };
    // Reading stops at the first character that does not fit, so "1.777" gives 1. Text without a
    // leading number gives 0, and numbers too large for an int stop at its limits.
    const Case cases[] = {
        {"8000", 8000}, {"1200abc", 1200}, {"abc", 0}, {"", 0}, {"  42", 42}, {"-5", -5}, {"+7", 7},
        {"99999999999", INT_MAX}, {"-99999999999", INT_MIN}, {"-ovc lavc", 0}, {"1.777", 1},
    };
    for (const Case& c : cases) EXPECT_EQ(LeadingDecimalNumber(c.text), c.value) << c.text;
}

struct RuleCase {
    const char* what;
    ExtChoice choice;
    const char* text;
    int index, slot;                 // before
    int expectIndex, expectSlot;     // after
    const char* expectEntry;
};

TEST(ExtParamRules, TextsEntriesSlotsAndIndexes) {
    // Each choice holds the built-in count, the initial slot and whether a leftover slot number
    // may stand as a value: 65001 stays for the code page, while 8000 sends the sample rate back
    // to index 0.
    const ExtChoice sample{6, 0, false};
    const ExtChoice codePage{15, 3, true};
    const ExtChoice codec{7, 1, false};
    const RuleCase cases[] = {
        {"an extra rate pulls a larger index onto it", sample, "8000", 9, 0, 6, 8000, "8000"},
        {"an index below the extra entry stays", sample, "8000", 2, 0, 2, 8000, "8000"},
        {"no text sends the extra index to the slot", sample, "", 6, 0, 0, 0, ""},
        {"no text leaves built-in indexes alone", sample, "", 5, 0, 5, 0, ""},
        {"a codec text keeps index 7", codec, "-ovc lavc", 7, 1, 7, 0, "-ovc lavc"},
        {"no codec text falls back to Xvid", codec, "", 7, 1, 1, 1, ""},
        {"an extra code page", codePage, "1200", 15, 3, 15, 1200, "1200"},
        {"the initial code-page slot is an index", codePage, "", 15, 3, 3, 3, ""},
        // The locale rule left the system code page in the slot: index 15 stands for it.
        {"the system code page stays reachable", codePage, "", 15, 65001, 15, 65001, "65001"},
        {"an index beyond the list with the system code page", codePage, "", 20, 65001, 15, 65001, "65001"},
        // A number from an earlier read, key removed since: never stored as an index.
        {"a stale number falls back to the initial slot", sample, "", 6, 8000, 0, 8000, ""},
        {"a negative slot is no index either", codec, "", 9, -4, 1, -4, ""},
        {"negative indexes are left to the readers' guards", sample, "", -3, 0, -3, 0, ""},
    };
    for (const RuleCase& c : cases) {
        // ApplyExtText changes both through references, so each row works on copies.
        int index = c.index, slot = c.slot;
        const std::string entry = ApplyExtText(c.choice, c.text, index, slot);
        EXPECT_EQ(index, c.expectIndex) << c.what;
        EXPECT_EQ(slot, c.expectSlot) << c.what;
        EXPECT_EQ(entry, c.expectEntry) << c.what;
    }
}

}  // namespace
