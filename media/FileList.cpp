#include "media/FileList.h"

#include <algorithm>
#include <string>
#include <vector>

#include "base/AnsiPath.h"
#include "base/FileChecks.h"
#include "base/Handles.h"
#include "base/LocalText.h"
#include "dialogkit/OpenFileDialog.h"
#include "media/FileListText.h"
#include "media/FolderListing.h"
#include "media/ListedFile.h"
#include "media/MediaProbe.h"
#include "resources/resource.h"
#include "settings/VexiSettings.h"

namespace {

struct ColumnFormat {
    int titleId;
    int format;
    int width;  // pixels at 96 DPI; the file name column: what the others leave, less this
};
// After the six, each row's result of the last run (pixels at 96 DPI). The
// name column gives up its width, so every column stays in view.
constexpr int kResultColumn = kFileListColumnCount;
constexpr int kResultColumnWidth = 70;
constexpr ColumnFormat kColumns[kFileListColumnCount] = {
    {IDS_COLUMN_FILENAME, LVCFMT_LEFT, 4},     {IDS_COLUMN_WIDTH, LVCFMT_CENTER, 50},
    {IDS_COLUMN_HEIGHT, LVCFMT_CENTER, 50},    {IDS_COLUMN_VIDEOCODEC, LVCFMT_CENTER, 100},
    {IDS_COLUMN_AUDIOCODEC, LVCFMT_CENTER, 100}, {IDS_COLUMN_PLAYTIME, LVCFMT_CENTER, 80},
};
constexpr int kDefaultDpi = 96;
// Room beside a column title for the header's own margins.
constexpr int kTitleMargin = 16;
// A change is kept once the window is idle again: one write for a whole Add,
// or for all the results of a run.
constexpr UINT_PTR kKeepTimer = 0x4B4C;
constexpr UINT kKeepDelayMs = USER_TIMER_MINIMUM;
constexpr char kListProperty[] = "VexiVideo.FileList";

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

// A name the shell, the command line or the kept list gives that has no path
// in the list is named, with why.
void Refuse(AnsiPathRefusal refusal, const std::wstring& name, AddRefusals& refusals) {
    switch (refusal) {
        case AnsiPathRefusal::NoShortName: refusals.noShortName.push_back(name); break;
        case AnsiPathRefusal::TooLong: refusals.tooLong.push_back(name); break;
        case AnsiPathRefusal::NotFound: refusals.notFiles.push_back(name); break;
        case AnsiPathRefusal::None: break;
    }
}

void Append(std::vector<std::wstring>& to, const std::vector<std::wstring>& more) {
    to.insert(to.end(), more.begin(), more.end());
}

}  // namespace

CFileList::~CFileList() {
    if (m_ctlFileList.Window() != nullptr) {
        ::KillTimer(m_ctlFileList.Window(), kKeepTimer);
        ::RemovePropA(m_ctlFileList.Window(), kListProperty);
    }
}

void CFileList::Attach(HWND owner, HWND listView) {
    m_owner = owner;
    m_keptWriter.TellFailures(owner, kKeptListNotSavedMessage);
    m_ctlFileList.Attach(listView);
    ::SetPropA(listView, kListProperty, this);
    const int dpi = ::GetDeviceCaps(UniqueScreenDc(::GetDC(nullptr)).get(), LOGPIXELSX);
    std::string titles[kFileListColumnCount];
    int widths[kFileListColumnCount] = {};
    int othersWidth = 0;
    for (int column = 0; column < kFileListColumnCount; ++column) {
        titles[column] = LoadLocalText(kColumns[column].titleId);
        if (column == 0) continue;
        // The widths grow with the DPI, and a longer title (a language file's) is never cut.
        widths[column] = std::max(::MulDiv(kColumns[column].width, dpi, kDefaultDpi),
                                  m_ctlFileList.StringWidth(titles[column]) + ::MulDiv(kTitleMargin, dpi, kDefaultDpi));
        othersWidth += widths[column];
    }
    const std::string resultTitle = LoadLocalText(IDS_COLUMN_RESULT);
    const int resultWidth = std::max(::MulDiv(kResultColumnWidth, dpi, kDefaultDpi),
                                     m_ctlFileList.StringWidth(resultTitle) + ::MulDiv(kTitleMargin, dpi, kDefaultDpi));
    widths[0] = m_ctlFileList.WindowWidth() - othersWidth - resultWidth - kColumns[0].width;
    for (int column = 0; column < kFileListColumnCount; ++column) {
        m_ctlFileList.InsertColumn(column, titles[column], kColumns[column].format, widths[column]);
    }
    m_ctlFileList.InsertColumn(kResultColumn, resultTitle, LVCFMT_CENTER, resultWidth);
    m_ctlFileList.SetExtendedStyles(LVS_EX_FULLROWSELECT | LVS_EX_INFOTIP);
    // Files dragged from the shell onto the window join the list like chosen ones.
    ::DragAcceptFiles(owner, TRUE);
}

