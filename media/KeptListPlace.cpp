#include "media/KeptListPlace.h"

#include <windows.h>

#include "base/KeptFile.h"
#include "base/PathParts.h"
#include "base/ProgramDirectory.h"

namespace {

std::string PlaceExtension(int place) { return place == 0 ? ".list" : ".list" + std::to_string(place); }

// A place's path from the first place's, which differs only in the number
// behind ".list": the folder's identity is then read once, not once a place.
std::string PlacePath(const std::string& firstPlace, int place) {
    return place == 0 ? firstPlace : firstPlace + std::to_string(place);
}

// The name of the object that says a window holds the place: from the place's
// file name, which names the program folder by its identity.
std::string HoldName(const std::string& path) {
    return "Local\\VexiVideo.List." + FileNameOf(path);
}

// True when this process now holds the place of `path` (no one did before).
bool TryHold(const std::string& path, UniqueHandle& hold) {
    UniqueHandle object(::CreateMutexA(nullptr, FALSE, HoldName(path).c_str()));
    if (!object || ::GetLastError() == ERROR_ALREADY_EXISTS) return false;
    hold = std::move(object);
    return true;
}

bool IsHeld(const std::string& path) {
    return UniqueHandle(::OpenMutexA(SYNCHRONIZE, FALSE, HoldName(path).c_str())).operator bool();
}

bool LoadFile(const std::string& path, std::vector<KeptListRow>& rows) {
    std::string bytes;
    rows.clear();
    return ReadWholeFile(path, bytes, kKeptListLargestFile) && ParseKeptList(bytes, rows);
}

}  // namespace

std::string KeptListPathFor(const std::string& programFolder, int place) {
    return KeptFilePathFor(programFolder, PlaceExtension(place));
}

bool CKeptListPlace::Take() {
    const std::string firstPlace = KeptListPathFor(GetProgramFolder(), 0);
    if (firstPlace.empty()) return false;
    for (int place = 0; place < kKeptListPlaces; ++place) {
        const std::string path = PlacePath(firstPlace, place);
        if (TryHold(path, hold_)) {
            place_ = place;
            path_ = path;
            return true;
        }
    }
    return false;
}

bool CKeptListPlace::Load(std::vector<KeptListRow>& rows) const { return !path_.empty() && LoadFile(path_, rows); }

std::vector<CKeptListPlace::LeftList> CKeptListPlace::LeftLists() const {
    std::vector<LeftList> lists;
    const std::string firstPlace = KeptListPathFor(GetProgramFolder(), 0);
    for (int place = 0; place < kKeptListPlaces; ++place) {
        if (place == place_) continue;
        LeftList list;
        list.path = firstPlace.empty() ? firstPlace : PlacePath(firstPlace, place);
        if (list.path.empty() || IsHeld(list.path) || !LoadFile(list.path, list.rows)) continue;
        lists.push_back(std::move(list));
    }
    return lists;
}
