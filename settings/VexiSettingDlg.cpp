/*
 * Runs the advanced settings dialog over the working record g_tagVexiUserSetting. Opening the
 * dialog and restoring defaults share one path: FillSettingControls rebuilds the lists, then shows
 * the record in the controls. The table kSettingControls drives that loop, the read-back and the
 * enabling, so a setting's id, field, kind and rule stay together; three text fields are handled
 * by hand. What the user types reaches the record only through ReadSettingControls, which
 * OnConfirm calls before closing. The handlers in between therefore look at the controls, not the
 * record, for current values.
 */
#include "settings/VexiSettingDlg.h"

#include <cstring>
#include <string>
#include <vector>

#include "base/AnsiPath.h"
#include "base/LocalText.h"
#include "dialogkit/FolderBrowser.h"
#include "dialogkit/OpenFileDialog.h"
#include "resources/resource.h"
#include "settings/ExtParams.h"
#include "settings/FontEntry.h"
#include "settings/FontList.h"
#include "settings/SettingControls.h"
#include "settings/VexiSettings.h"

namespace {

constexpr COLORREF kWarningColor = RGB(255, 0, 0);
constexpr char kFontFilter[] =
    "FONT Files (*.fnt;*.fon;*.ttf;*.ttc;*.ton;*.pfm;*.pfb)|*.fnt;*.fon;*.ttf;*.ttc;*.ton;*.pfm;*.pfb||";

// Copies `text` into a record's text field, cut to 259 characters.
void StoreText(char (&field)[kTextCapacity], const std::string& text) {
    // strncpy adds no terminator when the text fills the count, so the last byte is set by hand: a
    // 300-character text keeps its first 259 characters and a zero at index 259.
    std::strncpy(field, text.c_str(), kTextCapacity - 1);
    field[kTextCapacity - 1] = '\0';
}

}  // namespace

// The ratio list reacts to CBN_SELENDOK, sent when the user accepts an entry, so moving through
// the open list does not yet change width and height.
const MessageEntry<CVexiSettingDlg> CVexiSettingDlg::kMessageMap[] = {
    MapCommand(IDC_SETTING_CONFIRM, &CVexiSettingDlg::OnConfirm),
    MapCommand(IDC_SETTING_CANCEL, &CVexiSettingDlg::OnCancelButton),
    MapCommand(IDC_SETTING_RESTORE, &CVexiSettingDlg::OnRestoreDefaults),
    MapCommand(IDC_SUB_FONT_BROWSE, &CVexiSettingDlg::OnBrowseFont),
    MapCommand(IDC_WATCH_BROWSE, &CVexiSettingDlg::OnBrowseWatchFolder),
    MapCommand(IDC_AUDIO_NORMVOL, &CVexiSettingDlg::OnNormalVolume),
    MapCommand(IDC_VIDEO_VID, &CVexiSettingDlg::OnVideoRatioChosen, CBN_SELENDOK),
    MapMessage(WM_CTLCOLORSTATIC, &CVexiSettingDlg::OnControlColor),
};

CVexiSettingDlg::CVexiSettingDlg() : CDialog(IDD_SETTING_DIALOG, kMessageMap) {}

BOOL CVexiSettingDlg::OnInitDialog() {
    FillSettingControls();
    return TRUE;
}

void CVexiSettingDlg::FillSettingControls() {
    if (IsLanguageInUse()) ApplyLanguageTexts(GetSafeHwnd(), IDD_SETTING_DIALOG);
    // The order matters: FillListEntries empties the lists, so run any later it would wipe the
    // codec names, extended entries and fonts added after it. Selecting by index further down
    // needs the lists complete.
    FillListEntries();
    FillVideoFilterList();
    LoadExtParams(GetSafeHwnd());
    FillFontList(GetSafeHwnd());

    tagVexiUserSetting& s = g_tagVexiUserSetting;
    // Width and height are passed by reference, so a missing one is completed in the record itself
    // before the loop shows it.
    ApplyVideoRatio(s.iVideoWidth, s.iVideoHigh, s.iVideoVid);
    for (const SettingControl& control : kSettingControls) {
        const int value = s.*control.field;
        switch (control.kind) {
            case ControlKind::Edit:
                SetItemInt(control.id, value);
                break;
            case ControlKind::List:
                SelectListEntry(control.id, value);  // an index that names no entry selects nothing
                break;
            case ControlKind::Check:
                SetChecked(control.id, value != 0);
                break;
        }
    }
    SetItemText(IDC_SUB_FONTFILE, s.sSubFontFile);
    SetItemText(IDC_NORM_ADDITIONAL, s.sNormAdditional);
    SetItemText(IDC_WATCH_FOLDER, s.sNormWatchFolder);
    UpdateSettingControlStates();
}