AddRefusals CFileList::AddFromDialog(HWND owner) {
    // The UTF-16 dialog returns names exactly; those the ANSI code page cannot
    // hold are refused below rather than taken as look-alikes.
    OpenFileRequest request;
    request.owner = owner;
    request.filter = BuildVideoFileFilter(LoadLocalText(IDS_FILTER_VIDEO));
    request.initialName = g_tagVexiMainSetting.sMainOutPath;
    request.multiple = true;
    // Room for as many full paths as the list can take, so that a large choice
    // in one folder is never refused for want of space.
    request.capacity = kCapacity * MAX_PATH;
    AddRefusals refusals;
    AddPaths(ChooseFilesToOpen(request), refusals);
    return refusals;
}

AddRefusals CFileList::AddFolder(const std::wstring& folder, bool subfolders) {
    AddRefusals refusals;
    AddGivenPaths({folder}, subfolders, refusals);
    return refusals;
}

AddRefusals CFileList::AddDropped(HDROP dropped) {
    const DropData drop(dropped);
    AddRefusals refusals;
    // While a run of another window goes the list must not change.
    if (m_refusingAdditions) return refusals;
    std::vector<std::wstring> paths;
    for (UINT index = 0; index < drop.Count(); ++index) paths.push_back(drop.Path(index));
    AddGivenPaths(paths, true, refusals);
    return refusals;
}

AddRefusals CFileList::AddGiven(const std::vector<std::wstring>& paths) {
    AddRefusals refusals;
    if (m_refusingAdditions) {
        refusals.duringRun = paths;
    } else {
        AddGivenPaths(paths, true, refusals);
    }
    return refusals;
}

void CFileList::AddGivenPaths(const std::vector<std::wstring>& paths, bool subfolders, AddRefusals& refusals) {
    if (std::none_of(paths.begin(), paths.end(), IsFolder)) {
        // Files alone need no listing: the missing ones are named, the others added at once.
        std::vector<std::wstring> files;
        for (const std::wstring& path : paths) {
            (::GetFileAttributesW(path.c_str()) == INVALID_FILE_ATTRIBUTES ? refusals.notFiles : files).push_back(path);
        }
        AddPaths(files, refusals);
        return;
    }
    GivenPathsListing listing = ListGivenPaths(m_owner, paths, subfolders);
    if (listing.stopped) return;
    Append(refusals.notFiles, listing.missing);
    Append(refusals.unreadableFolders, listing.unreadableFolders);
    AddPaths(listing.files, refusals);
}

void CFileList::AddPaths(const std::vector<std::wstring>& paths, AddRefusals& refusals) {
    if (paths.empty()) return;
    const RedrawPause pause(m_ctlFileList);
    for (std::size_t i = 0; i < paths.size(); ++i) {
        std::string path;
        const AnsiPathRefusal refusal = ToListPath(paths[i], path);
        if (refusal != AnsiPathRefusal::None) {
            Refuse(refusal, paths[i], refusals);
        } else if (AddListedFile(paths[i], path) < 0) {
            refusals.listFull.assign(paths.begin() + static_cast<std::ptrdiff_t>(i), paths.end());
            return;
        }
    }
}

int CFileList::AddOneFile(const std::string& path) { return AddListedFile(AnsiToWide(path), path); }

