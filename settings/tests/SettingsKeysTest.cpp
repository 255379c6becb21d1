#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

#include "settings/ExtParamKeys.h"
#include "settings/SettingsKeys.h"

namespace {

// Marks every field a table names; a field named twice or never shows up.
// Returns the number of integer fields marked.
template <std::size_t N>
int MarkFields(const SettingKey (&keys)[N], tagVexiUserSetting& user, tagVexiMainSetting& main) {
    int mark = 1;
    for (const SettingKey& key : keys) {
        if (int* field = key.IntField(user)) {
            EXPECT_EQ(*field, 0) << key.key << " names a field twice";
            *field = mark++;
        } else {
            TextField* text = key.Text(user, main);
            EXPECT_NE(text, nullptr) << key.key;
            if (text == nullptr) continue;
            EXPECT_STREQ(*text, "") << key.key << " names a field twice";
            std::strcpy(*text, key.key);
        }
    }
    return mark - 1;
}

TEST(SettingsKeys, TheSettingsFileNamesEveryFieldOnce) {
    tagVexiUserSetting user{};
    tagVexiMainSetting main{};
    // The user record holds 36 integers: 36 keys, none naming a field twice, name them all.
    EXPECT_EQ(MarkFields(kSettingsFileKeys, user, main), 36);
    // Each key is the name of the field it fills.
    EXPECT_STREQ(user.sSubFontFile, "sSubFontFile");
    EXPECT_STREQ(user.sNormAdditional, "sNormAdditional");
    EXPECT_STREQ(user.sNormWatchFolder, "sNormWatchFolder");
    EXPECT_STREQ(main.sMainOutPath, "sMainOutPath");
    EXPECT_STREQ(main.sMainSaveFlag, "sMainSaveFlag");
    EXPECT_STREQ(kSettingsFileKeys[0].key, "iVideoBitrate");
    EXPECT_STREQ(kSettingsFileKeys[kSettingsFileKeyCount - 8].key, "iOtherEnableVexiPlayer");
    // The newer keys come last, in the section of the general settings.
    const char* const newer[] = {"iNormFilesAtOnce", "iNormWhenDone",  "iNormDoneSound",    "sNormWatchFolder",
                                 "iNormWatchSubfolders", "iNormKeepDates", "iNormRecycleSource"};
    for (std::size_t i = 0; i < 7; ++i) {
        const SettingKey& key = kSettingsFileKeys[kSettingsFileKeyCount - 7 + i];
        EXPECT_STREQ(key.key, newer[i]);
        EXPECT_STREQ(key.section, "NORMAL");
    }
}

TEST(SettingsKeys, TheSharedSectionHoldsTenDistinctFields) {
    tagVexiUserSetting user{};
    tagVexiMainSetting main{};
    EXPECT_EQ(MarkFields(kSharedProfileKeys, user, main), 6);
    const std::set<int> marked = {user.iVideoBitrate, user.iVideoFrame, user.iVideoFilter, user.iAudioBitrate,
                                  user.iAudioSample, user.iOtherEnableVexiPlayer};
    EXPECT_EQ(marked.size(), 6u);
    EXPECT_EQ(marked.count(0), 0u);
    EXPECT_EQ(user.iVideoWidth, 0);  // not shared
    EXPECT_STREQ(main.sMainOutPath, "sMainOutPath");
}

TEST(SettingsKeys, VersionTextIsOnePointZero) { EXPECT_EQ(SettingsVersionText(), "1.0"); }

TEST(SettingsKeys, ExtendedKeysExtendTheirOwnLists) {
    std::set<int> lists;
    for (const ExtParamKey& key : kExtParamKeys) {
        lists.insert(key.listId);
        // The extra slot's starting value is a valid entry of the list.
        EXPECT_GE(key.choice.initialSlot, 0) << key.key;
        EXPECT_LT(key.choice.initialSlot, key.choice.builtInCount) << key.key;
        tagVexiExtParam ext;
        ext.*key.text = key.key;
        EXPECT_EQ(ext.*key.text, key.key);
    }
    EXPECT_EQ(lists.size(), kExtParamKeyCount);
    // Read in file order, except that the VBR key comes before volume and channel mode.
    EXPECT_STREQ(kExtParamKeys[6].key, "sAudioVBR");
    EXPECT_STREQ(kExtParamKeys[7].key, "sAudioVolume");
}

}  // namespace
