#include "settings/ProfileValue.h"

#include <windows.h>

// The reader's buffer: 258 characters and the terminator, one short of the field.
constexpr DWORD kReadBufferSize = kTextCapacity - 1;

void ReadProfileValue(const char* section, const char* key, const char* defaultText, const std::string& path,
                      char (&field)[kTextCapacity]) {
    ::GetPrivateProfileStringA(section, key, defaultText, field, kReadBufferSize, path.c_str());
}

void ReadProfileValue(const char* section, const char* key, int defaultValue, const std::string& path, int& field) {
    field = static_cast<int>(::GetPrivateProfileIntA(section, key, defaultValue, path.c_str()));
}
