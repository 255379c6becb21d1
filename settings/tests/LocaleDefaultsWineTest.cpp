// The locale rule against the real system code page under Wine: the test
// command runs this program under zh_CN.UTF-8 (code page 936) and under C (1252).
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdlib>

#include "settings/VexiSettings.h"

TEST(LocaleDefaults, FollowTheSystemCodePage) {
    const char* expected = std::getenv("VEXI_EXPECTED_CODEPAGE");
    ASSERT_NE(expected, nullptr) << "run through scripts/wine-test.sh";
    const UINT codePage = static_cast<UINT>(std::atoi(expected));
    EXPECT_EQ(::GetACP(), codePage);

    ResetSettingsToBuiltIn();
    InitLocaleDefaults();
    if (codePage == 936) {
        EXPECT_EQ(g_tagVexiUserSettingDefault.iSubCodePage, 3);
        EXPECT_STREQ(g_tagVexiUserSettingDefault.sSubFontFile, "C:\\WINDOWS\\Fonts\\SIMSUN.TTC");
    } else {
        EXPECT_EQ(g_tagVexiUserSettingDefault.iSubCodePage, 8);
        EXPECT_STREQ(g_tagVexiUserSettingDefault.sSubFontFile, "C:\\WINDOWS\\Fonts\\gulim.ttc");
    }
}
