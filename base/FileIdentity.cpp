/*
 * Matches files by three keys in turn: the upper-cased full path, the file's own id, then the
 * folder's id together with the name. An identity made from text alone carries no ids, so only its
 * path can match. The index keeps one map for each key, which lets a lookup find what the pairwise
 * comparison would accept.
 */
#include "base/FileIdentity.h"

#include <cstdio>

#include "base/AnsiText.h"
#include "base/PathParts.h"

namespace {

template <class Map, class Key>
long RowIn(const Map& map, const Key& key) {
    const auto found = map.find(key);
    return found == map.end() ? -1 : found->second;
}

}  // namespace

bool SameFile(const FileIdentity& a, const FileIdentity& b) {
    if (a.fullPath == b.fullPath) return true;
    if (a.file && b.file && *a.file == *b.file) return true;
    return a.folder && b.folder && *a.folder == *b.folder && a.name == b.name;
}

FileIdentity IdentifyByText(const std::string& path) {
    FileIdentity identity;
    identity.fullPath = ToUpperAnsi(path);
    identity.name = FileNameOf(identity.fullPath);
    return identity;
}

void FileIdentityIndex::Add(const FileIdentity& identity, long row) {
    // emplace leaves an existing key alone, which is what keeps the first row.
    byPath_.emplace(identity.fullPath, row);
    if (identity.file) byFile_.emplace(*identity.file, row);
    if (identity.folder) byFolderAndName_.emplace(std::make_pair(*identity.folder, identity.name), row);
}

long FileIdentityIndex::Find(const FileIdentity& identity) const {
    long row = RowIn(byPath_, identity.fullPath);
    // A negative row means the key before missed, so stored rows have to be zero or above.
    if (row < 0 && identity.file) row = RowIn(byFile_, *identity.file);
    if (row < 0 && identity.folder) row = RowIn(byFolderAndName_, std::make_pair(*identity.folder, identity.name));
    return row;
}

std::string IdentityKey(const FileIdentity& identity) {
    // The longer form needs 8 + 1 + 16 characters and a NUL, 26 bytes in all.
    char key[40];
    if (identity.file) {
        std::snprintf(key, sizeof key, "%08X-%016llX", static_cast<unsigned>(identity.file->volume),
                      static_cast<unsigned long long>(identity.file->index));
        return key;
    }
    std::uint64_t hash = 14695981039346656037ULL;  // FNV-1a
    for (unsigned char c : identity.fullPath) hash = (hash ^ c) * 1099511628211ULL;
    std::snprintf(key, sizeof key, "path-%016llX", static_cast<unsigned long long>(hash));
    return key;
}
