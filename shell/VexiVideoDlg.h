// The main window: the file list, the output folder and mark, the command
// buttons, and the dispatch of every command to the part that carries it out.
//   shell/VexiVideoDlg.cpp           initialisation, dispatch table, closing, folder browser, help, about
//   shell/ConversionHandlers.cpp     Start, Generate command line, Run command line, Stop
// The file list itself is a component of media/; the engine writes the script
// and the supervision runs it.
#pragma once

#include <windows.h>

#include <vector>

#include "dialogkit/Dialog.h"
#include "engine/ConvertScript.h"
#include "media/FileList.h"

class CVexiVideoDlg : public CDialog {
public:
    CVexiVideoDlg();
    ~CVexiVideoDlg() override;

    // The files the next run converts, with the list view that shows them.
    CFileList m_fileList;

    // Writes VexiConvert.bat from the list, the output folder box and the mark box;
    // 0 when written, -9 when the file could not be written. The rows left out
    // (their output would overwrite another file of the list) go to `skipped`.
    int WriteConvertScript(std::vector<SkippedRow>* skipped = nullptr);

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
    bool OnTimer(WPARAM wParam, LPARAM lParam, LRESULT& result);
    // Shows a run of the program folder that another window started, as running.
    void WatchRunOfFolder();

    void OnAddFiles();
    void OnDeleteFiles();
    void OnClearFiles();
    bool OnDropFiles(WPARAM wParam, LPARAM lParam, LRESULT& result);

    // shell/ConversionHandlers.cpp
    // True, after saying why, when a run of the program folder is going; this
    // window then shows that run.
    bool RefuseWhileFolderRunGoes();
    void OnStart();
    void OnGenerateCommandLine();
    void OnRunCommandLine();
    void OnStop();

    static const MessageEntry<CVexiVideoDlg> kMessageMap[];
    HICON m_hIcon = nullptr;
};
