// A row of the file list as the kept list holds it, and back: texts between
// the ANSI code page and UTF-8, and the stamp that tells whether a file
// changed since it was probed.
#pragma once

#include <cstdint>
#include <string>

#include "media/KeptList.h"
#include "media/VexiFileList.h"

// What tells whether a file changed: its size and last write time.
struct FileStamp {
    std::uint64_t size = 0;
    std::uint64_t writeTime = 0;
    bool operator==(const FileStamp& other) const { return size == other.size && writeTime == other.writeTime; }
};

// The stamp of the file at `path` now; false when it cannot be had (no such file).
bool ReadFileStamp(const std::wstring& path, FileStamp& stamp);

KeptListRow MakeKeptRow(const _tagVexiFileList& entry, const FileStamp& stamp, const std::string& result);

// The row's path in UTF-16, its probed cells into `entry` (ANSI texts) and its result (ANSI).
std::wstring KeptRowPath(const KeptListRow& row);
void TakeKeptCells(const KeptListRow& row, _tagVexiFileList& entry);
std::string KeptRowResult(const KeptListRow& row);
