// Whether two paths name the same file, by identity rather than by spelling:
// "Z:\v\.\clip.avi", "z:/V/clip.avi" and a second drive letter for the same
// folder all name Z:\v\clip.avi. No Win32 here; IdentifyFile (FileIdentityWindows)
// asks the system, IdentifyByText serves where no file system is at hand.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <tuple>

// A file or folder as the file system knows it: its volume and its index there.
struct FileId {
    std::uint32_t volume = 0;
    std::uint64_t index = 0;
    bool operator<(const FileId& other) const { return std::tie(volume, index) < std::tie(other.volume, other.index); }
    bool operator==(const FileId& other) const { return volume == other.volume && index == other.index; }
};

struct FileIdentity {
    std::string fullPath;          // as the system resolves it, letters upper-cased
    std::string name;              // its last component, letters upper-cased
    std::optional<FileId> file;    // of the file, when it exists
    std::optional<FileId> folder;  // of the folder it is in, when that exists
};

using FileIdentifier = std::function<FileIdentity(const std::string& path)>;

// Same file: equal full paths; or both exist and are one file (hard links,
// short names, junctions, subst drives); or the same name in one folder.
bool SameFile(const FileIdentity& a, const FileIdentity& b);

// The identity by the text alone: the path upper-cased, no file system ids.
FileIdentity IdentifyByText(const std::string& path);

// The identity as the system knows it (Windows builds only).
FileIdentity IdentifyFile(const std::string& path);

// The volume and index of the file or folder at a UTF-16 path; none when it
// cannot be opened (Windows builds only).
std::optional<FileId> FileIdOf(const std::wstring& path);

// A short name that stands for the file in other names (kept files, named
// objects): its volume and index, or, where the file system gives none, a hash
// of its full path. Every spelling of one folder gives the same name.
std::string IdentityKey(const FileIdentity& identity);

// Rows by identity, found again by any identity that SameFile matches.
class FileIdentityIndex {
public:
    // Keeps the first row of an identity.
    void Add(const FileIdentity& identity, long row);
    // The row of a matching identity; -1 when none.
    long Find(const FileIdentity& identity) const;

private:
    std::map<std::string, long> byPath_;
    std::map<FileId, long> byFile_;
    std::map<std::pair<FileId, std::string>, long> byFolderAndName_;
};
