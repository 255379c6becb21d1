#include "media/FileList.h"

#include <string>
#include <vector>

#include "base/AnsiPath.h"
#include "base/FileChecks.h"
#include "base/LocalText.h"
#include "dialogkit/OpenFileDialog.h"
#include "media/FileListText.h"
#include "media/MediaProbe.h"
#include "media/PathParts.h"
#include "resources/resource.h"
#include "settings/VexiSettings.h"

namespace {

constexpr const char* kSubtitleExtensions[] = {".smi", ".sub", ".ssa", ".srt"};

struct ColumnFormat {
    int titleId;
    int format;
    int width;  // the file name column: the list view's width less this
};
// After the six, each row's result of the last run. The name column gives up
// its width, so every column stays in view.
constexpr int kResultColumn = kFileListColumnCount;
constexpr int kResultColumnWidth = 70;
constexpr ColumnFormat kColumns[kFileListColumnCount] = {
    {IDS_COLUMN_FILENAME, LVCFMT_LEFT, 384 + kResultColumnWidth},   {IDS_COLUMN_WIDTH, LVCFMT_CENTER, 50},
    {IDS_COLUMN_HEIGHT, LVCFMT_CENTER, 50},    {IDS_COLUMN_VIDEOCODEC, LVCFMT_CENTER, 100},
    {IDS_COLUMN_AUDIOCODEC, LVCFMT_CENTER, 100}, {IDS_COLUMN_PLAYTIME, LVCFMT_CENTER, 80},
};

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
    explicit RedrawPause(CListView& list) : list_(list) { list_.SetRedraw(false); }
    ~RedrawPause() {
        list_.SetRedraw(true);
        list_.Invalidate();
    }
    RedrawPause(const RedrawPause&) = delete;
    RedrawPause& operator=(const RedrawPause&) = delete;

private:
    CListView& list_;
};

bool IsFolder(const std::wstring& path) {
    const DWORD attributes = ::GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

}  // namespace

void CFileList::Attach(HWND owner, HWND listView) {
    m_ctlFileList.Attach(listView);
    const int listWidth = m_ctlFileList.WindowWidth();
    for (int column = 0; column < kFileListColumnCount; ++column) {
        const ColumnFormat& format = kColumns[column];
        m_ctlFileList.InsertColumn(column, LoadLocalText(format.titleId), format.format,
                                   column == 0 ? listWidth - format.width : format.width);
    }
    m_ctlFileList.InsertColumn(kResultColumn, LoadLocalText(IDS_COLUMN_RESULT), LVCFMT_CENTER, kResultColumnWidth);
    m_ctlFileList.SetExtendedStyles(LVS_EX_FULLROWSELECT);
    // Files dragged from the shell onto the window join the list like chosen ones.
    ::DragAcceptFiles(owner, TRUE);
}

void CFileList::AddFromDialog(HWND owner) {
    // The UTF-16 dialog returns names exactly; those the ANSI code page cannot
    // hold are left out below rather than taken as look-alikes.
    OpenFileRequest request;
    request.owner = owner;
    request.filter = BuildVideoFileFilter(LoadLocalText(IDS_FILTER_VIDEO));
    request.initialName = g_tagVexiMainSetting.sMainOutPath;
    request.multiple = true;
    // Room for as many full paths as the list can take, so that a large choice
    // in one folder is never refused for want of space.
    request.capacity = kCapacity * MAX_PATH;
    const std::vector<std::wstring> chosen = ChooseFilesToOpen(request);
    if (chosen.empty()) return;

    const RedrawPause pause(m_ctlFileList);
    for (const std::wstring& widePath : chosen) {
        std::string path;
        if (!ToExactAnsiPath(widePath, path)) continue;
        if (AddOneFile(path) < 0) break;
    }
}

void CFileList::AddDropped(HDROP dropped) {
    const DropData drop(dropped);
    // While a conversion runs the list is switched off and must not change.
    if (!m_ctlFileList.IsEnabled()) return;
    const UINT count = drop.Count();
    const RedrawPause pause(m_ctlFileList);
    for (UINT index = 0; index < count; ++index) {
        const std::wstring widePath = drop.Path(index);
        std::string path;
        if (IsFolder(widePath) || !ToExactAnsiPath(widePath, path)) continue;
        if (AddOneFile(path) < 0) break;
    }
}

int CFileList::AddOneFile(const std::string& path) {
    if (m_arrFileList.size() >= kCapacity) return -1;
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

    const int row = static_cast<int>(m_arrFileList.size());
    m_arrFileList.push_back(entry);
    m_ctlFileList.InsertRow(row, entry.sListFileName);
    for (int column = 1; column < kFileListColumnCount; ++column) {
        m_ctlFileList.SetCell(row, column, FileListCellText(entry, column));
    }
    return 0;
}

void CFileList::DeleteSelected() {
    // Backward, so the rows still to be looked at keep their indexes.
    for (int row = static_cast<int>(m_arrFileList.size()) - 1; row >= 0; --row) {
        if (!m_ctlFileList.IsSelected(row)) continue;
        m_ctlFileList.DeleteRow(row);
        m_arrFileList.erase(m_arrFileList.begin() + row);
    }
}

void CFileList::RemoveAll() {
    m_arrFileList.clear();
    m_ctlFileList.DeleteAllRows();
}

void CFileList::SetResult(long row, const std::string& text) {
    if (row < 0 || static_cast<std::size_t>(row) >= m_arrFileList.size()) return;
    m_ctlFileList.SetCell(static_cast<int>(row), kResultColumn, text);
}

void CFileList::ClearResults() {
    for (std::size_t row = 0; row < m_arrFileList.size(); ++row) {
        m_ctlFileList.SetCell(static_cast<int>(row), kResultColumn, "");
    }
}
