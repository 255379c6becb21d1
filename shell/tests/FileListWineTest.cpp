// The file list in the real main window under Wine: columns, real clips probed
// through MediaInfo.dll (the winelib bridge to the host's library), subtitles,
// duplicates, the 1000-entry limit, Delete and Clear, the Add dialog with large
// choices, files and folders dropped from the shell, names the code page cannot
// hold (listed through their short names, shown as they are), folders added,
// files handed over by another copy of the program, and the list kept between
// windows.
#include <windows.h>
#include <commctrl.h>
#include <shlobj.h>

#include <gtest/gtest.h>

#include <objbase.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "base/AnsiPath.h"
#include "base/AnsiText.h"
#include "base/CodePageNames.h"
#include "base/FileChecks.h"
#include "base/Handles.h"
#include "base/KeptText.h"
#include "base/LocalText.h"
#include "dialogkit/testing/ThreadWindows.h"
#include "dialogkit/testing/WindowScript.h"
#include "engine/EncoderCommand.h"
#include "media/KeptListRows.h"
#include "media/ListedFile.h"
#include "media/MediaInfoLibrary.h"
#include "resources/resource.h"
#include "settings/VexiSettings.h"
#include "shell/UserMessages.h"
#include "shell/VexiVideoDlg.h"
#include "shell/tests/KeptListReset.h"

namespace {

// A step of a script run in the main window's loop; it gets the window.
using MainWindowStep = std::function<bool(CVexiVideoDlg&)>;

// Runs the main window with `steps`, then ends it directly: its closing steps
// would write the test prefix's shared profile.
class FileList : public ::testing::Test {
protected:
    void SetUp() override {
        ::CoInitialize(nullptr);
        SetAnsiCodePage(::GetACP());
        ForgetKeptFiles();
    }
    void TearDown() override { ::CoUninitialize(); }

    static void Run(const std::vector<MainWindowStep>& steps) {
        CVexiVideoDlg window;
        std::vector<WindowScript::Step> script;
        for (const MainWindowStep& step : steps) script.push_back([&window, step] { return step(window); });
        script.push_back([&window] {
            window.EndDialog(IDCANCEL);
            return true;
        });
        RunScripted(window, std::move(script));
    }
};

// ---- files and folders of the test ----

std::wstring SamplesFolder() {
    const char* folder = std::getenv("VEXI_MEDIA_SAMPLES");
    return folder != nullptr ? std::wstring(folder, folder + std::strlen(folder)) : std::wstring();
}

std::string Narrow(const std::wstring& wide) {
    std::string text(wide.size() * 2 + 1, '\0');
    text.resize(::WideCharToMultiByte(CP_ACP, 0, wide.c_str(), -1, text.data(), static_cast<int>(text.size()),
                                      nullptr, nullptr) - 1);
    return text;
}

bool TryCreateEmptyFile(const std::wstring& path) {
    return UniqueHandle(::CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr))
        .operator bool();
}

void CreateEmptyFile(const std::wstring& path) { ASSERT_TRUE(TryCreateEmptyFile(path)) << Narrow(path); }

bool Exists(const std::wstring& path) { return ::GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

void RemoveTree(const std::wstring& folder) {
    WIN32_FIND_DATAW found;
    HANDLE search = ::FindFirstFileW((folder + L"\\*").c_str(), &found);
    if (search != INVALID_HANDLE_VALUE) {
        do {
            const std::wstring name = found.cFileName;
            if (name == L"." || name == L"..") continue;
            const std::wstring path = folder + L"\\" + name;
            if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
                RemoveTree(path);
            } else {
                ::DeleteFileW(path.c_str());
            }
        } while (::FindNextFileW(search, &found));
        ::FindClose(search);
    }
    ::RemoveDirectoryW(folder.c_str());
}

// A fresh folder in the temporary folder, removed with everything in it.
class TempFolder {
public:
    TempFolder() {
        wchar_t base[MAX_PATH] = L"";
        ::GetTempPathW(MAX_PATH, base);
        path_ = std::wstring(base) + L"vexi-list-" + std::to_wstring(::GetCurrentProcessId()) + L"-" +
                std::to_wstring(++count_);
        ::CreateDirectoryW(path_.c_str(), nullptr);
    }
    ~TempFolder() { RemoveTree(path_); }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    std::wstring Path(const std::wstring& name) const { return path_ + L"\\" + name; }
    std::string AnsiPath(const std::string& name) const { return Narrow(path_) + "\\" + name; }
    std::wstring File(const std::wstring& name) const {
        CreateEmptyFile(Path(name));
        return Path(name);
    }
    // Names beyond ASCII: Wine under the C locale cannot give them to Unix files;
    // the program leaves such names out before it looks at the file anyway.
    std::wstring MaybeFile(const std::wstring& name) const {
        TryCreateEmptyFile(Path(name));
        return Path(name);
    }
    const std::wstring& Folder() const { return path_; }

private:
    static inline int count_ = 0;
    std::wstring path_;
};

// ---- reading the list view ----

int RowCount(const CVexiVideoDlg& window) {
    return static_cast<int>(::SendMessageA(window.m_fileList.ListWindow(), LVM_GETITEMCOUNT, 0, 0));
}

std::string Cell(const CVexiVideoDlg& window, int row, int column) {
    char text[512] = "";
    LVITEMA item{};
    item.iSubItem = column;
    item.pszText = text;
    item.cchTextMax = sizeof text;
    ::SendMessageA(window.m_fileList.ListWindow(), LVM_GETITEMTEXTA, row, reinterpret_cast<LPARAM>(&item));
    return text;
}

// A cell as the list view holds it, in UTF-16: a name the code page cannot hold comes back whole.
std::wstring WideCell(const CVexiVideoDlg& window, int row, int column) {
    wchar_t text[512] = L"";
    LVITEMW item{};
    item.iSubItem = column;
    item.pszText = text;
    item.cchTextMax = 512;
    ::SendMessageW(window.m_fileList.ListWindow(), LVM_GETITEMTEXTW, row, reinterpret_cast<LPARAM>(&item));
    return text;
}

std::vector<std::wstring> ShownNames(const CVexiVideoDlg& window) {
    std::vector<std::wstring> names;
    for (int row = 0; row < RowCount(window); ++row) names.push_back(WideCell(window, row, 0));
    return names;
}

std::vector<std::string> Row(const CVexiVideoDlg& window, int row) {
    std::vector<std::string> cells;
    for (int column = 0; column < 6; ++column) cells.push_back(Cell(window, row, column));
    return cells;
}

// Entry i is row i: same count, same names (the real ones).
void ExpectInStep(const CVexiVideoDlg& window) {
    ASSERT_EQ(static_cast<int>(window.m_fileList.Entries().size()), RowCount(window));
    for (int row = 0; row < RowCount(window); ++row) {
        EXPECT_EQ(WideCell(window, row, 0), RealNameOf(window.m_fileList.Entries()[row])) << row;
    }
}

