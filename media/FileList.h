// The list of files the next run converts: the entries and the rows of the
// list view that shows them, kept in step by this component alone (entry i is
// row i), and kept between runs of the program (KeptListPlace): every change
// is written soon after it, once for a whole Add, by a thread of its own
// (KeptListWriter). The main window holds one and hands it its list view.
#pragma once

#include <windows.h>
#include <shellapi.h>

#include <string>
#include <vector>

#include "dialogkit/ListView.h"
#include "media/KeptListPlace.h"
#include "media/KeptListRows.h"
#include "media/KeptListWriter.h"
#include "media/VexiFileList.h"

// The files an addition could not take, as the shell or the command line named them.
struct AddRefusals {
    std::vector<std::wstring> noShortName;        // the code page cannot hold the name, nor has it a short name
    std::vector<std::wstring> tooLong;            // longer than 259 characters, in short names too
    std::vector<std::wstring> listFull;           // the list held its 1000 files already
    std::vector<std::wstring> notFiles;           // options and paths that name nothing
    std::vector<std::wstring> unreadableFolders;  // folders whose files could not be listed
    std::vector<std::wstring> duringRun;          // given while a conversion ran
    bool Any() const {
        return !noShortName.empty() || !tooLong.empty() || !listFull.empty() || !notFiles.empty() ||
               !unreadableFolders.empty() || !duringRun.empty();
    }
};

// Posted to the list's owner when the kept list could not be written (a
// full or read-only user data folder), once until a write succeeds again.
constexpr UINT kKeptListNotSavedMessage = WM_APP + 5;

class CFileList {
public:
    static constexpr std::size_t kCapacity = 1000;

    CFileList() = default;
    ~CFileList();
    CFileList(const CFileList&) = delete;
    CFileList& operator=(const CFileList&) = delete;

    // Takes the list view, inserts the columns (titles through the localised
    // texts) and lets files be dropped on `owner`.
    void Attach(HWND owner, HWND listView);
    // Where the list is kept; empty when it is not.
    const std::string& KeptPath() const { return m_keptPlace.Path(); }
    // Brings back the list this window keeps (for the folder's first window
    // also those that closed windows left); a row is probed again only when
    // its file changed. From now on the list is kept.
    AddRefusals RestoreKept();

    // Add: the open-file dialog owned by `owner`, then every chosen file.
    // Duplicates are skipped silently; what could not be added is returned.
    AddRefusals AddFromDialog(HWND owner);
    // The video files of `folder`, and of its subfolders when asked.
    AddRefusals AddFolder(const std::wstring& folder, bool subfolders);
    // Files and folders dragged from the shell and dropped on the window;
    // folders give their video files, subfolders included.
    AddRefusals AddDropped(HDROP drop);
    // Files and folders given on the command line, as a drop gives them;
    // paths that name nothing are refused.
    AddRefusals AddGiven(const std::vector<std::wstring>& paths);
    // Adds one file with its subtitle and probe results; 0 when added or a
    // duplicate, -1 when the list is full.
    int AddOneFile(const std::string& path);
    // While a run of the program folder that another window started goes, a
    // drop and the command line's files are refused (they cannot join that
    // run); during this window's own run they are taken, as waiting rows.
    void RefuseAdditions(bool refuse) { m_refusingAdditions = refuse; }
    // Delete: the selected rows and their entries.
    void DeleteSelected();
    // Clear: the kept list is emptied too.
    void RemoveAll();

    // The result column: what the last run made of `row`; cleared when a run starts.
    void SetResult(long row, const std::string& text);
    // A converting row: its result cell shows `text` and the row is marked
    // (or, with `converting` false, no longer marked). Not kept: the result replaces it.
    void ShowConverting(long row, const std::string& text, bool converting);
    // A row waiting for a run that follows: shown, not kept, since nothing
    // waits in the next session (a resume brings the row back from its journal).
    void ShowWaiting(long row, const std::string& text);
    void SelectAll();
    // The row's file by its whole path, as the tooltip shows it; empty for no such row.
    std::wstring RealPathOf(int row) const;
    std::string AnsiPathOf(int row) const;
    void ClearResults();

    // The closing steps: the list is kept as it stands for the next start,
    // then its entries go (the rows go with the window).
    void CloseKeeping();

    const std::vector<_tagVexiFileList>& Entries() const { return m_arrFileList; }
    HWND ListWindow() const { return m_ctlFileList.Window(); }

private:
    struct RowKeeping {
        FileStamp stamp;
        std::string result;
    };

    // Files and folders: a folder's files are listed by a worker first.
    void AddGivenPaths(const std::vector<std::wstring>& paths, bool subfolders, AddRefusals& refusals);
    void AddPaths(const std::vector<std::wstring>& paths, AddRefusals& refusals);
    // AddOneFile for the file at `realPath`, reached by `listPath` (ToListPath).
    int AddListedFile(const std::wstring& realPath, const std::string& listPath);
    // Appends a row whose cells are known; false when the list is full.
    bool AppendRow(const _tagVexiFileList& entry, const RowKeeping& keeping);
    // Takes the saved rows; returns how many were taken or were already listed.
    std::size_t TakeKeptRows(const std::vector<KeptListRow>& rows, AddRefusals& refusals);
    void KeepSoon();
    void KeepNow();
    static void CALLBACK KeepTimer(HWND listView, UINT, UINT_PTR, DWORD);

    std::vector<_tagVexiFileList> m_arrFileList;
    std::vector<RowKeeping> m_rowKeeping;  // beside entry i: what the kept list needs of it
    CListView m_ctlFileList;
    HWND m_owner = nullptr;
    CKeptListPlace m_keptPlace;
    CKeptListWriter m_keptWriter;
    bool m_keeping = false;
    bool m_keepPending = false;
    bool m_refusingAdditions = false;
};
