// The file list of the main window: the array m_arrFileList and the rows of
// the list view m_ctlFileList, kept in step (entry i is row i).
#include <windows.h>
#include <commctrl.h>
#include <commdlg.h>
#include <shellapi.h>

#include <algorithm>
#include <string>
#include <vector>

#include "dialogkit/Handles.h"
#include "media/AnsiPath.h"
#include "media/FileListText.h"
#include "media/MediaProbe.h"
#include "media/MultiSelection.h"
#include "media/PathParts.h"
#include "resources/resource.h"
#include "settings/VexiSettings.h"
#include "shell/FileChecks.h"
#include "shell/LocalText.h"
#include "shell/VexiVideoDlg.h"

namespace {

constexpr std::size_t kFileListCapacity = 1000;
constexpr const char* kSubtitleExtensions[] = {".smi", ".sub", ".ssa", ".srt"};

struct ColumnFormat {
    int titleId;
    int format;
    int width;  // pixels at 96 DPI; the file name column: what the others leave, less this
};
constexpr ColumnFormat kColumns[kFileListColumnCount] = {
    {IDS_COLUMN_FILENAME, LVCFMT_LEFT, 4},     {IDS_COLUMN_WIDTH, LVCFMT_CENTER, 50},
    {IDS_COLUMN_HEIGHT, LVCFMT_CENTER, 50},    {IDS_COLUMN_VIDEOCODEC, LVCFMT_CENTER, 100},
    {IDS_COLUMN_AUDIOCODEC, LVCFMT_CENTER, 100}, {IDS_COLUMN_PLAYTIME, LVCFMT_CENTER, 80},
};
constexpr int kDefaultDpi = 96;
// Room beside a column title for the header's own margins.
constexpr int kTitleMargin = 16;

// Room for as many full paths as the list can take, so that a large choice in
// one folder is never refused for want of space.
constexpr DWORD kChoiceCapacity = kFileListCapacity * MAX_PATH;

// The subtitle beside the video: the first of the extensions that names a file.
void FindSubtitle(const PathParts& parts, _tagVexiFileList& entry) {
    const std::string stem = parts.drive + parts.folder + parts.baseName;
    for (const char* extension : kSubtitleExtensions) {
        if (FileExists(stem + extension)) {
            entry.sListSubExt = extension;
            entry.iListHasSub = 1;
            return;
        }
    }
    entry.sListSubExt.clear();
    entry.iListHasSub = 0;
}

void SetCell(HWND list, int row, int column, const std::string& text) {
    LVITEMA item{};
    item.iSubItem = column;
    item.pszText = const_cast<char*>(text.c_str());
    ::SendMessageA(list, LVM_SETITEMTEXTA, row, reinterpret_cast<LPARAM>(&item));
}

void InsertRow(HWND list, int row, const _tagVexiFileList& entry) {
    LVITEMA item{};
    item.mask = LVIF_TEXT;
    item.iItem = row;
    item.pszText = const_cast<char*>(entry.sListFileName.c_str());
    ::SendMessageA(list, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item));
    for (int column = 1; column < kFileListColumnCount; ++column) {
        SetCell(list, row, column, FileListCellText(entry, column));
    }
}

// Ends a drop operation's data once the drop has been handled.
class DropData {
public:
    explicit DropData(HDROP drop) : drop_(drop) {}
    ~DropData() { ::DragFinish(drop_); }
    DropData(const DropData&) = delete;
    DropData& operator=(const DropData&) = delete;

    UINT Count() const { return ::DragQueryFileW(drop_, 0xFFFFFFFF, nullptr, 0); }
    std::wstring Path(UINT index) const {
        const UINT length = ::DragQueryFileW(drop_, index, nullptr, 0);
        std::wstring path(length + 1, L'\0');
        path.resize(::DragQueryFileW(drop_, index, path.data(), length + 1));
        return path;
    }

private:
    HDROP drop_;
};

// Holds back the list view's painting while several files are added: each row
// is then not drawn on its own (which costs a visible list dearly under Wine).
class RedrawPause {
public:
    explicit RedrawPause(HWND list) : list_(list) { ::SendMessageA(list_, WM_SETREDRAW, FALSE, 0); }
    ~RedrawPause() {
        ::SendMessageA(list_, WM_SETREDRAW, TRUE, 0);
        ::InvalidateRect(list_, nullptr, TRUE);
    }
    RedrawPause(const RedrawPause&) = delete;
    RedrawPause& operator=(const RedrawPause&) = delete;

private:
    HWND list_;
};

bool IsFolder(const std::wstring& path) {
    const DWORD attributes = ::GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

}  // namespace