std::vector<std::string> Names(const CVexiVideoDlg& window) {
    std::vector<std::string> names;
    for (const _tagVexiFileList& entry : window.m_fileList.Entries()) names.push_back(entry.sListFileName);
    return names;
}

void Select(const CVexiVideoDlg& window, int row) {
    LVITEMA item{};
    item.stateMask = LVIS_SELECTED;
    item.state = LVIS_SELECTED;
    ::SendMessageA(window.m_fileList.ListWindow(), LVM_SETITEMSTATE, row, reinterpret_cast<LPARAM>(&item));
}

void Command(const CVexiVideoDlg& window, int id) {
    ::SendMessageA(window.GetSafeHwnd(), WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0);
}

// Probing switched off: entries are added by name alone, fast.
void NamesOnly(bool on) { g_tagVexiUserSetting.iNormNoDispVideoInfo = on ? 1 : 0; }

// Fills the list up to `count` entries with names of files that do not exist.
void FillWithPlaceholders(CVexiVideoDlg& window, std::size_t count) {
    NamesOnly(true);
    // Wine's list view repaints on every change of a visible list: a thousand rows
    // take a minute that way.
    ::SendMessageA(window.m_fileList.ListWindow(), WM_SETREDRAW, FALSE, 0);
    while (window.m_fileList.Entries().size() < count) {
        window.m_fileList.AddOneFile("C:\\nowhere\\clip" + std::to_string(window.m_fileList.Entries().size()) + ".avi");
    }
    ::SendMessageA(window.m_fileList.ListWindow(), WM_SETREDRAW, TRUE, 0);
}

// ---- the Add dialog ----

constexpr int kFileNameBox = 0x47C;  // cmb13, the explorer-style dialog's file name box

// Steps that press Add, wait for the dialog, and choose `names` (quoted, blank
// separated, as typed into the file name box) in `folder`.
std::vector<MainWindowStep> ChooseFiles(const std::wstring& folder, const std::vector<std::wstring>& names) {
    std::wstring typed;
    for (const std::wstring& name : names) typed += L"\"" + name + L"\" ";
    return {
        [folder](CVexiVideoDlg& window) {
            // The dialog starts in the stored output folder.
            std::snprintf(g_tagVexiMainSetting.sMainOutPath, kTextCapacity, "%s\\", Narrow(folder).c_str());
            ::PostMessageA(window.GetSafeHwnd(), WM_COMMAND, MAKEWPARAM(IDC_ADD, BN_CLICKED), 0);
            return true;
        },
        [typed](CVexiVideoDlg& window) {
            HWND dialog = FindOtherThreadDialog(window.GetSafeHwnd());
            if (dialog == nullptr) return false;
            ::SetDlgItemTextW(dialog, kFileNameBox, typed.c_str());
            ::PostMessageA(dialog, WM_COMMAND, IDOK, 0);
            return true;
        },
        [](CVexiVideoDlg& window) { return FindOtherThreadDialog(window.GetSafeHwnd()) == nullptr; },
    };
}

std::vector<MainWindowStep> operator+(std::vector<MainWindowStep> a, std::vector<MainWindowStep> b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// ---- drops ----

// A drop as the shell makes it: DROPFILES followed by the UTF-16 paths, each
// ending in a NUL, and a final NUL.
HGLOBAL MakeDrop(const std::vector<std::wstring>& paths) {
    std::size_t characters = 1;
    for (const std::wstring& path : paths) characters += path.size() + 1;
    HGLOBAL memory = ::GlobalAlloc(GHND, sizeof(DROPFILES) + characters * sizeof(wchar_t));
    auto* drop = static_cast<DROPFILES*>(::GlobalLock(memory));
    drop->pFiles = sizeof(DROPFILES);
    drop->fWide = TRUE;
    auto* text = reinterpret_cast<wchar_t*>(drop + 1);
    for (const std::wstring& path : paths) {
        path.copy(text, path.size());
        text += path.size() + 1;
    }
    ::GlobalUnlock(memory);
    return memory;
}

void Drop(const CVexiVideoDlg& window, const std::vector<std::wstring>& paths) {
    // The window ends the drop (DragFinish frees the memory).
    ::SendMessageA(window.GetSafeHwnd(), WM_DROPFILES, reinterpret_cast<WPARAM>(MakeDrop(paths)), 0);
}

// ---- the message after an Add that could not take everything ----

// Answers the message boxes the window shows while it lives, from a timer of
// the thread (the box's own message loop runs it), and keeps their texts.
class MessageBoxAnswerer {
public:
    MessageBoxAnswerer() {
        current_ = this;
        timer_ = ::SetTimer(nullptr, 0, 50, Tick);
    }
    ~MessageBoxAnswerer() {
        ::KillTimer(nullptr, timer_);
        current_ = nullptr;
    }
    MessageBoxAnswerer(const MessageBoxAnswerer&) = delete;
    MessageBoxAnswerer& operator=(const MessageBoxAnswerer&) = delete;

    const std::vector<std::wstring>& Texts() const { return texts_; }

private:
    static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD) {
        ::EnumThreadWindows(::GetCurrentThreadId(), Answer, 0);
    }
    // A message box: an owned dialog of nothing but static texts and buttons
    // (the file dialog has more), answered once.
    static BOOL CALLBACK Answer(HWND window, LPARAM) {
        char name[16] = "";
        ::GetClassNameA(window, name, sizeof name);
        if (current_ == nullptr || !::IsWindowVisible(window) || std::strcmp(name, "#32770") != 0 ||
            ::GetWindow(window, GW_OWNER) == nullptr || current_->answered_.count(window) != 0) {
            return TRUE;
        }
        Contents contents;
        ::EnumChildWindows(window, Collect, reinterpret_cast<LPARAM>(&contents));
        if (contents.other || contents.text.empty()) return TRUE;
        current_->answered_.insert(window);
        current_->texts_.push_back(contents.text);
        ::PostMessageA(window, WM_COMMAND, IDOK, 0);
        return TRUE;
    }
    struct Contents {
        std::wstring text;
        bool other = false;  // a child that is neither a static text nor a button
    };
    static BOOL CALLBACK Collect(HWND child, LPARAM data) {
        auto* contents = reinterpret_cast<Contents*>(data);
        char name[16] = "";
        ::GetClassNameA(child, name, sizeof name);
        if (_stricmp(name, "Static") == 0) {
            wchar_t buffer[4096] = L"";
            ::GetWindowTextW(child, buffer, 4096);
            contents->text += buffer;
        } else if (_stricmp(name, "Button") != 0) {
            contents->other = true;
        }
        return TRUE;
    }

    static inline MessageBoxAnswerer* current_ = nullptr;
    UINT_PTR timer_ = 0;
    std::vector<std::wstring> texts_;
    std::set<HWND> answered_;
};

