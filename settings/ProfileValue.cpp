#include "settings/ProfileValue.h"

#include <windows.h>

#include <cstring>
#include <vector>

// The reader's buffer: 258 characters and the terminator, one short of the field.
constexpr DWORD kReadBufferSize = kTextCapacity - 1;

void ReadProfileValue(const char* section, const char* key, const char* defaultText, const std::string& path,
                      char (&field)[kTextCapacity]) {
    ::GetPrivateProfileStringA(section, key, defaultText, field, kReadBufferSize, path.c_str());
}

void ReadProfileValue(const char* section, const char* key, int defaultValue, const std::string& path, int& field) {
    field = static_cast<int>(::GetPrivateProfileIntA(section, key, defaultValue, path.c_str()));
}

bool HasProfileKey(const char* section, const char* key, const std::string& path) {
    // The section's key names, each ending in a null, the list in a second one;
    // a list that does not fit is cut, and its length then reads as the size less two.
    std::vector<char> names(1024);
    for (;;) {
        const DWORD size = static_cast<DWORD>(names.size());
        if (::GetPrivateProfileStringA(section, nullptr, "", names.data(), size, path.c_str()) < size - 2) break;
        names.resize(names.size() * 2);
    }
    for (const char* name = names.data(); *name != '\0'; name += std::strlen(name) + 1) {
        if (::lstrcmpiA(name, key) == 0) return true;  // keys compare as the profile functions do
    }
    return false;
}
