// Placeholder until the language files land: string-table texts only.
#include "shell/LocalText.h"

void SetLanguageName(const std::string&) {}
bool IsLanguageInUse() { return false; }
void LoadLanguageFile() {}
void ApplyLanguageTexts(HWND, int) {}

std::string LoadLocalText(int id) {
    char buffer[1024] = "";
    const int length = ::LoadStringA(::GetModuleHandleA(nullptr), static_cast<UINT>(id), buffer, sizeof buffer);
    return std::string(buffer, length > 0 ? static_cast<size_t>(length) : 0);
}
