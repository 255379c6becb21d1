// The list of files the next run converts: the entries and the rows of the
// list view that shows them, kept in step by this component alone (entry i is
// row i). The main window holds one and hands it its list view.
#pragma once

#include <windows.h>
#include <shellapi.h>

#include <string>
#include <vector>

#include "dialogkit/ListView.h"
#include "media/VexiFileList.h"

// The files an Add or a drop could not take, as the shell named them.
struct AddRefusals {
    std::vector<std::wstring> notRepresentable;  // the ANSI code page cannot hold the name
    std::vector<std::wstring> listFull;          // the list held its 1000 files already
    bool Any() const { return !notRepresentable.empty() || !listFull.empty(); }
};

class CFileList {
public:
    static constexpr std::size_t kCapacity = 1000;

    // Takes the list view, inserts the columns (titles through the localised
    // texts) and lets files be dropped on `owner`.
    void Attach(HWND owner, HWND listView);

    // Add: the open-file dialog owned by `owner`, then every chosen file.
    // Duplicates are skipped silently; what could not be added is returned.
    AddRefusals AddFromDialog(HWND owner);
    // Files dragged from the shell and dropped on the window; folders are left out.
    AddRefusals AddDropped(HDROP drop);
    // Adds one file with its subtitle and probe results; 0 when added or a
    // duplicate, -1 when the list is full.
    int AddOneFile(const std::string& path);
    // Delete: the selected rows and their entries.
    void DeleteSelected();
    // Clear, and the closing steps.
    void RemoveAll();

    // The result column: what the last run made of `row`; cleared when a run starts.
    void SetResult(long row, const std::string& text);
    void ClearResults();

    const std::vector<_tagVexiFileList>& Entries() const { return m_arrFileList; }
    HWND ListWindow() const { return m_ctlFileList.Window(); }

private:
    void AddPaths(const std::vector<std::wstring>& paths, AddRefusals& refusals);

    std::vector<_tagVexiFileList> m_arrFileList;
    CListView m_ctlFileList;
};