int CFileList::AddListedFile(const std::wstring& realPath, const std::string& listPath) {
    if (m_arrFileList.size() >= kCapacity) return -1;
    // Exact comparison, letter case included: equal texts are equal character by character.
    for (const _tagVexiFileList& listed : m_arrFileList) {
        if (listed.sListFilePath == listPath) return 0;
    }
    _tagVexiFileList entry = NewListEntry(realPath, listPath);
    RowKeeping keeping;
    ReadFileStamp(realPath, keeping.stamp);
    ProbeMediaFile(listPath, entry);
    AppendRow(entry, keeping);
    return 0;
}

bool CFileList::AppendRow(const _tagVexiFileList& entry, const RowKeeping& keeping) {
    if (m_arrFileList.size() >= kCapacity) return false;
    const int row = static_cast<int>(m_arrFileList.size());
    m_arrFileList.push_back(entry);
    m_rowKeeping.push_back(keeping);
    m_ctlFileList.InsertRow(row, RealNameOf(entry));
    for (int column = 1; column < kFileListColumnCount; ++column) {
        m_ctlFileList.SetCell(row, column, AnsiToWide(FileListCellText(entry, column)));
    }
    if (!keeping.result.empty()) m_ctlFileList.SetCell(row, kResultColumn, AnsiToWide(keeping.result));
    KeepSoon();
    return true;
}

AddRefusals CFileList::RestoreKept() {
    AddRefusals refusals;
    if (!m_keptPlace.Take()) return refusals;
    std::vector<KeptListRow> rows;
    m_keptPlace.Load(rows);
    const RedrawPause pause(m_ctlFileList);
    TakeKeptRows(rows, refusals);
    m_keeping = true;
    if (!m_keptPlace.IsFolderList()) return refusals;
    // Lists that windows of this folder left when they closed join the folder's list;
    // a left list goes only once all of its rows are here (or were named as refused).
    std::vector<std::string> taken;
    for (const CKeptListPlace::LeftList& left : m_keptPlace.LeftLists()) {
        if (TakeKeptRows(left.rows, refusals) == left.rows.size()) taken.push_back(left.path);
    }
    if (taken.empty()) return refusals;
    // The folder's list holds the left rows before their files go.
    KeepNow();
    m_keptWriter.Flush();
    for (const std::string& path : taken) ::DeleteFileA(path.c_str());
    return refusals;
}

std::size_t CFileList::TakeKeptRows(const std::vector<KeptListRow>& rows, AddRefusals& refusals) {
    std::size_t taken = 0;
    for (const KeptListRow& row : rows) {
        const std::wstring widePath = KeptRowPath(row);
        std::string path;
        const AnsiPathRefusal refusal = ToListPath(widePath, path);
        if (refusal != AnsiPathRefusal::None) {
            Refuse(refusal, widePath, refusals);
            ++taken;
            continue;
        }
        const bool listed = std::any_of(m_arrFileList.begin(), m_arrFileList.end(),
                                        [&](const _tagVexiFileList& entry) { return entry.sListFilePath == path; });
        if (listed) {
            ++taken;
            continue;
        }
        if (m_arrFileList.size() >= kCapacity) {
            refusals.listFull.push_back(widePath);
            continue;
        }
        _tagVexiFileList entry = NewListEntry(widePath, path);
        RowKeeping keeping{{row.size, row.writeTime}, KeptRowResult(row)};
        // A file that changed is probed again, and so is one of a list kept
        // before the picture's shape was, so that it converts upright and in
        // its shape; one that cannot be found now (a card taken out) keeps
        // what was probed.
        FileStamp now;
        if (ReadFileStamp(widePath, now) && (!(now == keeping.stamp) || !row.shapeProbed)) {
            keeping.stamp = now;
            ProbeMediaFile(path, entry);
        } else {
            TakeKeptCells(row, entry);
        }
        AppendRow(entry, keeping);
        ++taken;
    }
    return taken;
}

void CFileList::DeleteSelected() {
    // Backward, so the rows still to be looked at keep their indexes.
    for (int row = static_cast<int>(m_arrFileList.size()) - 1; row >= 0; --row) {
        if (!m_ctlFileList.IsSelected(row)) continue;
        m_ctlFileList.DeleteRow(row);
        m_arrFileList.erase(m_arrFileList.begin() + row);
        m_rowKeeping.erase(m_rowKeeping.begin() + row);
    }
    KeepSoon();
}

