#include "supervision/outputs/ConvertedFile.h"

#include <windows.h>
#include <shellapi.h>

#include "base/AnsiPath.h"
#include "base/FileIdentity.h"
#include "base/Handles.h"

namespace {

constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

// The source by its real name, which the code page may not hold.
std::wstring SourcePath(const PlannedFile& file) {
    return file.realPath.empty() ? AnsiToWide(file.input) : file.realPath;
}

// 0 once the output has the source's creation and last-write time; else the system's error.
DWORD CopyDates(const std::wstring& source, const std::string& output) {
    const UniqueHandle from(
        ::CreateFileW(source.c_str(), FILE_READ_ATTRIBUTES, kShareAll, nullptr, OPEN_EXISTING, 0, nullptr));
    if (!from) return ::GetLastError();
    FILETIME created;
    FILETIME written;
    if (!::GetFileTime(from.get(), &created, nullptr, &written)) return ::GetLastError();
    const UniqueHandle to(
        ::CreateFileA(output.c_str(), FILE_WRITE_ATTRIBUTES, kShareAll, nullptr, OPEN_EXISTING, 0, nullptr));
    if (!to) return ::GetLastError();
    if (!::SetFileTime(to.get(), &created, nullptr, &written)) return ::GetLastError();
    return 0;
}

std::wstring FullPath(const std::wstring& path) {
    const DWORD size = ::GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
    if (size == 0) return path;
    std::wstring full(size, L'\0');
    const DWORD length = ::GetFullPathNameW(path.c_str(), size, &full[0], nullptr);
    if (length == 0 || length >= size) return path;
    full.resize(length);
    return full;
}

// Only a fixed disk keeps one: on a share or a removable drive the system's
// "delete to the Recycle Bin" deletes for good.
bool DriveHasRecycleBin(const std::wstring& path) {
    wchar_t root[MAX_PATH + 1];
    if (!::GetVolumePathNameW(path.c_str(), root, MAX_PATH + 1)) return false;
    return ::GetDriveTypeW(root) == DRIVE_FIXED;
}

// FOF_WANTNUKEWARNING: where the system would delete the file for good after
// all (too large for the bin), it asks the user instead of doing so unasked.
bool MoveToRecycleBin(const std::wstring& fullPath) {
    std::wstring from = fullPath;
    from.push_back(L'\0');  // a list of names, ended by an empty one
    SHFILEOPSTRUCTW operation{};
    operation.wFunc = FO_DELETE;
    operation.pFrom = from.c_str();
    operation.fFlags = FOF_ALLOWUNDO | FOF_NOCONFIRMATION | FOF_SILENT | FOF_NOERRORUI | FOF_WANTNUKEWARNING;
    const int result = ::SHFileOperationW(&operation);
    return result == 0 && !operation.fAnyOperationsAborted &&
           ::GetFileAttributesW(fullPath.c_str()) == INVALID_FILE_ATTRIBUTES;
}

}  // namespace

ConvertedFileReport FinishConvertedFile(const PlannedFile& file, const ConvertedFileSteps& steps,
                                        RunJournalSink* journal) {
    ConvertedFileReport report;
    const std::wstring source = FullPath(SourcePath(file));
    if (steps.keepDates) {
        const DWORD error = CopyDates(source, file.output);
        if (error != 0) {
            report.log += LogDatesNotSetLine(file.output, error);
        } else if (journal != nullptr) {
            journal->OutputRedated(file.output);
        }
    }
    if (!steps.recycleSource) return report;
    const bool outputIsSource = SameFile(IdentifyFile(file.input), IdentifyFile(file.output));
    report.fate = FateOfSource(true, FileResult::Converted, outputIsSource, DriveHasRecycleBin(source));
    if (report.fate == SourceFate::Recycle) {
        if (journal != nullptr) journal->SourceToRecycleBin(file.input);
        report.moved = MoveToRecycleBin(source);
    }
    report.log += LogSourceLine(report.fate, report.moved, file.input);
    return report;
}
