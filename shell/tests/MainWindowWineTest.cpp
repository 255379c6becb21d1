// The main window under Wine: its controls as the user first sees them, the
// language file, the About box from its button and from the system menu, and
// the closing steps from the Close button and the close box.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>
#include <objbase.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "base/LanguageFile.h"
#include "base/LocalText.h"
#include "base/ProgramDirectory.h"
#include "dialogkit/testing/ControlDump.h"
#include "dialogkit/testing/ThreadWindows.h"
#include "dialogkit/testing/WindowScript.h"
#include "resources/resource.h"
#include "settings/VexiSettings.h"
#include "shell/VexiVideoDlg.h"
#include "shell/tests/KeptListReset.h"

namespace {

constexpr char kAboutCaption[] = "About Vexi Video Engine";

// A file beside the test program for the length of one test.
class FileBesideProgram {
public:
    FileBesideProgram(const std::string& name, const std::string& content)
        : path_(GetProgramDirectory() + name) {
        std::ofstream(path_, std::ios::binary) << content;
    }
    ~FileBesideProgram() { std::remove(path_.c_str()); }

private:
    std::string path_;
};

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

// The shipped language file, from the source tree.
std::string EnglishLanguageFile() { return ReadFile(VEXI_DIST_DIR "/English.txt"); }

std::string SystemMenuText(HWND window, UINT command) {
    char text[256] = "";
    ::GetMenuStringA(::GetSystemMenu(window, FALSE), command, text, sizeof text, MF_BYCOMMAND);
    return text;
}

std::vector<std::string> ColumnTitles(HWND list) {
    std::vector<std::string> titles;
    HWND header = reinterpret_cast<HWND>(::SendMessageA(list, LVM_GETHEADER, 0, 0));
    const int count = header != nullptr ? static_cast<int>(::SendMessageA(header, HDM_GETITEMCOUNT, 0, 0)) : 0;
    for (int i = 0; i < count; ++i) {
        char title[128] = "";
        LVCOLUMNA column{};
        column.mask = LVCF_TEXT;
        column.pszText = title;
        column.cchTextMax = sizeof title;
        ::SendMessageA(list, LVM_GETCOLUMNA, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&column));
        titles.push_back(title);
    }
    return titles;
}

class MainWindow : public ::testing::Test {
protected:
    void SetUp() override {
        const char* expected = std::getenv("VEXI_EXPECTED_CODEPAGE");
        if (expected != nullptr) {
            ASSERT_EQ(::GetACP(), static_cast<UINT>(std::atoi(expected)));
        }
        // Player mode, whatever an earlier test left in the shared profile.
        ::WriteProfileStringA("ZANTOVEXIPLAYER", "iOtherEnableVexiPlayer", "1");
        SetLanguageName("");
        ForgetKeptFiles();
    }
    void TearDown() override { SetLanguageName(""); }

    // Runs the main window with `steps`, then closes it with the Close button.
    INT_PTR Run(CVexiVideoDlg& window, std::vector<WindowScript::Step> steps) {
        steps.push_back([&window]() -> bool {
            ::SendMessageA(window.GetSafeHwnd(), WM_COMMAND, MAKEWPARAM(IDC_CLOSE, BN_CLICKED), 0);
            return true;
        });
        return RunScripted(window, std::move(steps));
    }
};

