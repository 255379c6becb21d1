#include "settings/DefaultLanguage.h"

#include <windows.h>

#include "base/FileChecks.h"
#include "base/ProgramDirectory.h"

namespace {

constexpr char kEnglish[] = "English";

}  // namespace

std::string DefaultLanguageName() {
    // The display language, not the code page: English Windows is also run with code page 936.
    if (PRIMARYLANGID(::GetUserDefaultUILanguage()) == LANG_CHINESE) return "";
    return FileExists(GetProgramDirectory() + kEnglish + ".txt") ? kEnglish : "";
}