// Every list starts empty at each fill, so Restore defaults lists each entry once.
void CVexiSettingDlg::FillListEntries() {
    for (const SettingControl& control : kSettingControls) {
        if (control.kind != ControlKind::List) continue;
        ::SendDlgItemMessageA(GetSafeHwnd(), control.id, CB_RESETCONTENT, 0, 0);
        // An entry's position is the index stored in the record. A localized text therefore
        // replaces the built-in entry at the same position instead of being added, and
        // localEntries follow after the built-in ones.
        for (std::size_t i = 0; i < control.entries.size(); ++i) {
            std::string entry = control.entries[i];
            for (const auto& [index, textId] : control.localTexts) {
                if (static_cast<std::size_t>(index) == i) entry = LoadLocalText(textId);
            }
            AddListEntry(control.id, entry);
        }
        for (int textId : control.localEntries) AddListEntry(control.id, LoadLocalText(textId));
    }
    ::SendDlgItemMessageA(GetSafeHwnd(), IDC_SUB_FONTFILE, CB_RESETCONTENT, 0, 0);
}

void CVexiSettingDlg::FillVideoFilterList() {
    // Names are added in index order, so position equals iVideoFilter. Player mode stops after the
    // first two, "Divx4(OpenDivx)" and "Xvid".
    const int count = IsPlayerMode() ? kPlayerVideoFilterCount : kVideoFilterCount;
    for (int i = 0; i < count; ++i) AddListEntry(IDC_VIDEO_FILTER, g_sVideoFilterName[i]);
}

void CVexiSettingDlg::ReadSettingControls() {
    tagVexiUserSetting& s = g_tagVexiUserSetting;
    for (const SettingControl& control : kSettingControls) {
        int& field = s.*control.field;
        switch (control.kind) {
            case ControlKind::Edit:
                field = StoredEditValue(ItemUnsigned(control.id));
                break;
            case ControlKind::List: {
                // A list showing no entry keeps the stored index.
                const int selected = SelectedListEntry(control.id);
                // Zero is a valid first entry, so only a negative result counts as no selection.
                if (selected >= 0) field = selected;
                break;
            }
            case ControlKind::Check:
                field = IsChecked(control.id) ? 1 : 0;
                break;
        }
    }
    // Asked after the loop, so the mode just stored in the record decides whether the limits
    // apply, not the one the dialog opened with.
    if (IsPlayerMode()) {
        s.iVideoBitrate = ClampToRange(s.iVideoBitrate, kPlayerBitrateMin, kPlayerBitrateMax);
        s.iVideoFrame = ClampToRange(s.iVideoFrame, kPlayerFrameMin, kPlayerFrameMax);
    }
    // Needs both fields already read: with 1 in each, iVideoExpand stays 1 and iVideoFullScreen
    // becomes 0.
    if (s.iVideoExpand != 0) s.iVideoFullScreen = 0;  // expand wins over full screen
    StoreText(s.sSubFontFile, FontPathFromBoxText(ItemText(IDC_SUB_FONTFILE)));
    StoreText(s.sNormAdditional, ItemText(IDC_NORM_ADDITIONAL));
    StoreText(s.sNormWatchFolder, ItemText(IDC_WATCH_FOLDER));
}

void CVexiSettingDlg::UpdateSettingControlStates() {
    const bool player = IsPlayerMode();
    // Taken from the record, not from the check box, so this must run once the record and the
    // controls agree, as at the end of a fill. Clicks after that are followed by OnNormalVolume.
    const bool normalVolume = g_tagVexiUserSetting.iAudioNormVol != 0;
    for (const SettingControl& control : kSettingControls) {
        EnableItem(control.id, IsControlEnabled(control.rule, player, normalVolume));
    }
    EnableItem(IDC_SUB_FONTFILE, true);
    EnableItem(IDC_NORM_ADDITIONAL, true);
    EnableItem(IDC_WATCH_FOLDER, true);
    EnableItem(IDC_WATCH_BROWSE, true);
    EnableItem(IDC_SUB_FONT_BROWSE, true);  // stays hidden
    // Says why the greyed settings are greyed, and how to free them.
    ::ShowWindow(Item(IDC_PLAYER_MODE_NOTE), player ? SW_SHOWNA : SW_HIDE);
}