TEST_F(MainWindow, OpensWithEveryControlInTemplateOrderTextPlaceAndState) {
    CVexiVideoDlg window;
    Run(window, {[&window]() -> bool {
        HWND dialog = window.GetSafeHwnd();
        EXPECT_FALSE(IsLanguageInUse());
        EXPECT_TRUE(IsPlayerMode());

        const LONG style = ::GetWindowLongA(dialog, GWL_STYLE);
        EXPECT_TRUE(style & WS_MINIMIZEBOX);
        EXPECT_FALSE(style & WS_MAXIMIZEBOX);
        EXPECT_FALSE(style & WS_THICKFRAME);
        EXPECT_TRUE(::GetWindowLongA(dialog, GWL_EXSTYLE) & WS_EX_APPWINDOW);

        // Template order, which is the tab order; states as the window opens in player mode.
        ExpectControlsAsIn(dialog, "shell/tests/MainWindowControls.txt", Labels::Shown);
        // The boxes' texts, which the dump leaves out: the two information boxes
        // open empty, the output folder and mark come from the settings.
        EXPECT_EQ(WindowText(::GetDlgItem(dialog, IDC_FILEINFO)), "");
        EXPECT_EQ(WindowText(::GetDlgItem(dialog, IDC_ENCODEINFO)), "");
        EXPECT_EQ(WindowText(::GetDlgItem(dialog, IDC_OUTPATH)), g_tagVexiMainSetting.sMainOutPath);
        EXPECT_EQ(WindowText(::GetDlgItem(dialog, IDC_SAVEFLAG)), g_tagVexiMainSetting.sMainSaveFlag);
        // The focus starts on the list: on Close (the first control), Enter would press it.
        EXPECT_EQ(::GetFocus(), ::GetDlgItem(dialog, IDC_FILELIST));
        EXPECT_EQ(SystemMenuText(dialog, IDM_ABOUTBOX), "About VexiVideo(&A)...");
        const HICON icon = ::LoadIconA(::GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDR_MAINFRAME));
        EXPECT_EQ(reinterpret_cast<HICON>(::SendMessageA(dialog, WM_GETICON, ICON_BIG, 0)), icon);
        EXPECT_EQ(reinterpret_cast<HICON>(::SendMessageA(dialog, WM_GETICON, ICON_SMALL, 0)), icon);
        EXPECT_EQ(reinterpret_cast<HICON>(::SendMessageA(dialog, WM_QUERYDRAGICON, 0, 0)), icon);
        return true;
    }});
}

TEST_F(MainWindow, EnglishFileRelabelsEveryControlWithATextAndTheCaption) {
    const std::string content = EnglishLanguageFile();
    ASSERT_FALSE(content.empty());
    FileBesideProgram file("VexiTestEnglish.txt", content);
    LanguageTextMap english;
    ReadLanguageTexts(content, english);

    SetLanguageName("VexiTestEnglish");
    CVexiVideoDlg window;
    Run(window, {[&]() -> bool {
        HWND dialog = window.GetSafeHwnd();
        EXPECT_TRUE(IsLanguageInUse());
        EXPECT_EQ(WindowText(dialog), english.at("102"));
        // Every label: the texts of the buttons, group boxes and static texts.
        for (HWND control = ::GetWindow(dialog, GW_CHILD); control; control = ::GetWindow(control, GW_HWNDNEXT)) {
            const std::string className = ClassName(control);
            if (className != "Button" && className != "Static") continue;
            const int id = ::GetDlgCtrlID(control);
            SCOPED_TRACE(id);
            const auto text = english.find(std::to_string(id));
            if (text == english.end()) {
                ADD_FAILURE() << "no English text";
                continue;
            }
            EXPECT_EQ(WindowText(control), text->second);
        }
        // Filled after the relabelling, from the settings.
        EXPECT_EQ(WindowText(::GetDlgItem(dialog, IDC_OUTPATH)), g_tagVexiMainSetting.sMainOutPath);
        // Added before the language file is read.
        EXPECT_EQ(SystemMenuText(dialog, IDM_ABOUTBOX), "About VexiVideo(&A)...");
        for (int id = IDS_COLUMN_FILENAME; id <= IDS_COLUMN_PLAYTIME; ++id) {
            EXPECT_EQ(LoadLocalText(id), english.at(std::to_string(id)));
        }
        // The columns follow the language once the file list inserts them.
        const std::vector<std::string> titles = ColumnTitles(window.m_fileList.ListWindow());
        EXPECT_EQ(titles.size(), 7u);
        for (std::size_t i = 0; i < titles.size() && i < 6; ++i) {
            EXPECT_EQ(titles[i], LoadLocalText(IDS_COLUMN_FILENAME + static_cast<int>(i)));
        }
        if (titles.size() == 7) {
            EXPECT_EQ(titles[6], english.at(std::to_string(IDS_COLUMN_RESULT)));
        }
        return true;
    }});
}

