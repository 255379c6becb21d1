// Which texts a start uses, by the settings file's language key (absent, empty
// or naming a file), by English.txt lying beside the program or not, and by the
// user's display language. language-rule.sh runs this program under a Chinese
// and an English display language, each with code page 936 and with 1252, and
// says which through VEXI_UI_CHINESE and VEXI_EXPECTED_CODEPAGE.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "resources/resource.h"
#include "settings/SettingsFile.h"
#include "base/LocalText.h"
#include "base/ProgramDirectory.h"

namespace {

// A text that every language file of the table has.
constexpr int kProbeText = IDS_COLUMN_FILENAME;
constexpr char kEnglishText[] = "File Name";  // dist/English.txt's
constexpr char kNamedFileText[] = "Named file";

enum class Texts { Templates, English, NamedFile };

struct Case {
    const char* what;
    const char* settingsFile;  // nullptr: no settings file
    bool englishBeside;
    Texts whereChinese;     // the user's display language is Chinese
    Texts whereNotChinese;  // it is any other
};

const Case kCases[] = {
    {"no key, English.txt beside", "[VEXIVIDEO]\r\nVEXIVIDEOVER=1.0\r\n", true, Texts::Templates, Texts::English},
    {"no key, no English.txt", "[VEXIVIDEO]\r\nVEXIVIDEOVER=1.0\r\n", false, Texts::Templates, Texts::Templates},
    {"no key in a file of several sections",
     "[VIDEO]\r\niVideoBitrate=384\r\n[VEXIVIDEO]\r\nVEXIVIDEOVER=1.0\r\n[OTHER]\r\nVEXILANGUAGE=VexiRuleTest\r\n", true,
     Texts::Templates, Texts::English},
    {"empty key", "[VEXIVIDEO]\r\nVEXIVIDEOVER=1.0\r\nVEXILANGUAGE=\r\n", true, Texts::Templates, Texts::Templates},
    {"empty key, no English.txt", "[VEXIVIDEO]\r\nVEXIVIDEOVER=1.0\r\nVEXILANGUAGE=\r\n", false, Texts::Templates,
     Texts::Templates},
    {"key in other letter case, empty", "[VEXIVIDEO]\r\nVEXIVIDEOVER=1.0\r\nvexilanguage=\r\n", true,
     Texts::Templates, Texts::Templates},
    {"key names a file", "[VEXIVIDEO]\r\nVEXIVIDEOVER=1.0\r\nVEXILANGUAGE=VexiRuleTest\r\n", true, Texts::NamedFile,
     Texts::NamedFile},
    {"key names a file, no English.txt", "[VEXIVIDEO]\r\nVEXIVIDEOVER=1.0\r\nVEXILANGUAGE=VexiRuleTest\r\n", false,
     Texts::NamedFile, Texts::NamedFile},
    {"key names English", "[VEXIVIDEO]\r\nVEXIVIDEOVER=1.0\r\nVEXILANGUAGE=English\r\n", true, Texts::English,
     Texts::English},
    {"key names English, which is missing", "[VEXIVIDEO]\r\nVEXIVIDEOVER=1.0\r\nVEXILANGUAGE=English\r\n", false,
     Texts::Templates, Texts::Templates},
    {"key names a missing file", "[VEXIVIDEO]\r\nVEXIVIDEOVER=1.0\r\nVEXILANGUAGE=Klingon\r\n", true,
     Texts::Templates, Texts::Templates},
    // A file that is not used names nothing, as before: only a used file without the key follows the user.
    {"no key, file of another version", "[VEXIVIDEO]\r\nVEXIVIDEOVER=1.1\r\n", true, Texts::Templates,
     Texts::Templates},
    {"no settings file", nullptr, true, Texts::Templates, Texts::Templates},
};

void WriteFile(const std::string& path, const std::string& content) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << content;
}

std::string StringTableText(int id) {
    char text[256] = "";
    ::LoadStringA(::GetModuleHandleA(nullptr), static_cast<UINT>(id), text, sizeof text);
    return text;
}

class LanguageRule : public ::testing::Test {
protected:
    void SetUp() override {
        const char* chinese = std::getenv("VEXI_UI_CHINESE");
        const char* codePage = std::getenv("VEXI_EXPECTED_CODEPAGE");
        if (chinese == nullptr || codePage == nullptr) GTEST_SKIP() << "run by language-rule.sh";
        uiChinese_ = std::string(chinese) == "1";
        // The table is only worth its name when Wine gave the display language and code page asked for.
        ASSERT_EQ(PRIMARYLANGID(::GetUserDefaultUILanguage()) == LANG_CHINESE, uiChinese_);
        ASSERT_EQ(::GetACP(), static_cast<UINT>(std::atoi(codePage)));
        WriteFile(namedFile_, "#define IDS_COLUMN_FILENAME 104 //" + std::string(kNamedFileText) + "\r\n");
    }
    void TearDown() override {
        for (const std::string* path : {&settingsFile_, &englishFile_, &namedFile_}) ::DeleteFileA(path->c_str());
    }

    // The main window's order: the settings file, then the language file when one is in use.
    static std::string ProbeTextAfterStart() {
        SetLanguageName("");
        LoadSettingsFile();
        if (IsLanguageInUse()) LoadLanguageFile();
        return LoadLocalText(kProbeText);
    }

    bool uiChinese_ = false;
    const std::string settingsFile_ = GetProgramDirectory() + "VexiVideoSetting.ini";
    const std::string englishFile_ = GetProgramDirectory() + "English.txt";
    const std::string namedFile_ = GetProgramDirectory() + "VexiRuleTest.txt";
};

TEST_F(LanguageRule, KeyEnglishFileAndDisplayLanguage) {
    const std::string templates = StringTableText(kProbeText);
    ASSERT_FALSE(templates.empty());
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        ::DeleteFileA(settingsFile_.c_str());
        ::DeleteFileA(englishFile_.c_str());
        if (c.settingsFile != nullptr) WriteFile(settingsFile_, c.settingsFile);
        if (c.englishBeside) {
            ASSERT_TRUE(::CopyFileA(VEXI_DIST_DIR "\\English.txt", englishFile_.c_str(), FALSE));
        }

        const Texts expected = uiChinese_ ? c.whereChinese : c.whereNotChinese;
        const std::string text = ProbeTextAfterStart();
        switch (expected) {
            case Texts::Templates: EXPECT_EQ(text, templates); break;
            case Texts::English: EXPECT_EQ(text, kEnglishText); break;
            case Texts::NamedFile: EXPECT_EQ(text, kNamedFileText); break;
        }
        EXPECT_EQ(IsLanguageInUse(), expected != Texts::Templates);
    }
}

}  // namespace
