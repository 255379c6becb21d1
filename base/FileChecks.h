// Existence tests by file attributes.
#pragma once

#include <cstdint>
#include <string>

// An existing path that is not a folder.
bool FileExists(const std::string& path);
bool FileExists(const std::wstring& path);
// An existing folder.
bool FolderExists(const std::string& path);

// The size of the file at `path` (or at `realPath`, when given), 0 when it cannot be read.
std::uint64_t FileByteCount(const std::string& path, const std::wstring& realPath = {});
// The drive that holds `folder`, by its root ("E:\", or the folder a volume
// is mounted on); the folder itself when the system does not say.
std::string DriveOfFolder(const std::string& folder);
// The free space of the drive that holds `folder`; the largest count when it
// cannot be read (a drive pulled, a path the system refuses), so that no room
// is taken for missing.
std::uint64_t FreeBytesOfFolder(const std::string& folder);
// Makes the folder `path` with every missing folder above it; true when it exists then.
bool CreateFolderWithParents(const std::string& path);
// A file can be created in the folder (made and removed again to find out).
bool CanCreateFilesIn(const std::string& folder);