TEST_F(MainWindow, LanguageFileEdgeCases) {
    FileBesideProgram file("VexiTestOdd.txt",
                           "#define IDD_VEXIVIDEO_DIALOG 102 //Odd caption\r\n"
                           "#define IDS_ABOUTBOX 101 //Never shown\r\n"
                           "#define IDC_START 1018 //Go\r\n"
                           "#define IDC_START 1018 //Go on\r\n"          // the later line wins
                           "#define IDC_STOP 01019 //Leading zero\r\n"   // never matches 1019
                           "#define IDC_CLEAR 0x3EB //Hex\r\n"           // never matches 1003
                           "#define IDC_ADD 1001 // apart\r\n"           // does not count
                           "#define IDC_FILEINFO_LABEL 1012 //Two\\nlines\r\n"
                           "#define IDC_OUTPATH 1007 //C:\\Overwritten\r\n"
                           "#define IDC_FILEINFO 1014 //Shown in the edit box\r\n"
                           "#define HEADER 0 //Header\r\n"
                           "#define IDS_COLUMN_WIDTH 105 //W\\nidth\r\n");
    SetLanguageName("VexiTestOdd");
    CVexiVideoDlg window;
    Run(window, {[&window]() -> bool {
        HWND dialog = window.GetSafeHwnd();
        EXPECT_EQ(WindowText(dialog), "Odd caption");
        EXPECT_EQ(SystemMenuText(dialog, IDM_ABOUTBOX), "About VexiVideo(&A)...");
        EXPECT_EQ(WindowText(::GetDlgItem(dialog, IDC_START)), "Go on");
        EXPECT_EQ(WideText(::GetDlgItem(dialog, IDC_STOP)), L"停止");
        EXPECT_EQ(WideText(::GetDlgItem(dialog, IDC_CLEAR)), L"清空");
        EXPECT_EQ(WideText(::GetDlgItem(dialog, IDC_ADD)), L"增加");
        EXPECT_EQ(WindowText(::GetDlgItem(dialog, IDC_FILEINFO_LABEL)), "Two\r\nlines");
        EXPECT_EQ(WindowText(::GetDlgItem(dialog, IDC_FILEINFO)), "Shown in the edit box");
        EXPECT_EQ(WindowText(::GetDlgItem(dialog, IDC_OUTPATH)), g_tagVexiMainSetting.sMainOutPath);
        HWND header = reinterpret_cast<HWND>(::SendMessageA(window.m_fileList.ListWindow(), LVM_GETHEADER, 0, 0));
        if (header != nullptr) {
            EXPECT_EQ(WindowText(header), "");
        }
        // Texts by number keep the backslash and the n.
        EXPECT_EQ(LoadLocalText(IDS_COLUMN_WIDTH), "W\\nidth");
        EXPECT_EQ(LoadLocalText(IDS_ABOUTBOX), "Never shown");
        EXPECT_EQ(LoadLocalText(IDS_COLUMN_HEIGHT), "\xb8\xdf\xb6\xc8") << "string table (code page 936)";
        return true;
    }});
}

TEST_F(MainWindow, MissingLanguageFileLeavesTheTemplateTexts) {
    SetLanguageName("VexiNoSuchLanguage");
    CVexiVideoDlg window;
    Run(window, {[&window]() -> bool {
        HWND dialog = window.GetSafeHwnd();
        EXPECT_FALSE(IsLanguageInUse());
        EXPECT_EQ(WideText(::GetDlgItem(dialog, IDC_START)), L"开始");
        EXPECT_EQ(LoadLocalText(IDS_FILTER_VIDEO), "\xca\xd3\xc6\xb5\xce\xc4\xbc\xfe");  // 视频文件
        return true;
    }});
}