void CVexiSettingDlg::OnConfirm() {
    // Must come before EndDialog, while the controls can still be read.
    ReadSettingControls();
    EndDialog(IDOK);
}

void CVexiSettingDlg::OnCancelButton() { EndDialog(IDCANCEL); }

void CVexiSettingDlg::OnRestoreDefaults() {
    // Copies the whole record, text fields included, from the default instance rather than the
    // built-in constants, so defaults changed at start-up are honoured. The controls are not read
    // first: unsaved typing is dropped by the refill.
    g_tagVexiUserSetting = g_tagVexiUserSettingDefault;
    FillSettingControls();
}

void CVexiSettingDlg::OnBrowseFont() {
    OpenFileRequest request;
    request.owner = GetSafeHwnd();
    request.filter = FilterFromBars(kFontFilter);
    request.initialName = ItemText(IDC_SUB_FONTFILE);
    // An empty box starts the chooser from the path still stored in the record.
    if (request.initialName.empty()) request.initialName = g_tagVexiUserSetting.sSubFontFile;
    // Confirmed, the box shows the chosen file; cancelled, what it started with.
    const std::vector<std::wstring> chosen = ChooseFilesToOpen(request);
    std::string file;
    // A chosen path without an exact ANSI form is treated like a cancel. The empty test stands
    // first because front() needs at least one element.
    if (chosen.empty() || !ToExactAnsiPath(chosen.front(), file)) file = request.initialName;
    SetItemText(IDC_SUB_FONTFILE, file);
}

// A folder whose path the code page cannot hold is not offered: the settings keep ANSI paths.
void CVexiSettingDlg::OnBrowseWatchFolder() {
    std::wstring chosen;
    // A false result leaves the box as it was.
    if (!ChooseFolder(GetSafeHwnd(), LoadLocalText(IDS_WATCH_FOLDER_TITLE), AnsiToWide(ItemText(IDC_WATCH_FOLDER)),
                      chosen)) {
        return;
    }
    std::string folder;
    if (ToExactAnsiPath(chosen, folder)) SetItemText(IDC_WATCH_FOLDER, folder);
}

void CVexiSettingDlg::OnNormalVolume() {
    // The record keeps its old value until Confirm, so the check box itself is asked: ticking it
    // greys the volume list, clearing it frees the list again.
    EnableItem(IDC_AUDIO_VOLUME, !IsChecked(IDC_AUDIO_NORMVOL));
}

void CVexiSettingDlg::OnVideoRatioChosen() {
    const int k = SelectedListEntry(IDC_VIDEO_VID);
    if (k <= 0) return;  // no choice, or "Width/Hight": width and height stay as typed
    int width = StoredEditValue(ItemUnsigned(IDC_VIDEO_WIDTH));
    int height = StoredEditValue(ItemUnsigned(IDC_VIDEO_HIGH));
    // Works on local copies, so the record stays unchanged until Confirm. With 640 typed and entry
    // 1 (ratio 13330), the height becomes 480 whatever was typed there; with width 0 and height
    // 240, the width becomes 320.
    ApplyVideoRatio(width, height, k);
    SetItemInt(IDC_VIDEO_WIDTH, width);
    SetItemInt(IDC_VIDEO_HIGH, height);
}

bool CVexiSettingDlg::OnControlColor(WPARAM wParam, LPARAM lParam, LRESULT& result) {
    // For this message lParam is the control's window and wParam its device context. Only the hint
    // text is coloured here; other static controls get false.
    if (::GetDlgCtrlID(reinterpret_cast<HWND>(lParam)) != IDC_HINT_TEXT) return false;
    // The default colours and brush first, then the text turns red.
    result = ::DefWindowProcA(GetSafeHwnd(), WM_CTLCOLORSTATIC, wParam, lParam);
    ::SetTextColor(reinterpret_cast<HDC>(wParam), kWarningColor);
    // Keeps the brush that DefWindowProcA returned as the answer to the message.
    return true;
}
