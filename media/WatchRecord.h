// The files a watched folder has given to the list, by identity (volume and
// file index) and as they were then (size and write time), kept between runs
// in a kept file of kind "watch" so that neither a restart nor a rename takes
// one twice. Entries are never dropped for a file that is not seen: a folder
// that could not be reached says nothing about its files. No Win32 here.
#pragma once

#include <cstddef>
#include <map>
#include <string>

#include "base/FileIdentity.h"
#include "media/WatchRules.h"

// No record file of ours is larger: a longer file is not read.
constexpr std::size_t kWatchRecordLargestFile = 16u << 20;

class WatchRecord {
public:
    // Taken already: the same file, unchanged since. A file written anew in
    // place (another size or write time) is a new file to convert.
    bool Has(const FileId& id, const WatchedState& state) const;
    void Add(const FileId& id, const WatchedState& state);
    void Remove(const FileId& id) { taken_.erase(id); }
    std::size_t Size() const { return taken_.size(); }

    // The whole file.
    std::string Format() const;
    // The record of a whole record file; false (and the record left empty)
    // for anything else, a torn or foreign file among them.
    bool Parse(const std::string& file);

private:
    std::map<FileId, WatchedState> taken_;
};