bool Mentions(const std::vector<std::wstring>& texts, const std::wstring& name) {
    for (const std::wstring& text : texts) {
        if (text.find(name) != std::wstring::npos) return true;
    }
    return false;
}

// ---- a picture of the window ----

void SaveWindowPicture(HWND window, const std::string& fileName) {
    RECT rect;
    ::GetWindowRect(window, &rect);
    const int width = rect.right - rect.left, height = rect.bottom - rect.top;
    HDC screen = ::GetDC(nullptr);
    HDC memory = ::CreateCompatibleDC(screen);
    BITMAPINFO info{};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, height, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    HBITMAP bitmap = ::CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ previous = ::SelectObject(memory, bitmap);
    ::BitBlt(memory, 0, 0, width, height, screen, rect.left, rect.top, SRCCOPY);
    ::SelectObject(memory, previous);
    const DWORD imageSize = ((width * 3 + 3) & ~3) * height;
    BITMAPFILEHEADER header{0x4D42, static_cast<DWORD>(sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER) + imageSize),
                            0, 0, sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER)};
    if (std::FILE* file = std::fopen(fileName.c_str(), "wb")) {
        std::fwrite(&header, sizeof header, 1, file);
        std::fwrite(&info.bmiHeader, sizeof info.bmiHeader, 1, file);
        std::fwrite(bits, imageSize, 1, file);
        std::fclose(file);
    }
    ::DeleteObject(bitmap);
    ::DeleteDC(memory);
    ::ReleaseDC(nullptr, screen);
}

// ---- the tests ----

TEST_F(FileList, ColumnsTitlesWidthsAndStyles) {
    Run({[](CVexiVideoDlg& window) {
        HWND list = window.m_fileList.ListWindow();
        RECT rect;
        ::GetWindowRect(list, &rect);
        // The result column after the six takes its width from the name column:
        // the seven together are as wide as the six were.
        const int widths[] = {rect.right - rect.left - 384 - 70, 50, 50, 100, 100, 80, 70};
        const int titles[] = {IDS_COLUMN_FILENAME,   IDS_COLUMN_WIDTH,      IDS_COLUMN_HEIGHT, IDS_COLUMN_VIDEOCODEC,
                              IDS_COLUMN_AUDIOCODEC, IDS_COLUMN_PLAYTIME, IDS_COLUMN_RESULT};
        HWND header = reinterpret_cast<HWND>(::SendMessageA(list, LVM_GETHEADER, 0, 0));
        EXPECT_EQ(::SendMessageA(header, HDM_GETITEMCOUNT, 0, 0), 7);
        for (int column = 0; column < 7; ++column) {
            char title[64] = "";
            LVCOLUMNA info{};
            info.mask = LVCF_FMT | LVCF_WIDTH | LVCF_TEXT | LVCF_SUBITEM;
            info.pszText = title;
            info.cchTextMax = sizeof title;
            EXPECT_TRUE(::SendMessageA(list, LVM_GETCOLUMNA, column, reinterpret_cast<LPARAM>(&info)));
            EXPECT_EQ(title, LoadLocalText(titles[column])) << column;
            EXPECT_EQ(info.cx, widths[column]) << column;
            EXPECT_EQ(info.fmt & LVCFMT_JUSTIFYMASK, column == 0 ? LVCFMT_LEFT : LVCFMT_CENTER) << column;
            EXPECT_EQ(info.iSubItem, column);
        }
        // Each row's whole path shows as its tooltip.
        EXPECT_EQ(::SendMessageA(list, LVM_GETEXTENDEDLISTVIEWSTYLE, 0, 0), LVS_EX_FULLROWSELECT | LVS_EX_INFOTIP);
        const LONG style = ::GetWindowLongA(list, GWL_STYLE);
        EXPECT_EQ(style & LVS_TYPEMASK, LVS_REPORT);
        EXPECT_EQ(style & LVS_SINGLESEL, 0);
        EXPECT_NE(::GetWindowLongA(window.GetSafeHwnd(), GWL_EXSTYLE) & WS_EX_ACCEPTFILES, 0);
        return true;
    }});
}

