/*
 * Writes and reads whole scripts as raw bytes. Line ends are not converted, so the text must
 * already hold its CR LF pairs.
 */
#include "engine/ScriptFile.h"

#include <windows.h>

#include "base/Handles.h"

bool WriteScriptFile(const std::string& path, const std::string& text) {
    const UniqueHandle file(::CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                          nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) return false;
    DWORD written = 0;
    const BOOL ok = ::WriteFile(file.get(), text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
    // A write can succeed and still store fewer bytes than asked, so the count is compared too.
    return ok && written == text.size();
}

bool ReadScriptFile(const std::string& path, std::string& text) {
    constexpr DWORD kLargestScript = 16 * 1024 * 1024;
    const UniqueHandle file(::CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                          OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) return false;
    LARGE_INTEGER size{};
    // The size is checked before the buffer is allocated; exactly 16 MB still passes.
    if (!::GetFileSizeEx(file.get(), &size) || size.QuadPart > kLargestScript) return false;
    text.assign(static_cast<std::size_t>(size.QuadPart), '\0');
    DWORD read = 0;
    if (!text.empty() && !::ReadFile(file.get(), text.data(), static_cast<DWORD>(text.size()), &read, nullptr)) {
        return false;
    }
    // Cuts the text to the bytes really read, in case the file shrank after its size was taken.
    text.resize(read);
    return true;
}