void CFileList::RemoveAll() {
    m_arrFileList.clear();
    m_rowKeeping.clear();
    m_ctlFileList.DeleteAllRows();
    KeepSoon();
}

void CFileList::SetResult(long row, const std::string& text) {
    if (row < 0 || static_cast<std::size_t>(row) >= m_arrFileList.size()) return;
    m_ctlFileList.SetCell(static_cast<int>(row), kResultColumn, AnsiToWide(text));
    m_rowKeeping[static_cast<std::size_t>(row)].result = text;
    KeepSoon();
}

void CFileList::ShowConverting(long row, const std::string& text, bool converting) {
    if (row < 0 || static_cast<std::size_t>(row) >= m_arrFileList.size()) return;
    m_ctlFileList.SetCell(static_cast<int>(row), kResultColumn, AnsiToWide(text));
    m_ctlFileList.SetState(static_cast<int>(row), converting ? LVIS_DROPHILITED : 0, LVIS_DROPHILITED);
    if (converting) m_ctlFileList.EnsureVisible(static_cast<int>(row));
}

void CFileList::ShowWaiting(long row, const std::string& text) {
    if (row < 0 || static_cast<std::size_t>(row) >= m_arrFileList.size()) return;
    m_ctlFileList.SetCell(static_cast<int>(row), kResultColumn, AnsiToWide(text));
}

void CFileList::SelectAll() { m_ctlFileList.SetState(-1, LVIS_SELECTED, LVIS_SELECTED); }

std::wstring CFileList::RealPathOf(int row) const {
    if (row < 0 || static_cast<std::size_t>(row) >= m_arrFileList.size()) return L"";
    const _tagVexiFileList& entry = m_arrFileList[static_cast<std::size_t>(row)];
    return entry.wsListRealPath.empty() ? AnsiToWide(entry.sListFilePath) : entry.wsListRealPath;
}

std::string CFileList::AnsiPathOf(int row) const {
    if (row < 0 || static_cast<std::size_t>(row) >= m_arrFileList.size()) return "";
    return m_arrFileList[static_cast<std::size_t>(row)].sListFilePath;
}

void CFileList::ClearResults() {
    for (std::size_t row = 0; row < m_arrFileList.size(); ++row) {
        m_ctlFileList.SetCell(static_cast<int>(row), kResultColumn, L"");
        m_rowKeeping[row].result.clear();
    }
    KeepSoon();
}

void CFileList::KeepSoon() {
    if (!m_keeping || m_keepPending) return;
    m_keepPending = ::SetTimer(m_ctlFileList.Window(), kKeepTimer, kKeepDelayMs, KeepTimer) != 0;
    // Without a timer the change is kept at once rather than not at all.
    if (!m_keepPending) KeepNow();
}

void CALLBACK CFileList::KeepTimer(HWND listView, UINT, UINT_PTR, DWORD) {
    ::KillTimer(listView, kKeepTimer);
    auto* list = static_cast<CFileList*>(::GetPropA(listView, kListProperty));
    if (list != nullptr) list->KeepNow();
}

void CFileList::CloseKeeping() {
    KeepNow();
    m_keptWriter.Flush();
    m_keeping = false;
    m_arrFileList.clear();
    m_rowKeeping.clear();
    m_ctlFileList.DeleteAllRows();
}

void CFileList::KeepNow() {
    if (!m_keeping) return;
    if (m_keepPending) ::KillTimer(m_ctlFileList.Window(), kKeepTimer);
    m_keepPending = false;
    std::vector<KeptListRow> rows;
    rows.reserve(m_arrFileList.size());
    for (std::size_t i = 0; i < m_arrFileList.size(); ++i) {
        rows.push_back(MakeKeptRow(m_arrFileList[i], m_rowKeeping[i].stamp, m_rowKeeping[i].result));
    }
    if (!m_keptPlace.Path().empty()) m_keptWriter.Write(m_keptPlace.Path(), FormatKeptList(rows));
}