TEST_F(MainWindow, LanguageNameInTheAnsiCodePageNamesItsFile) {
    const std::string name = "\xd3\xa2\xce\xc4";  // "英文" in code page 936
    const std::string path = GetProgramDirectory() + name + ".txt";
    const char content[] = "#define IDS_COLUMN_FILENAME 104 //Name\r\n";
    HANDLE file = ::CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    DWORD written = 0;
    ::WriteFile(file, content, sizeof content - 1, &written, nullptr);
    ::CloseHandle(file);

    SetLanguageName(name);
    LoadLanguageFile();
    EXPECT_TRUE(IsLanguageInUse());
    EXPECT_EQ(LoadLocalText(IDS_COLUMN_FILENAME), "Name");
    ::DeleteFileA(path.c_str());
}

TEST_F(MainWindow, AboutBoxOpensFromItsButtonAndFromTheSystemMenu) {
    CVexiVideoDlg window;
    int aboutBoxesSeen = 0;
    auto aboutIsOpen = [&aboutBoxesSeen] {
        HWND about = FindThreadDialog(kAboutCaption);
        if (about == nullptr) return false;
        ++aboutBoxesSeen;
        EXPECT_NE(::GetDlgItem(about, IDC_WEBSITE_LINK), nullptr);
        PressKey(about, VK_RETURN);  // the OK button
        return true;
    };
    auto aboutIsClosed = [] { return FindThreadDialog(kAboutCaption) == nullptr; };
    Run(window, {
                    [&window]() -> bool {
                        ::PostMessageA(window.GetSafeHwnd(), WM_COMMAND, MAKEWPARAM(IDC_ABOUT, BN_CLICKED), 0);
                        return true;
                    },
                    aboutIsOpen,
                    aboutIsClosed,
                    [&window]() -> bool {
                        ::PostMessageA(window.GetSafeHwnd(), WM_SYSCOMMAND, IDM_ABOUTBOX, 0);
                        return true;
                    },
                    aboutIsOpen,
                    aboutIsClosed,
                });
    EXPECT_EQ(aboutBoxesSeen, 2);
}

// The output folder browser starts at the folder in the output folder box, or at the program
// directory when the box is empty; OK puts the folder, without a final
// backslash, into the box; Cancel leaves the box alone.
struct BrowseCase {
    const char* name;
    const char* startText;  // nullptr: the program folder
    WPARAM key;
    const char* expected;   // nullptr: the program folder
};

// The text of the selected item of the first tree view in `dialog`.
std::string SelectedTreeItemText(HWND dialog) {
    HWND tree = ::FindWindowExA(dialog, nullptr, WC_TREEVIEWA, nullptr);
    if (tree == nullptr) return "";
    char text[MAX_PATH] = "";
    TVITEMA item{};
    item.mask = TVIF_TEXT;
    item.hItem = reinterpret_cast<HTREEITEM>(::SendMessageA(tree, TVM_GETNEXTITEM, TVGN_CARET, 0));
    item.pszText = text;
    item.cchTextMax = sizeof text;
    if (item.hItem == nullptr || !::SendMessageA(tree, TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&item))) return "";
    return text;
}

std::string LastName(const std::string& folder) { return folder.substr(folder.rfind('\\') + 1); }

class MainWindowBrowse : public MainWindow, public ::testing::WithParamInterface<BrowseCase> {};

