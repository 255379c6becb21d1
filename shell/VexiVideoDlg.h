// The main window: the file list, the output folder and mark, the command
// buttons, and the dispatch of every command to the part that carries it out.
// Its members are implemented beside the subsystem each belongs to:
//   shell/VexiVideoDlg.cpp           initialisation, dispatch table, closing, folder browser, help, about
//   media/FileListCommands.cpp       the file list: columns, Add, Delete, Clear, drops
//   engine/ConvertScriptWriter.cpp   the script writer (reads the list and the two boxes)
//   engine/ConversionCommands.cpp    Start, Generate command line, Run command line
//   supervision/StopCommand.cpp      Stop
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "dialogkit/Dialog.h"
#include "media/VexiFileList.h"

class CVexiVideoDlg : public CDialog {
public:
    CVexiVideoDlg();
    ~CVexiVideoDlg() override;

    // File list (entry i is row i of the list view).
    std::vector<_tagVexiFileList> m_arrFileList;
    HWND m_ctlFileList = nullptr;

    // Adds one file with its subtitle and probe results; 0 when added or a
    // duplicate, -1 when the list is full.
    int AddOneFile(const std::string& path);
    void RemoveAllFiles();

    // Writes VexiConvert.bat from the list, the output folder box and the mark box;
    // 0 when written, -9 when the file could not be created.
    int WriteConvertScript();

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

private:
    // shell/VexiVideoDlg.cpp
    void OnClose();
    void OnAbout();
    void OnAdvancedSettings();
    void OnBrowseOutputFolder();
    void OnHelp();
    void OnSaveSettings();
    bool OnSysCommand(WPARAM wParam, LPARAM lParam, LRESULT& result);
    bool OnCloseRequest(WPARAM wParam, LPARAM lParam, LRESULT& result);
    bool OnDestroy(WPARAM wParam, LPARAM lParam, LRESULT& result);
    bool OnPaint(WPARAM wParam, LPARAM lParam, LRESULT& result);
    bool OnQueryDragIcon(WPARAM wParam, LPARAM lParam, LRESULT& result);

    // media/FileListCommands.cpp
    void InsertFileListColumns();
    void OnAddFiles();
    void OnDeleteFiles();
    void OnClearFiles();
    bool OnDropFiles(WPARAM wParam, LPARAM lParam, LRESULT& result);

    // engine/ConversionCommands.cpp
    void OnStart();
    void OnGenerateCommandLine();
    void OnRunCommandLine();

    // supervision/StopCommand.cpp
    void OnStop();

    static const MessageEntry<CVexiVideoDlg> kMessageMap[];
    HICON m_hIcon = nullptr;
};
