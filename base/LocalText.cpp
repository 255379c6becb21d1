#include "base/LocalText.h"

#include "base/KeptFile.h"
#include "base/LanguageFile.h"
#include "base/ProgramDirectory.h"

namespace {

// Far beyond any real language file; a larger file is not read.
constexpr std::size_t kLargestLanguageFile = 64u << 20;

// Process-wide: filled once while the main window starts, read by every dialog after.
std::string g_languageName;
bool g_languageInUse = false;
LanguageTextMap g_languageTexts;

const std::string* FindLanguageText(int id) {
    const auto found = g_languageTexts.find(std::to_string(id));
    return found == g_languageTexts.end() ? nullptr : &found->second;
}

// Sets the window's text from the language text under `id`, unless there is none or it is empty.
void RelabelWindow(HWND window, int id) {
    const std::string* text = FindLanguageText(id);
    if (text == nullptr) return;
    const std::string label = ExpandLineBreaks(*text);
    if (!label.empty()) ::SetWindowTextA(window, label.c_str());
}

BOOL CALLBACK RelabelDirectChild(HWND window, LPARAM dialog) {
    // Controls inside controls (the list view's header, a combo box's edit) keep their texts.
    if (::GetParent(window) == reinterpret_cast<HWND>(dialog)) RelabelWindow(window, ::GetDlgCtrlID(window));
    return TRUE;
}

}  // namespace

void SetLanguageName(const std::string& name) {
    g_languageName = name;
    g_languageInUse = !name.empty();
}

bool IsLanguageInUse() { return g_languageInUse; }

void LoadLanguageFile() {
    g_languageTexts.clear();
    // Read as bytes: the reader itself treats "\r\n" as a line end.
    std::string content;
    if (!ReadWholeFile(GetProgramDirectory() + g_languageName + ".txt", content, kLargestLanguageFile)) {
        g_languageInUse = false;
        return;
    }
    ReadLanguageTexts(content, g_languageTexts);
}

void ApplyLanguageTexts(HWND dialog, int dialogId) {
    if (!g_languageInUse) return;
    ::EnumChildWindows(dialog, RelabelDirectChild, reinterpret_cast<LPARAM>(dialog));
    RelabelWindow(dialog, dialogId);
}

std::string LoadLocalText(int id) {
    if (g_languageInUse) {
        if (const std::string* text = FindLanguageText(id)) return *text;
    }
    char buffer[1024] = "";
    const int length = ::LoadStringA(::GetModuleHandleA(nullptr), static_cast<UINT>(id), buffer, sizeof buffer);
    return std::string(buffer, length > 0 ? static_cast<size_t>(length) : 0);
}
