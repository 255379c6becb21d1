// The program's own lead-byte rule agrees with the system's for every byte of
// the double-byte code pages.
#include <gtest/gtest.h>
#include <windows.h>

#include "base/AnsiText.h"

TEST(AnsiTextUnderWine, LeadByteRuleAgreesWithTheSystem) {
    for (UINT codePage : {932u, 936u, 949u, 950u, 1252u, 874u, 1250u}) {
        CPINFO info{};
        ASSERT_TRUE(::GetCPInfo(codePage, &info)) << codePage;
        for (int b = 0; b < 256; ++b) {
            EXPECT_EQ(IsLeadByte(codePage, static_cast<unsigned char>(b)),
                      ::IsDBCSLeadByteEx(codePage, static_cast<BYTE>(b)) != FALSE)
                << "code page " << codePage << " byte " << b;
        }
    }
}
