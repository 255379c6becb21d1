#include "settings/FontList.h"

#include <cstring>
#include <string>

#include "base/Handles.h"
#include "resources/resource.h"
#include "settings/FontEntry.h"

namespace {

constexpr char kFontsKey[] = "SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\Fonts";
constexpr DWORD kBufferSize = 260;

}  // namespace

void FillFontList(HWND dialog) {
    HKEY opened = nullptr;
    if (::RegOpenKeyExA(HKEY_LOCAL_MACHINE, kFontsKey, 0, KEY_READ, &opened) != ERROR_SUCCESS) return;
    const UniqueRegistryKey fonts(opened);

    // The first value that cannot be read (the end, or a name or file too long) ends the list.
    for (DWORD index = 0;; ++index) {
        char name[kBufferSize] = "";
        DWORD nameLength = kBufferSize;
        char data[kBufferSize] = "";
        DWORD dataLength = kBufferSize;
        if (::RegEnumValueA(fonts.get(), index, name, &nameLength, nullptr, nullptr, reinterpret_cast<BYTE*>(data),
                            &dataLength) != ERROR_SUCCESS) {
            break;
        }
        // Registry data need not end in a terminator.
        const std::string file(data, strnlen(data, dataLength));
        std::string entry;
        if (!MakeFontEntry(std::string(name, nameLength), file, entry)) continue;
        ::SendDlgItemMessageA(dialog, IDC_SUB_FONTFILE, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entry.c_str()));
    }
}
