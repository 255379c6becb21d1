#include "media/KeptListRows.h"

#include <windows.h>

#include "base/AnsiPath.h"
#include "media/ListedFile.h"

namespace {

std::string WideTo(UINT codePage, const std::wstring& wide) {
    if (wide.empty()) return std::string();
    const int size = static_cast<int>(wide.size());
    // The first call only measures. Because the size is given, no terminating null is counted or
    // written, so the length fits the text exactly; a failed measurement gives 0 and with it an
    // empty string.
    const int length = ::WideCharToMultiByte(codePage, 0, wide.data(), size, nullptr, 0, nullptr, nullptr);
    std::string text(length > 0 ? length : 0, '\0');
    if (length > 0) ::WideCharToMultiByte(codePage, 0, wide.data(), size, text.data(), length, nullptr, nullptr);
    return text;
}

std::wstring Utf8ToWide(const std::string& text) {
    if (text.empty()) return std::wstring();
    const int size = static_cast<int>(text.size());
    const int length = ::MultiByteToWideChar(CP_UTF8, 0, text.data(), size, nullptr, 0);
    std::wstring wide(length > 0 ? length : 0, L'\0');
    if (length > 0) ::MultiByteToWideChar(CP_UTF8, 0, text.data(), size, wide.data(), length);
    return wide;
}

std::string AnsiToUtf8(const std::string& text) { return WideTo(CP_UTF8, AnsiToWide(text)); }
// This direction can lose text: a character the code page lacks comes back as a similar one or as
// the default character.
std::string Utf8ToAnsi(const std::string& text) { return WideTo(CP_ACP, Utf8ToWide(text)); }

}  // namespace

bool ReadFileStamp(const std::wstring& path, FileStamp& stamp) {
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!::GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data)) return false;
    // The high half is widened before the shift, which a 32-bit value could not take: high 1 and
    // low 5 give 4294967301.
    stamp.size = (static_cast<std::uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
    stamp.writeTime =
        (static_cast<std::uint64_t>(data.ftLastWriteTime.dwHighDateTime) << 32) | data.ftLastWriteTime.dwLowDateTime;
    return true;
}

KeptListRow MakeKeptRow(const _tagVexiFileList& entry, const FileStamp& stamp, const std::string& result) {
    KeptListRow row;
    // By its real name: a file reached through short names comes back the same way.
    row.path = WideTo(CP_UTF8, RealPathOf(entry));
    row.size = stamp.size;
    row.writeTime = stamp.writeTime;
    row.videoCodec = AnsiToUtf8(entry.sListVideoCodec);
    row.audioCodec = AnsiToUtf8(entry.sListAudioCodec);
    row.width = entry.iListWidth;
    row.height = entry.iListHeight;
    row.playTime = entry.iListPlayTime;
    row.rotation = entry.iListRotation;
    row.pixelAspect = entry.iListPixelAspect;
    row.result = AnsiToUtf8(result);
    return row;
}

std::wstring KeptRowPath(const KeptListRow& row) { return Utf8ToWide(row.path); }

void TakeKeptCells(const KeptListRow& row, _tagVexiFileList& entry) {
    entry.sListVideoCodec = Utf8ToAnsi(row.videoCodec);
    entry.sListAudioCodec = Utf8ToAnsi(row.audioCodec);
    entry.iListWidth = row.width;
    entry.iListHeight = row.height;
    entry.iListPlayTime = row.playTime;
    entry.iListRotation = row.rotation;
    entry.iListPixelAspect = row.pixelAspect;
}

std::string KeptRowResult(const KeptListRow& row) { return Utf8ToAnsi(row.result); }