TEST_P(MainWindowBrowse, ChoosesTheOutputFolder) {
    const BrowseCase& c = GetParam();
    ::CoInitialize(nullptr);
    const std::string expected = c.expected != nullptr ? c.expected : GetProgramFolder();
    CVexiVideoDlg window;
    HWND browser = nullptr;
    int ticks = 0;
    bool neverSelected = false;
    Run(window, {[&]() -> bool {
                     ::SetWindowTextA(::GetDlgItem(window.GetSafeHwnd(), IDC_OUTPATH), c.startText);
                     ::PostMessageA(window.GetSafeHwnd(), WM_COMMAND, MAKEWPARAM(IDC_BROWSE, BN_CLICKED), 0);
                     return true;
                 },
                 [&]() -> bool {
                     browser = FindOtherThreadDialog(window.GetSafeHwnd());
                     return browser != nullptr;
                 },
                 [&]() -> bool {
                     // The browser fills its tree while it opens: choose once it shows the start folder.
                     if (c.key == VK_RETURN && SelectedTreeItemText(browser) != LastName(expected)) {
                         if (++ticks < 500) return false;
                         neverSelected = true;
                         PressKey(browser, VK_ESCAPE);
                         return true;
                     }
                     PressKey(browser, c.key);
                     return true;
                 },
                 [&]() -> bool { return !::IsWindow(browser); },
                 [&]() -> bool {
                     if (!neverSelected) {
                         EXPECT_EQ(WindowText(::GetDlgItem(window.GetSafeHwnd(), IDC_OUTPATH)), expected);
                     }
                     return true;
                 }});
    ::CoUninitialize();
    if (neverSelected && c.expected == nullptr) {
        // Measured: Wine's browser now and then fails to select folders of its Z: drive
        // ("read access denied for device Z:"), where the test program lies.
        GTEST_SKIP() << "Wine's folder browser did not select " << expected;
    }
    EXPECT_FALSE(neverSelected) << "the start folder was never selected";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MainWindowBrowse,
    ::testing::Values(BrowseCase{"EmptyBoxStartsAtTheProgramFolder", "", VK_RETURN, nullptr},
                      BrowseCase{"StartsAtTheBoxFolder", "C:\\windows\\system32", VK_RETURN, "C:\\windows\\system32"},
                      BrowseCase{"CancelKeepsTheText", "C:\\no such folder", VK_ESCAPE, "C:\\no such folder"}),
    [](const ::testing::TestParamInfo<BrowseCase>& info) { return info.param.name; });

// The closing steps: the list is kept for the next start and emptied, the
// shared profile written, the window ended.
struct CloseCase {
    const char* name;
    std::function<void(HWND)> close;
};

class MainWindowClosing : public MainWindow, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(MainWindowClosing, RunsTheClosingSteps) {
    CVexiVideoDlg window;
    EXPECT_EQ(RunScripted(window, {[&window]() -> bool {
                  // After the start-up read, so only the closing steps can overwrite it.
                  ::WriteProfileStringA("ZANTOVEXIPLAYER", "sMainOutPath", "C:\\left-by-test");
                  window.m_fileList.AddOneFile("C:\\video.avi");
                  GetParam().close(window.GetSafeHwnd());
                  return true;
              }}),
              IDCANCEL);
    EXPECT_TRUE(window.m_fileList.Entries().empty());
    std::vector<KeptListRow> kept;
    std::string bytes;
    ASSERT_TRUE(ReadWholeFile(KeptListPathFor(GetProgramFolder(), 0), bytes, kKeptListLargestFile));
    ASSERT_TRUE(ParseKeptList(bytes, kept));
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0].path, "C:\\video.avi");
    char saved[260] = "";
    ::GetProfileStringA("ZANTOVEXIPLAYER", "sMainOutPath", "", saved, sizeof saved);
    EXPECT_EQ(std::string(saved), g_tagVexiMainSetting.sMainOutPath);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, MainWindowClosing,
    ::testing::Values(
        CloseCase{"CloseButton",
                  [](HWND dialog) { ::SendMessageA(::GetDlgItem(dialog, IDC_CLOSE), BM_CLICK, 0, 0); }},
        CloseCase{"CloseBox", [](HWND dialog) { ::PostMessageA(dialog, WM_SYSCOMMAND, SC_CLOSE, 0); }}),
    [](const ::testing::TestParamInfo<CloseCase>& info) { return info.param.name; });

