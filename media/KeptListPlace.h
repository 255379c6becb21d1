// Where a window keeps its file list between runs of the program, in the
// user data folder by the program folder's identity. The first window of a
// program folder keeps the folder's list; a further window open at the same
// time keeps one of its own beside it, so two windows never write one file
// and neither loses what the other holds. When the folder's first window
// opens again, it takes over the lists that windows now closed left behind.
#pragma once

#include <string>
#include <vector>

#include "base/Handles.h"
#include "media/KeptList.h"

// Places per program folder: the folder's own list and nine for further windows.
constexpr int kKeptListPlaces = 10;

// The file of place `place` for the program folder `programFolder` (without
// its final backslash); empty when the system names no user data folder.
std::string KeptListPathFor(const std::string& programFolder, int place);

class CKeptListPlace {
public:
    // Takes the first place that no open window of this program folder holds;
    // false when none is free or the user data folder cannot be had.
    bool Take();
    bool IsFolderList() const { return place_ == 0; }

    // This place's rows; false (no rows) when it keeps none that read.
    bool Load(std::vector<KeptListRow>& rows) const;
    // The file of this place; empty before Take.
    const std::string& Path() const { return path_; }

    struct LeftList {
        std::string path;
        std::vector<KeptListRow> rows;
    };
    // The lists of the other places that no open window holds.
    std::vector<LeftList> LeftLists() const;

private:
    int place_ = -1;
    std::string path_;
    UniqueHandle hold_;  // a named object that exists while a window holds the place
};
