/*
 * Walks the key table once, passing each text from the file through ApplyExtText and showing the
 * resulting entry in the dialog's list.
 */
#include "settings/ExtParams.h"

#include "base/FileChecks.h"
#include "base/ProgramDirectory.h"
#include "resources/resource.h"
#include "settings/ExtParamKeys.h"
#include "settings/ProfileValue.h"

void LoadExtParams(HWND dialog) {
    const std::string path = GetProgramDirectory() + kExtParamFileName;
    if (!FileExists(path)) return;

    for (const ExtParamKey& key : kExtParamKeys) {
        char text[kTextCapacity] = "";
        ReadProfileValue(kExtParamSection, key.key, "", path, text);
        g_tagVexiExtParam.*key.text = text;

        // A reference to the element just past the N built-in values, so ApplyExtText changes the
        // value list itself.
        int& slot = key.valueList[key.choice.builtInCount];
        const std::string entry = ApplyExtText(key.choice, text, g_tagVexiUserSetting.*key.choiceField, slot);
        if (entry.empty()) continue;
        // Index and slot are already updated here; only the visible entry is left out.
        if (key.listId == IDC_VIDEO_FILTER && IsPlayerMode()) continue;
        ::SendDlgItemMessageA(dialog, key.listId, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entry.c_str()));
    }
}
