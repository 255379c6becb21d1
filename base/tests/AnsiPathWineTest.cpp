// Names beyond the ANSI code page under Wine, with the system's own code page
// (936, or 1252 under a UTF-8 locale) and the short names Wine gives: the
// path that reaches such a file, the refusals, and the name an output takes.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "base/AnsiPath.h"
#include "base/Handles.h"

namespace {

const std::wstring kKorean = L"\xD55C\xAD6D\xC5B4 \xC601\xC0C1";  // 한국어 영상
const std::wstring kEmoji = L"clip \xD83D\xDE00";                   // an emoji: one surrogate pair
const std::wstring kChinese = L"\x4E2D\x6587\x89C6\x9891";          // 中文视频
const std::wstring kLatin = L"Zo\x00EB \x00C6r\x00F8 \x00E9";        // Zoë Ærø é

bool Chinese() { return ::GetACP() == 936; }

// Names the code page cannot hold: the Latin letters are beyond 936, the Chinese ones beyond 1252.
std::vector<std::wstring> UnheldNames() {
    if (Chinese()) return {kKorean + L".mp4", kEmoji + L".avi", kLatin + L".mkv"};
    return {kChinese + L".avi", kKorean + L".mp4", kEmoji + L".avi"};
}

std::wstring HeldName() { return (Chinese() ? kChinese : kLatin) + L".avi"; }

// A fresh folder in the temporary folder, removed with what the test put in it.
class TempFolder {
public:
    TempFolder() {
        wchar_t base[MAX_PATH] = L"";
        ::GetTempPathW(MAX_PATH, base);
        path_ = std::wstring(base) + L"vexi-names-" + std::to_wstring(::GetCurrentProcessId());
        ::CreateDirectoryW(path_.c_str(), nullptr);
    }
    ~TempFolder() {
        for (auto made = made_.rbegin(); made != made_.rend(); ++made) {
            if (!::DeleteFileW(made->c_str())) ::RemoveDirectoryW(made->c_str());
        }
        ::RemoveDirectoryW(path_.c_str());
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    std::wstring Folder(const std::wstring& name) {
        const std::wstring path = path_ + L"\\" + name;
        EXPECT_TRUE(::CreateDirectoryW(path.c_str(), nullptr));
        made_.push_back(path);
        return path;
    }
    std::wstring File(const std::wstring& name) {
        const std::wstring path = path_ + L"\\" + name;
        EXPECT_TRUE(UniqueHandle(::CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr)));
        made_.push_back(path);
        return path;
    }

private:
    std::wstring path_;
    std::vector<std::wstring> made_;
};

// The file's volume and index, by a handle opened with `open`.
template <class Open>
std::pair<DWORD, ULONGLONG> IdOf(Open open) {
    const UniqueHandle file(open());
    BY_HANDLE_FILE_INFORMATION information{};
    if (!file || !::GetFileInformationByHandle(file.get(), &information)) return {0, 0};
    return {information.dwVolumeSerialNumber,
            (static_cast<ULONGLONG>(information.nFileIndexHigh) << 32) | information.nFileIndexLow};
}

std::pair<DWORD, ULONGLONG> IdOfWide(const std::wstring& path) {
    return IdOf([&] { return ::CreateFileW(path.c_str(), 0, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr); });
}
std::pair<DWORD, ULONGLONG> IdOfAnsi(const std::string& path) {
    return IdOf([&] { return ::CreateFileA(path.c_str(), 0, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr); });
}

TEST(NamesBeyondTheCodePage, AreReachedThroughTheShortNamesOfTheirComponentsAlone) {
    TempFolder temp;
    temp.Folder(L"my videos");
    const std::wstring unheldFolder = UnheldNames().front().substr(0, 3);
    temp.Folder(L"my videos\\" + unheldFolder);
    std::vector<std::wstring> files;
    for (const std::wstring& name : UnheldNames()) files.push_back(temp.File(L"my videos\\" + name));
    const std::wstring inUnheldFolder = temp.File(L"my videos\\" + unheldFolder + L"\\clip one.avi");
    files.push_back(inUnheldFolder);

    for (const std::wstring& file : files) {
        std::string ansi;
        ASSERT_EQ(ToReachableAnsiPath(file, ansi), AnsiPathRefusal::None);
        EXPECT_EQ(ansi.find('?'), std::string::npos) << ansi;
        // The same file, opened through the ANSI function as the encoder opens it.
        EXPECT_EQ(IdOfAnsi(ansi), IdOfWide(file)) << ansi;
        EXPECT_NE(IdOfAnsi(ansi).second, 0u) << ansi;
        // The components the code page holds keep their names.
        EXPECT_NE(ansi.find("\\my videos\\"), std::string::npos) << ansi;
    }
    std::string ansi;
    ASSERT_EQ(ToReachableAnsiPath(inUnheldFolder, ansi), AnsiPathRefusal::None);
    EXPECT_EQ(ansi.substr(ansi.size() - 13), "\\clip one.avi");

    // A name the code page holds is taken as it is, whether its file exists or not.
    const std::wstring held = temp.File(L"my videos\\" + HeldName());
    ASSERT_EQ(ToReachableAnsiPath(held, ansi), AnsiPathRefusal::None);
    EXPECT_EQ(AnsiToWide(ansi), held);
    ASSERT_EQ(ToReachableAnsiPath(L"Z:\\nowhere\\" + HeldName(), ansi), AnsiPathRefusal::None);
    EXPECT_EQ(AnsiToWide(ansi), L"Z:\\nowhere\\" + HeldName());
}

TEST(NamesBeyondTheCodePage, AreRefusedSayingWhyWhenNoShortPathReachesThem) {
    const std::wstring unheld = L"C:\\v\\" + UnheldNames().front();
    const std::wstring longFolder = L"C:\\" + std::wstring(300, L'a');
    const struct {
        const char* what;
        std::wstring path;
        ShortPathReader shortPathOf;
        AnsiPathRefusal expected;
    } cases[] = {
        // As GetShortPathName answers on a volume whose short names are switched off.
        {"no short names", unheld, [](const std::wstring& path) { return path; }, AnsiPathRefusal::NoShortName},
        {"no such file", unheld, [](const std::wstring&) { return std::wstring(); }, AnsiPathRefusal::NotFound},
        {"too long even in short names", longFolder + L"\\" + UnheldNames().front(),
         [&](const std::wstring&) { return longFolder + L"\\X~1.AVI"; }, AnsiPathRefusal::TooLong},
        {"too long", longFolder + L"\\clip.avi", nullptr, AnsiPathRefusal::TooLong},
        {"empty", L"", [](const std::wstring&) { return std::wstring(); }, AnsiPathRefusal::NotFound},
    };
    for (const auto& c : cases) {
        std::string ansi = "untouched";
        EXPECT_EQ(ToReachableAnsiPath(c.path, ansi, c.shortPathOf), c.expected) << c.what;
        EXPECT_EQ(ansi, "untouched") << c.what;
    }
}

TEST(NamesBeyondTheCodePage, OutputNamesHaveAnUnderscoreForEachCharacterTheCodePageCannotHold) {
    const struct {
        std::wstring name;
        std::wstring in936;
        std::wstring in1252;
    } cases[] = {
        {kKorean + L".mp4", L"___ __.mp4", L"___ __.mp4"},
        {kEmoji + L".avi", L"clip _.avi", L"clip _.avi"},
        {kLatin + L".mkv", L"Zo_ _r_ \x00E9.mkv", kLatin + L".mkv"},
        {kChinese + L".avi", kChinese + L".avi", L"____.avi"},
        {L"plain.avi", L"plain.avi", L"plain.avi"},
    };
    for (const auto& c : cases) {
        const std::wstring& expected = Chinese() ? c.in936 : c.in1252;
        EXPECT_EQ(AnsiToWide(ToAnsiNameReplacing(c.name)), expected);
    }
}

}  // namespace