void CVexiVideoDlg::InsertFileListColumns() {
    RECT rect{};
    ::GetWindowRect(m_ctlFileList, &rect);
    const int listWidth = rect.right - rect.left;
    const int dpi = ::GetDeviceCaps(UniqueScreenDc(::GetDC(nullptr)).get(), LOGPIXELSX);
    std::string titles[kFileListColumnCount];
    int widths[kFileListColumnCount] = {};
    int othersWidth = 0;
    for (int column = 0; column < kFileListColumnCount; ++column) {
        titles[column] = LoadLocalText(kColumns[column].titleId);
        if (column == 0) continue;
        // The widths grow with the DPI, and a longer title (a language file's) is never cut.
        const int titleWidth = static_cast<int>(::SendMessageA(m_ctlFileList, LVM_GETSTRINGWIDTHA, 0,
                                                               reinterpret_cast<LPARAM>(titles[column].c_str())));
        widths[column] = std::max(::MulDiv(kColumns[column].width, dpi, kDefaultDpi),
                                  titleWidth + ::MulDiv(kTitleMargin, dpi, kDefaultDpi));
        othersWidth += widths[column];
    }
    widths[0] = listWidth - othersWidth - kColumns[0].width;
    for (int column = 0; column < kFileListColumnCount; ++column) {
        const ColumnFormat& format = kColumns[column];
        LVCOLUMNA entry{};
        entry.mask = LVCF_FMT | LVCF_WIDTH | LVCF_TEXT | LVCF_SUBITEM;
        entry.fmt = format.format;
        entry.cx = widths[column];
        entry.pszText = titles[column].data();
        entry.iSubItem = column;
        ::SendMessageA(m_ctlFileList, LVM_INSERTCOLUMNA, column, reinterpret_cast<LPARAM>(&entry));
    }
    // A mask of 0 sets every extended style: full-row selection alone.
    ::SendMessageA(m_ctlFileList, LVM_SETEXTENDEDLISTVIEWSTYLE, 0, LVS_EX_FULLROWSELECT);
    // Files dragged from the shell onto the window join the list like chosen ones.
    ::DragAcceptFiles(GetSafeHwnd(), TRUE);
}

void CVexiVideoDlg::OnAddFiles() {
    // The UTF-16 dialog returns names exactly; those the ANSI code page cannot
    // hold are left out below rather than taken as look-alikes.
    const std::wstring filter = AnsiToWide(BuildVideoFileFilter(LoadLocalText(IDS_FILTER_VIDEO)));
    std::vector<wchar_t> choice(kChoiceCapacity, L'\0');
    const std::wstring initial = AnsiToWide(g_tagVexiMainSetting.sMainOutPath);
    initial.copy(choice.data(), choice.size() - 1);

    OPENFILENAMEW dialog{};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = GetSafeHwnd();
    dialog.lpstrFilter = filter.c_str();
    dialog.nFilterIndex = 1;
    dialog.lpstrFile = choice.data();
    dialog.nMaxFile = kChoiceCapacity;
    dialog.Flags = OFN_ALLOWMULTISELECT | OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_EXPLORER;
    if (!::GetOpenFileNameW(&dialog)) return;

    const RedrawPause pause(m_ctlFileList);
    for (const std::wstring& widePath : SplitMultiSelection(choice.data(), choice.size())) {
        std::string path;
        if (!ToExactAnsiPath(widePath, path)) continue;
        if (AddOneFile(path) < 0) break;
    }
}

bool CVexiVideoDlg::OnDropFiles(WPARAM wParam, LPARAM, LRESULT& result) {
    const DropData drop(reinterpret_cast<HDROP>(wParam));
    result = 0;
    // While a conversion runs the list is switched off and must not change.
    if (!::IsWindowEnabled(m_ctlFileList)) return true;
    const UINT count = drop.Count();
    const RedrawPause pause(m_ctlFileList);
    for (UINT index = 0; index < count; ++index) {
        const std::wstring widePath = drop.Path(index);
        std::string path;
        if (IsFolder(widePath) || !ToExactAnsiPath(widePath, path)) continue;
        if (AddOneFile(path) < 0) break;
    }
    return true;
}

int CVexiVideoDlg::AddOneFile(const std::string& path) {
    if (m_arrFileList.size() >= kFileListCapacity) return -1;
    // Exact comparison, letter case included: equal texts are equal character by character.
    for (const _tagVexiFileList& listed : m_arrFileList) {
        if (listed.sListFilePath == path) return 0;
    }

    const PathParts parts = SplitPath(path);
    _tagVexiFileList entry;
    entry.sListFilePath = path;
    entry.sListFileName = parts.baseName + parts.extension;
    FindSubtitle(parts, entry);
    ProbeMediaFile(path, entry);

    const int row = static_cast<int>(::SendMessageA(m_ctlFileList, LVM_GETITEMCOUNT, 0, 0));
    m_arrFileList.push_back(entry);
    InsertRow(m_ctlFileList, row, entry);
    return 0;
}

void CVexiVideoDlg::OnDeleteFiles() {
    // Backward, so the rows still to be looked at keep their indexes.
    const int rows = static_cast<int>(::SendMessageA(m_ctlFileList, LVM_GETITEMCOUNT, 0, 0));
    for (int row = rows - 1; row >= 0; --row) {
        const UINT state = static_cast<UINT>(::SendMessageA(m_ctlFileList, LVM_GETITEMSTATE, row, LVIS_SELECTED));
        if ((state & LVIS_SELECTED) == 0) continue;
        ::SendMessageA(m_ctlFileList, LVM_DELETEITEM, row, 0);
        if (static_cast<std::size_t>(row) < m_arrFileList.size()) m_arrFileList.erase(m_arrFileList.begin() + row);
    }
}

void CVexiVideoDlg::OnClearFiles() { RemoveAllFiles(); }

void CVexiVideoDlg::RemoveAllFiles() {
    m_arrFileList.clear();
    if (m_ctlFileList != nullptr) ::SendMessageA(m_ctlFileList, LVM_DELETEALLITEMS, 0, 0);
}