// No default button: Enter typed in a box or on the list never closes the program.
TEST_F(MainWindow, EnterKeepsTheWindowOpen) {
    CVexiVideoDlg window;
    Run(window, {[&window]() -> bool {
                     HWND dialog = window.GetSafeHwnd();
                     EXPECT_EQ(::GetWindowLongA(::GetDlgItem(dialog, IDC_CLOSE), GWL_STYLE) & BS_DEFPUSHBUTTON, 0);
                     for (int id : {IDC_OUTPATH, IDC_SAVEFLAG, IDC_FILELIST}) {
                         ::SetFocus(::GetDlgItem(dialog, id));
                         PressKey(dialog, VK_RETURN);
                         EXPECT_TRUE(::IsWindowVisible(dialog)) << id;
                     }
                     return true;
                 },
                 [&window]() -> bool {
                     EXPECT_TRUE(::IsWindowVisible(window.GetSafeHwnd()));
                     return true;
                 }});
}

// Ctrl+A selects every row; Delete removes the selected rows as the Delete button does.
TEST_F(MainWindow, CtrlASelectsEveryRowAndDeleteRemovesThem) {
    CVexiVideoDlg window;
    Run(window, {[&window]() -> bool {
        HWND dialog = window.GetSafeHwnd();
        for (const char* path : {"C:\\one.avi", "C:\\two.avi", "C:\\three.avi"}) window.m_fileList.AddOneFile(path);
        HWND list = ::GetDlgItem(dialog, IDC_FILELIST);
        ::SetFocus(list);
        BYTE keys[256] = {};
        ::GetKeyboardState(keys);
        keys[VK_CONTROL] = 0x80;
        ::SetKeyboardState(keys);
        PressKey(dialog, 'A');
        keys[VK_CONTROL] = 0;
        ::SetKeyboardState(keys);
        EXPECT_EQ(::SendMessageA(list, LVM_GETSELECTEDCOUNT, 0, 0), 3);
        PressKey(dialog, 'A');  // without Ctrl, nothing more is selected or removed
        EXPECT_EQ(window.m_fileList.Entries().size(), 3u);

        LVITEMA none{};
        none.stateMask = LVIS_SELECTED;
        ::SendMessageA(list, LVM_SETITEMSTATE, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&none));
        LVITEMA second{};
        second.stateMask = LVIS_SELECTED;
        second.state = LVIS_SELECTED;
        ::SendMessageA(list, LVM_SETITEMSTATE, 1, reinterpret_cast<LPARAM>(&second));
        PressKey(dialog, VK_DELETE);
        EXPECT_EQ(window.m_fileList.Entries().size(), 2u);
        EXPECT_EQ(window.m_fileList.Entries()[1].sListFilePath, "C:\\three.avi");
        return true;
    }});
}

// Each row's tooltip is its file's whole path (two rows may show the same name).
TEST_F(MainWindow, ARowsTooltipIsItsWholePath) {
    CVexiVideoDlg window;
    Run(window, {[&window]() -> bool {
        window.m_fileList.AddOneFile("C:\\first folder\\same.avi");
        window.m_fileList.AddOneFile("C:\\second folder\\same.avi");
        HWND dialog = window.GetSafeHwnd();
        wchar_t text[260] = L"same.avi";
        NMLVGETINFOTIPW tip{};
        tip.hdr.hwndFrom = ::GetDlgItem(dialog, IDC_FILELIST);
        tip.hdr.idFrom = IDC_FILELIST;
        tip.hdr.code = LVN_GETINFOTIPW;
        tip.pszText = text;
        tip.cchTextMax = 260;
        tip.iItem = 1;
        ::SendMessageA(dialog, WM_NOTIFY, IDC_FILELIST, reinterpret_cast<LPARAM>(&tip));
        EXPECT_EQ(std::wstring(text), L"C:\\second folder\\same.avi");
        return true;
    }});
}

TEST_F(MainWindow, EscapeKeepsTheWindowOpen) {
    CVexiVideoDlg window;
    Run(window, {[&window]() -> bool {
                     PressKey(window.GetSafeHwnd(), VK_ESCAPE);
                     return true;
                 },
                 [&window]() -> bool {
                     EXPECT_TRUE(::IsWindowVisible(window.GetSafeHwnd()));
                     return true;
                 }});
}

}  // namespace