TEST_F(FileList, RealClipsShowTheirProbedCells) {
    const std::wstring samples = SamplesFolder();
    ASSERT_FALSE(samples.empty()) << "VEXI_MEDIA_SAMPLES names no folder";
    const struct {
        const wchar_t* name;
        std::vector<std::string> cells;
    } clips[] = {
        {L"xvid.avi", {"xvid.avi", "640", "480", "MPEG-4 Visual", "MPEG Audio", "00:00:02"}},
        {L"phone.3gp", {"phone.3gp", "176", "144", "H.263", "AAC", "00:00:02"}},
        {L"hd.mp4", {"hd.mp4", "1280", "720", "AVC", "AAC", "00:00:02"}},
        // No video section, and no system duration under Wine: no play time.
        {L"song.mp3", {"song.mp3", "", "", "", "MPEG Audio", ""}},
        {L"long.mp4", {"long.mp4", "64", "48", "AVC", "", "01:02:05"}},
        {L"letter.avi", {"letter.avi", "", "", "", "", ""}},
    };
    Run({
        [&](CVexiVideoDlg& window) {
            NamesOnly(false);
            for (const auto& clip : clips) {
                const auto start = std::chrono::steady_clock::now();
                EXPECT_EQ(window.m_fileList.AddOneFile(Narrow(samples + L"\\" + clip.name)), 0);
                const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(
                    std::chrono::steady_clock::now() - start);
                std::printf("probe of %ls: %lld ms\n", clip.name, static_cast<long long>(took.count()));
            }
            ExpectInStep(window);
            for (int row = 0; row < static_cast<int>(std::size(clips)); ++row) {
                EXPECT_EQ(Row(window, row), clips[row].cells) << row;
            }
            const _tagVexiFileList& hd = window.m_fileList.Entries()[2];
            EXPECT_EQ(hd.iListWidth, 1280);
            EXPECT_EQ(hd.iListPlayTime, 2);
            EXPECT_EQ(hd.sListFilePath, Narrow(samples + L"\\hd.mp4"));
            return true;
        },
        [](CVexiVideoDlg& window) {  // let the window paint before the picture
            ::RedrawWindow(window.GetSafeHwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
            return true;
        },
        [](CVexiVideoDlg& window) {
            SaveWindowPicture(window.GetSafeHwnd(), "file-list-cp" + std::to_string(::GetACP()) + ".bmp");
            return true;
        },
    });
}

TEST_F(FileList, SwitchedOffProbeShowsNamesOnly) {
    const std::wstring samples = SamplesFolder();
    Run({[&](CVexiVideoDlg& window) {
        NamesOnly(true);
        EXPECT_EQ(window.m_fileList.AddOneFile(Narrow(samples + L"\\hd.mp4")), 0);
        EXPECT_EQ(Row(window, 0), (std::vector<std::string>{"hd.mp4", "", "", "", "", ""}));
        return true;
    }});
}

// Without MediaInfo.dll files still join the list; a later probe finds the
// library once it is there again.
TEST_F(FileList, MissingLibraryLeavesCellsEmptyAndIsLookedForAgain) {
    const std::wstring samples = SamplesFolder();
    wchar_t program[MAX_PATH] = L"";
    ::GetModuleFileNameW(nullptr, program, MAX_PATH);
    std::wstring library = program;
    library = library.substr(0, library.find_last_of(L'\\') + 1) + L"MediaInfo.dll";
    const std::wstring hidden = library + L".hidden";
    Run({[&](CVexiVideoDlg& window) {
        NamesOnly(false);
        ReleaseMediaInfoLibrary();
        EXPECT_TRUE(::MoveFileW(library.c_str(), hidden.c_str()));
        window.m_fileList.AddOneFile(Narrow(samples + L"\\xvid.avi"));
        EXPECT_TRUE(::MoveFileW(hidden.c_str(), library.c_str()));
        window.m_fileList.AddOneFile(Narrow(samples + L"\\hd.mp4"));
        EXPECT_EQ(Row(window, 0), (std::vector<std::string>{"xvid.avi", "", "", "", "", ""}));
        EXPECT_EQ(Row(window, 1), (std::vector<std::string>{"hd.mp4", "1280", "720", "AVC", "AAC", "00:00:02"}));
        return true;
    }});
}

TEST_F(FileList, SubtitleBesideTheVideoAndTheNameColumn) {
    TempFolder folder;
    folder.File(L"film.avi");
    folder.File(L"film.srt");
    folder.File(L"film.smi");
    folder.File(L"only.avi");
    ::CreateDirectoryW(folder.Path(L"only.srt").c_str(), nullptr);
    folder.File(L"my.film.avi");
    folder.File(L"my.film.ssa");
    folder.File(L"my.sub");
    folder.File(L"clip");
    folder.File(L"clip.sub");
    Run({[&](CVexiVideoDlg& window) {
        NamesOnly(true);
        const struct {
            const char* file;
            const char* name;
            const char* subtitle;
        } cases[] = {
            {"film.avi", "film.avi", ".smi"},  // ".smi" is tried first
            {"only.avi", "only.avi", ""},      // a folder is no subtitle
            {"my.film.avi", "my.film.avi", ".ssa"},
            {"clip", "clip", ".sub"},
        };
        for (const auto& c : cases) {
            EXPECT_EQ(window.m_fileList.AddOneFile(folder.AnsiPath(c.file)), 0);
            const _tagVexiFileList& entry = window.m_fileList.Entries().back();
            EXPECT_EQ(entry.sListFileName, c.name) << c.file;
            EXPECT_EQ(entry.sListSubExt, c.subtitle) << c.file;
            EXPECT_EQ(entry.iListHasSub, *c.subtitle != '\0' ? 1 : 0) << c.file;
        }
        ExpectInStep(window);
        return true;
    }});
}

TEST_F(FileList, DuplicatePathsAreSkippedButLetterCaseCounts) {
    Run({[](CVexiVideoDlg& window) {
        NamesOnly(true);
        EXPECT_EQ(window.m_fileList.AddOneFile("D:\\v\\a.avi"), 0);
        EXPECT_EQ(window.m_fileList.AddOneFile("D:\\v\\a.avi"), 0);
        EXPECT_EQ(window.m_fileList.AddOneFile("d:\\v\\A.AVI"), 0);
        EXPECT_EQ(Names(window), (std::vector<std::string>{"a.avi", "A.AVI"}));
        ExpectInStep(window);
        return true;
    }});
}

TEST_F(FileList, FullListTakesTwoOfFiveChosenFiles) {
    TempFolder folder;
    std::vector<std::wstring> chosen;
    for (int i = 1; i <= 5; ++i) chosen.push_back(folder.File(L"new" + std::to_wstring(i) + L".avi").substr(
                                     folder.Folder().size() + 1));
    const MessageBoxAnswerer messages;
    Run(std::vector<MainWindowStep>{[](CVexiVideoDlg& window) {
            FillWithPlaceholders(window, 998);
            EXPECT_EQ(window.m_fileList.Entries().size(), 998u);
            return true;
        }} +
        ChooseFiles(folder.Folder(), chosen) +
        std::vector<MainWindowStep>{[](CVexiVideoDlg& window) {
            EXPECT_EQ(window.m_fileList.Entries().size(), 1000u);
            EXPECT_EQ(window.m_fileList.Entries()[998].sListFileName, "new1.avi");
            EXPECT_EQ(window.m_fileList.Entries()[999].sListFileName, "new2.avi");
            EXPECT_EQ(window.m_fileList.AddOneFile("C:\\nowhere\\more.avi"), -1);
            ExpectInStep(window);
            return true;
        }});    // One message names the three files the full list could not take.
    ASSERT_EQ(messages.Texts().size(), 1u);
    for (int i = 3; i <= 5; ++i) EXPECT_TRUE(Mentions(messages.Texts(), L"new" + std::to_wstring(i) + L".avi")) << i;
    EXPECT_FALSE(Mentions(messages.Texts(), L"new2.avi"));
}

TEST_F(FileList, TwoHundredFilesChosenInOneFolderAreAllAdded) {
    TempFolder folder;
    std::vector<std::wstring> chosen;
    for (int i = 0; i < 200; ++i) {
        chosen.push_back(L"a holiday clip with a rather long descriptive name, part " + std::to_wstring(i) + L".avi");
        folder.File(chosen.back());
    }
    Run(std::vector<MainWindowStep>{[](CVexiVideoDlg&) {
            NamesOnly(true);
            return true;
        }} +
        ChooseFiles(folder.Folder(), chosen) +
        std::vector<MainWindowStep>{[&](CVexiVideoDlg& window) {
            EXPECT_EQ(window.m_fileList.Entries().size(), 200u);
            ExpectInStep(window);
            return true;
        }});
}

TEST_F(FileList, ChosenNamesTheCodePageCannotHoldAreListedThroughShortNamesOrNamedWhenMissing) {
    TempFolder folder;
    // A fullwidth quotation mark: code page 1252 has only the plain look-alike, 936 has it.
    const std::wstring quoted = L"say \xFF02hi\xFF02.avi";
    const std::wstring thai = L"\x0E01.avi";  // in neither code page
    folder.MaybeFile(quoted);
    folder.MaybeFile(thai);
    folder.File(L"plain.avi");
    // Where Wine could make them, they are listed; where not, the dialog gives names of nothing.
    std::vector<std::wstring> listed, missing;
    for (const std::wstring& name : {quoted, thai, std::wstring(L"plain.avi")}) {
        (Exists(folder.Path(name)) ? listed : missing).push_back(name);
    }
    const MessageBoxAnswerer messages;
    Run(std::vector<MainWindowStep>{[](CVexiVideoDlg&) {
            NamesOnly(true);
            return true;
        }} +
        ChooseFiles(folder.Folder(), {quoted, thai, L"plain.avi"}) +
        std::vector<MainWindowStep>{[&](CVexiVideoDlg& window) {
            EXPECT_EQ(ShownNames(window), listed);
            for (const _tagVexiFileList& entry : window.m_fileList.Entries()) {
                // Never a look-alike: the path reaches the file, the name is the code page's own.
                EXPECT_TRUE(FileExists(entry.sListFilePath)) << entry.sListFilePath;
                EXPECT_EQ(entry.sListFileName.find('"'), std::string::npos);
                EXPECT_EQ(entry.sListFileName.find('?'), std::string::npos);
                if (RealNameOf(entry) == thai) {
                    EXPECT_EQ(entry.sListFileName, "_.avi");
                }
            }
            ExpectInStep(window);
            return true;
        }});    // Not silently: one message after the Add names what was not there.
    ASSERT_EQ(messages.Texts().size(), missing.empty() ? 0u : 1u);
    for (const std::wstring& name : missing) EXPECT_TRUE(Mentions(messages.Texts(), name)) << Narrow(name);
    EXPECT_FALSE(Mentions(messages.Texts(), L"plain.avi"));
}

TEST_F(FileList, DeletingRowsOneAndThreeOfFiveKeepsTheOthersInOrder) {
    Run({[](CVexiVideoDlg& window) {
        NamesOnly(true);
        for (int i = 0; i < 5; ++i) window.m_fileList.AddOneFile("C:\\v\\row" + std::to_string(i) + ".avi");
        Select(window, 1);
        Select(window, 3);
        Command(window, IDC_DELETE);
        EXPECT_EQ(Names(window), (std::vector<std::string>{"row0.avi", "row2.avi", "row4.avi"}));
        EXPECT_EQ(window.m_fileList.Entries()[1].sListFilePath, "C:\\v\\row2.avi");
        ExpectInStep(window);

        Command(window, IDC_CLEAR);
        EXPECT_TRUE(window.m_fileList.Entries().empty());
        EXPECT_EQ(RowCount(window), 0);
        return true;
    }});
}

TEST_F(FileList, DroppedFilesJoinTheListLikeChosenOnes) {
    const std::wstring samples = SamplesFolder();
    TempFolder folder;
    const std::wstring first = folder.File(L"first.avi");
    folder.File(L"first.srt");
    const std::wstring second = folder.File(L"second.mkv");
    const std::wstring quoted = folder.MaybeFile(L"say \xFF02hi\xFF02.avi");
    const std::wstring thai = folder.MaybeFile(L"\x0E01.avi");
    const std::wstring subfolder = folder.Path(L"a folder.avi");
    ::CreateDirectoryW(subfolder.c_str(), nullptr);
    const MessageBoxAnswerer messages;
    Run({[&](CVexiVideoDlg& window) {
        NamesOnly(false);
        Drop(window, {first, subfolder, samples + L"\\xvid.avi", first, quoted, thai, second});
        std::vector<std::wstring> expected{L"first.avi", L"xvid.avi"};
        for (const std::wstring& path : {quoted, thai}) {
            if (Exists(path)) expected.push_back(path.substr(folder.Folder().size() + 1));
        }
        expected.push_back(L"second.mkv");
        EXPECT_EQ(ShownNames(window), expected);
        EXPECT_EQ(window.m_fileList.Entries()[0].sListSubExt, ".srt");
        EXPECT_EQ(Row(window, 1), (std::vector<std::string>{"xvid.avi", "640", "480", "MPEG-4 Visual",
                                                             "MPEG Audio", "00:00:02"}));
        ExpectInStep(window);

        // The limit holds for drops as well.
        FillWithPlaceholders(window, 999);
        Drop(window, {folder.File(L"third.avi"), folder.File(L"fourth.avi")});
        EXPECT_EQ(window.m_fileList.Entries().size(), 1000u);
        EXPECT_EQ(window.m_fileList.Entries().back().sListFileName, "third.avi");
        return true;
    }});    // A message for each drop that left something out; folders are no files and go unmentioned.
    const bool thaiMissing = !Exists(thai);
    ASSERT_EQ(messages.Texts().size(), thaiMissing ? 2u : 1u);
    if (thaiMissing) {
        EXPECT_TRUE(Mentions({messages.Texts()[0]}, thai));
    }
    EXPECT_FALSE(Mentions({messages.Texts()[0]}, subfolder));
    EXPECT_TRUE(Mentions({messages.Texts().back()}, L"fourth.avi"));
}

// ---- the list kept between windows: what it holds ----

std::vector<KeptListRow> KeptRows() {
    std::vector<KeptListRow> rows;
    std::string bytes;
    if (ReadWholeFile(KeptListPathFor(GetProgramFolder(), 0), bytes, kKeptListLargestFile)) ParseKeptList(bytes, rows);
    return rows;
}

void WriteKeptRows(const std::vector<KeptListRow>& rows) {
    ASSERT_TRUE(ReplaceFileWhole(KeptListPathFor(GetProgramFolder(), 0), FormatKeptList(rows)));
}

// A step that waits until the kept list holds `count` rows: a change is kept once the window is idle.
MainWindowStep KeptRowCountIs(std::size_t count) {
    return [count](CVexiVideoDlg&) { return KeptRows().size() == count; };
}

// ---- names beyond the code page ----

// Names the code page cannot hold (Korean, an emoji, Latin letters beyond 936;
// Chinese beyond 1252) and the output name each takes in it.
struct NameBeyond {
    std::wstring name;
    std::string outputName;
};

std::vector<NameBeyond> NamesBeyondTheCodePage() {
    const std::wstring korean = L"\xD55C\xAD6D\xC5B4 \xC601\xC0C1.avi";
    const std::wstring emoji = L"clip \xD83D\xDE00.avi";
    if (::GetACP() == 936) {
        return {{korean, "___ __.avi"}, {emoji, "clip _.avi"},
                {L"Zo\x00EB \x00C6r\x00F8 \x00E9.mkv", "Zo_ _r_ " + Narrow(L"\x00E9") + ".mkv"}};
    }
    return {{L"\x4E2D\x6587\x89C6\x9891.avi", "____.avi"}, {korean, "___ __.avi"}, {emoji, "clip _.avi"}};
}

void WriteBytes(const std::wstring& path, const std::string& bytes) {
    const UniqueHandle file(::CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
    DWORD written = 0;
    ASSERT_TRUE(file && ::WriteFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr));
}

// Whether two paths name one file, by its volume and index.
bool SameFileAt(const std::wstring& a, const std::wstring& b) {
    BY_HANDLE_FILE_INFORMATION info[2]{};
    const std::wstring* paths[2] = {&a, &b};
    for (int i = 0; i < 2; ++i) {
        const UniqueHandle file(::CreateFileW(paths[i]->c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                              OPEN_EXISTING, 0, nullptr));
        if (!file || !::GetFileInformationByHandle(file.get(), &info[i])) return false;
    }
    return info[0].dwVolumeSerialNumber == info[1].dwVolumeSerialNumber &&
           info[0].nFileIndexHigh == info[1].nFileIndexHigh && info[0].nFileIndexLow == info[1].nFileIndexLow;
}

TEST_F(FileList, NamesBeyondTheCodePageAreListedThroughShortNamesShownAsTheyAreAndKept) {
    const std::wstring samples = SamplesFolder();
    TempFolder folder;
    const std::vector<NameBeyond> names = NamesBeyondTheCodePage();
    // The first, a real clip with a subtitle beside it; the last in a folder the code page cannot name either.
    const std::wstring clip = folder.Path(names[0].name);
    if (!::CopyFileW((samples + L"\\xvid.avi").c_str(), clip.c_str(), FALSE)) {
        GTEST_SKIP() << "Wine cannot give such names to files under this locale";
    }
    const std::wstring subtitle = WideWithoutExtension(clip) + L".srt";
    WriteBytes(subtitle, "1\r\n");
    const std::wstring second = folder.File(names[1].name);
    const std::wstring unheldFolder = folder.Path(names[0].name.substr(0, 3));
    ::CreateDirectoryW(unheldFolder.c_str(), nullptr);
    const std::wstring third = unheldFolder + L"\\" + names[2].name;
    CreateEmptyFile(third);
    const std::vector<std::wstring> paths{clip, second, third};
    const std::vector<std::wstring> shown{names[0].name, names[1].name, names[2].name};

    Run({
        [&](CVexiVideoDlg& window) {
            NamesOnly(false);
            Drop(window, paths);
            EXPECT_EQ(ShownNames(window), shown);
            ExpectInStep(window);
            for (std::size_t row = 0; row < window.m_fileList.Entries().size(); ++row) {
                SCOPED_TRACE(row);
                const _tagVexiFileList& entry = window.m_fileList.Entries()[row];
                EXPECT_EQ(entry.wsListRealPath, paths[row]);
                EXPECT_EQ(entry.sListFileName, names[row].outputName);
                // The path the encoder opens: the code page holds it, and it is the same file.
                EXPECT_EQ(AnsiToWide(entry.sListFilePath).find(L'?'), std::wstring::npos) << entry.sListFilePath;
                EXPECT_TRUE(SameFileAt(AnsiToWide(entry.sListFilePath), paths[row])) << entry.sListFilePath;
                // Only what the code page cannot hold goes by a short name: the test folder keeps its own.
                EXPECT_EQ(entry.sListFilePath.find(Narrow(folder.Folder()) + "\\"), 0u) << entry.sListFilePath;
            }
            // Probed through its short name; its subtitle found by its real name.
            EXPECT_EQ(Row(window, 0), (std::vector<std::string>{Cell(window, 0, 0), "640", "480", "MPEG-4 Visual",
                                                                 "MPEG Audio", "00:00:02"}));
            const _tagVexiFileList& first = window.m_fileList.Entries()[0];
            EXPECT_EQ(first.iListHasSub, 1);
            EXPECT_EQ(first.sListSubExt, ".srt");
            EXPECT_TRUE(SameFileAt(AnsiToWide(SubtitlePath(first)), subtitle)) << SubtitlePath(first);
            EXPECT_EQ(window.m_fileList.Entries()[1].iListHasSub, 0);
            return true;
        },
        KeptRowCountIs(3),
        [&](CVexiVideoDlg&) {
            const std::vector<KeptListRow> rows = KeptRows();
            for (std::size_t row = 0; row < rows.size(); ++row) EXPECT_EQ(KeptRowPath(rows[row]), paths[row]) << row;
            return true;
        },
    });
    // After a restart the rows come back by their real names, reached the same way.
    Run({[&](CVexiVideoDlg& window) {
        EXPECT_EQ(ShownNames(window), shown);
        ExpectInStep(window);
        EXPECT_EQ(window.m_fileList.Entries()[0].iListHasSub, 1);
        EXPECT_EQ(Cell(window, 0, 3), "MPEG-4 Visual");
        EXPECT_EQ(window.m_fileList.Entries()[2].wsListRealPath, third);
        return true;
    }});
}

TEST_F(FileList, NamesNoShortPathReachesAreNamedSayingWhy) {
    const std::wstring korean = L"D:\\v\\\xD55C\xAD6D.avi";
    const std::wstring deep = L"D:\\" + std::wstring(300, L'a') + L".avi";
    const MessageBoxAnswerer messages;
    Run({[&](CVexiVideoDlg& window) {
        AddRefusals refusals;
        refusals.noShortName = {korean};
        refusals.tooLong = {deep};
        ShowAddRefusals(window.GetSafeHwnd(), refusals);
        return true;
    }});
    ASSERT_EQ(messages.Texts().size(), 1u);
    for (int id : {IDS_ADD_NO_SHORT_NAME, IDS_ADD_PATHS_TOO_LONG}) {
        EXPECT_TRUE(Mentions(messages.Texts(), AnsiToWide(LoadLocalText(id)))) << id;
    }
    EXPECT_TRUE(Mentions(messages.Texts(), korean));
    EXPECT_TRUE(Mentions(messages.Texts(), deep));
}

// A drop joins the window's own run as a waiting row, though the list is
// switched off; a run that another window started cannot take it.
TEST_F(FileList, DropsAreIgnoredOnlyWhileTheListRefusesAdditions) {
    TempFolder folder;
    const std::wstring file = folder.File(L"late.avi");
    Run({[&](CVexiVideoDlg& window) {
        NamesOnly(true);
        ::EnableWindow(window.m_fileList.ListWindow(), FALSE);  // as during a conversion run
        window.m_fileList.RefuseAdditions(true);                 // as while another window's run goes
        Drop(window, {file});
        EXPECT_TRUE(window.m_fileList.Entries().empty());
        window.m_fileList.RefuseAdditions(false);  // as during the window's own run
        Drop(window, {file});
        EXPECT_EQ(window.m_fileList.Entries().size(), 1u);
        ::EnableWindow(window.m_fileList.ListWindow(), TRUE);
        return true;
    }});
}

// ---- the list kept between windows ----

void MoveWriteTime(const std::wstring& path) {
    const UniqueHandle file(::CreateFileW(path.c_str(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ, nullptr,
                                          OPEN_EXISTING, 0, nullptr));
    ASSERT_TRUE(file);
    FILETIME time{};
    ::GetFileTime(file.get(), nullptr, nullptr, &time);
    time.dwHighDateTime -= 1;  // some minutes earlier
    ASSERT_TRUE(::SetFileTime(file.get(), nullptr, nullptr, &time));
}

TEST_F(FileList, KeptListComesBackAndOnlyChangedFilesAreProbedAgain) {
    const std::wstring samples = SamplesFolder();
    TempFolder folder;
    const std::wstring clip = folder.Path(L"clip.avi");
    ASSERT_TRUE(::CopyFileW((samples + L"\\xvid.avi").c_str(), clip.c_str(), FALSE));
    folder.File(L"clip.srt");
    Run({
        [&](CVexiVideoDlg& window) {
            NamesOnly(false);
            window.m_fileList.AddOneFile(Narrow(clip));
            window.m_fileList.AddOneFile("C:\\nowhere\\gone.avi");
            window.m_fileList.SetResult(0, "done before");
            return true;
        },
        KeptRowCountIs(2),
        [&](CVexiVideoDlg&) {
            const std::vector<KeptListRow> rows = KeptRows();
            EXPECT_EQ(rows[0].videoCodec, "MPEG-4 Visual");
            EXPECT_EQ(rows[0].result, "done before");
            EXPECT_EQ(rows[1].path, "C:\\nowhere\\gone.avi");
            return true;
        },
    });
    // Cells that no probe gives: they show only when the kept row is taken as it is.
    std::vector<KeptListRow> rows = KeptRows();
    ASSERT_EQ(rows.size(), 2u);
    rows[0].videoCodec = rows[1].videoCodec = "kept codec";
    WriteKeptRows(rows);
    Run({[&](CVexiVideoDlg& window) {
        NamesOnly(false);
        // The file did not change; a missing file keeps what was kept.
        EXPECT_EQ(Row(window, 0), (std::vector<std::string>{"clip.avi", "640", "480", "kept codec", "MPEG Audio",
                                                             "00:00:02"}));
        EXPECT_EQ(Cell(window, 0, 6), "done before");
        EXPECT_EQ(window.m_fileList.Entries()[0].sListSubExt, ".srt");
        EXPECT_EQ(Cell(window, 1, 3), "kept codec");
        ExpectInStep(window);
        return true;
    }});
    MoveWriteTime(clip);
    WriteKeptRows(rows);
    Run({[&](CVexiVideoDlg& window) {
        NamesOnly(false);
        EXPECT_EQ(Cell(window, 0, 3), "MPEG-4 Visual");  // changed: probed again
        EXPECT_EQ(Cell(window, 1, 3), "kept codec");
        return true;
    }});
}

// A list kept before the picture's shape was (nine fields a row) comes back;
// a file that is there is probed again for its shape although it did not
// change, and a missing one keeps its cells, its shape unknown.
TEST_F(FileList, AListKeptWithoutTheShapeIsReadAndItsFilesProbedAgain) {
    const std::wstring samples = SamplesFolder();
    TempFolder folder;
    const std::wstring clip = folder.Path(L"clip.avi");
    ASSERT_TRUE(::CopyFileW((samples + L"\\xvid.avi").c_str(), clip.c_str(), FALSE));
    Run({
        [&](CVexiVideoDlg& window) {
            NamesOnly(false);
            window.m_fileList.AddOneFile(Narrow(clip));
            window.m_fileList.AddOneFile("C:\\nowhere\\gone.avi");
            return true;
        },
        KeptRowCountIs(2),
    });
    std::string body;
    for (const KeptListRow& row : KeptRows()) {
        body += row.path + "\t" + std::to_string(row.size) + "\t" + std::to_string(row.writeTime) + "\tkept codec\t" +
                row.audioCodec + "\t" + std::to_string(row.width) + "\t" + std::to_string(row.height) + "\t" +
                std::to_string(row.playTime) + "\t\r\n";
    }
    ASSERT_TRUE(ReplaceFileWhole(KeptListPathFor(GetProgramFolder(), 0), WrapKeptText("list", 1, body)));
    Run({[&](CVexiVideoDlg& window) {
        NamesOnly(false);
        EXPECT_EQ(Cell(window, 0, 3), "MPEG-4 Visual");
        EXPECT_EQ(window.m_fileList.Entries()[0].iListPixelAspect, 1000);
        EXPECT_EQ(Cell(window, 1, 3), "kept codec");
        EXPECT_EQ(window.m_fileList.Entries()[1].iListPixelAspect, 0);
        ExpectInStep(window);
        return true;
    }});
}

TEST_F(FileList, ClearEmptiesTheKeptListAndDeleteKeepsTheRest) {
    Run({
        [](CVexiVideoDlg& window) {
            NamesOnly(true);
            for (int i = 0; i < 3; ++i) window.m_fileList.AddOneFile("C:\\v\\row" + std::to_string(i) + ".avi");
            return true;
        },
        KeptRowCountIs(3),
        [](CVexiVideoDlg& window) {
            Select(window, 1);
            Command(window, IDC_DELETE);
            return true;
        },
        KeptRowCountIs(2),
        [](CVexiVideoDlg&) {
            EXPECT_EQ(KeptRows()[1].path, "C:\\v\\row2.avi");
            return true;
        },
        [](CVexiVideoDlg& window) {
            Command(window, IDC_CLEAR);
            return true;
        },
        [](CVexiVideoDlg&) {
            std::string bytes;
            std::vector<KeptListRow> rows{KeptListRow{}};
            // Still a list, an empty one.
            return ReadWholeFile(KeptListPathFor(GetProgramFolder(), 0), bytes, kKeptListLargestFile) &&
                   ParseKeptList(bytes, rows) && rows.empty();
        },
    });
    Run({[](CVexiVideoDlg& window) {
        EXPECT_TRUE(window.m_fileList.Entries().empty());
        return true;
    }});
}

TEST_F(FileList, ATornOrForeignKeptFileGivesAnEmptyListAndIsReplaced) {
    const std::string whole = FormatKeptList({KeptListRow{"C:\\v\\a.avi", 1, 2, "", "", 0, 0, 0, 0, 0, ""}});
    const std::string files[] = {whole.substr(0, whole.size() - 3), "", std::string(3000, '\xFF'),
                                 "[ZANTOVEXIPLAYER]\r\nsMainOutPath=C:\\\r\n"};
    for (const std::string& file : files) {
        ASSERT_TRUE(ReplaceFileWhole(KeptListPathFor(GetProgramFolder(), 0), file));
        Run({
            [](CVexiVideoDlg& window) {
                EXPECT_TRUE(window.m_fileList.Entries().empty());
                NamesOnly(true);
                window.m_fileList.AddOneFile("C:\\v\\b.avi");
                return true;
            },
            KeptRowCountIs(1),
        });
    }
}

// ---- folders ----

// a.avi, b.MKV, notes.txt and "sub 10" and "sub 9" with a video each, "sub 9" one more level down.
void MakeTree(const TempFolder& folder) {
    for (const wchar_t* name : {L"sub 10", L"sub 9", L"sub 9\\deeper"}) {
        ::CreateDirectoryW(folder.Path(name).c_str(), nullptr);
    }
    for (const wchar_t* name : {L"b.MKV", L"a.avi", L"notes.txt", L"sub 10\\x.mp4", L"sub 9\\y.wmv",
                                L"sub 9\\y.srt", L"sub 9\\deeper\\z.ts"}) {
        folder.File(name);
    }
}

TEST_F(FileList, AFolderGivesItsVideosInNameOrderWithOrWithoutSubfolders) {
    TempFolder folder;
    MakeTree(folder);
    const std::vector<std::string> own{"a.avi", "b.MKV"};
    const std::vector<std::string> all{"a.avi", "b.MKV", "y.wmv", "z.ts", "x.mp4"};
    Run({[&](CVexiVideoDlg& window) {
        NamesOnly(true);
        EXPECT_FALSE(window.m_fileList.AddFolder(folder.Folder(), false).Any());
        EXPECT_EQ(Names(window), own);
        EXPECT_EQ(window.m_fileList.Entries()[0].sListFilePath, Narrow(folder.Path(L"a.avi")));
        window.m_fileList.RemoveAll();
        EXPECT_FALSE(window.m_fileList.AddFolder(folder.Folder(), true).Any());
        EXPECT_EQ(Names(window), all);
        EXPECT_EQ(window.m_fileList.Entries()[2].sListSubExt, ".srt");
        ExpectInStep(window);
        // Dropped, a folder gives its subfolders' videos too, beside the files dropped with it.
        window.m_fileList.RemoveAll();
        Drop(window, {folder.Path(L"notes.txt"), folder.Path(L"sub 9")});
        EXPECT_EQ(Names(window), (std::vector<std::string>{"notes.txt", "y.wmv", "z.ts"}));
        return true;
    }});
}

TEST_F(FileList, TheSubfoldersChoiceIsRemembered) {
    Run({[](CVexiVideoDlg& window) {
        HWND box = ::GetDlgItem(window.GetSafeHwnd(), IDC_ADD_SUBFOLDERS);
        EXPECT_EQ(::SendMessageA(box, BM_GETCHECK, 0, 0), BST_CHECKED);  // as a dropped folder
        ::SendMessageA(box, BM_CLICK, 0, 0);
        return true;
    }});
    for (int check : {BST_UNCHECKED, BST_CHECKED}) {
        Run({[check](CVexiVideoDlg& window) {
            HWND box = ::GetDlgItem(window.GetSafeHwnd(), IDC_ADD_SUBFOLDERS);
            EXPECT_EQ(::SendMessageA(box, BM_GETCHECK, 0, 0), check);
            ::SendMessageA(box, BM_CLICK, 0, 0);
            return true;
        }});
    }
}

TEST_F(FileList, TheFullListNamesWhatAFolderLeftOut) {
    TempFolder folder;
    MakeTree(folder);
    const MessageBoxAnswerer messages;
    Run({[&](CVexiVideoDlg& window) {
        FillWithPlaceholders(window, 997);
        ::SendMessageA(::GetDlgItem(window.GetSafeHwnd(), IDC_ADD_SUBFOLDERS), BM_SETCHECK, BST_CHECKED, 0);
        const AddRefusals refusals = window.m_fileList.AddFolder(folder.Folder(), true);
        EXPECT_EQ(Names(window).back(), "y.wmv");
        EXPECT_EQ(refusals.listFull, (std::vector<std::wstring>{folder.Path(L"sub 9\\deeper\\z.ts"),
                                                                 folder.Path(L"sub 10\\x.mp4")}));
        return true;
    }});
}

// ---- files handed over by another copy of the program ----

void Hand(const CVexiVideoDlg& window, const std::vector<std::wstring>& arguments) {
    std::wstring block;
    for (const std::wstring& argument : arguments) block += argument + L'\0';
    COPYDATASTRUCT data{0x56584152, static_cast<DWORD>(block.size() * sizeof(wchar_t)), block.data()};
    EXPECT_EQ(::SendMessageW(window.GetSafeHwnd(), WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data)), TRUE);
}

TEST_F(FileList, HandedFilesJoinTheListAndWhatIsNoFileIsNamed) {
    TempFolder folder;
    MakeTree(folder);
    const std::wstring missing = folder.Path(L"missing.avi");
    const MessageBoxAnswerer messages;
    Run({
        [&](CVexiVideoDlg& window) {
            NamesOnly(true);
            Hand(window, {folder.Path(L"notes.txt"), L"-s", missing, folder.Path(L"sub 10")});
            return true;
        },
        [](CVexiVideoDlg& window) { return window.m_fileList.Entries().size() == 2; },
        [&](CVexiVideoDlg& window) {
            EXPECT_EQ(Names(window), (std::vector<std::string>{"notes.txt", "x.mp4"}));
            // Other data is not taken for files.
            COPYDATASTRUCT other{1, 4, const_cast<char*>("abc")};
            EXPECT_EQ(::SendMessageW(window.GetSafeHwnd(), WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&other)), FALSE);
            // While a run that another window started goes, handed files are named, not lost silently.
            window.m_fileList.RefuseAdditions(true);
            Hand(window, {folder.Path(L"a.avi")});
            return true;
        },
        [&](CVexiVideoDlg&) { return messages.Texts().size() == 2; },
        [&](CVexiVideoDlg& window) {
            EXPECT_EQ(window.m_fileList.Entries().size(), 2u);
            return true;
        },
    });
    ASSERT_EQ(messages.Texts().size(), 2u);
    EXPECT_TRUE(Mentions({messages.Texts()[0]}, L"-s"));
    EXPECT_TRUE(Mentions({messages.Texts()[0]}, missing));
    EXPECT_FALSE(Mentions({messages.Texts()[0]}, L"notes.txt"));
    EXPECT_TRUE(Mentions({messages.Texts()[1]}, folder.Path(L"a.avi")));
}

}  // namespace
