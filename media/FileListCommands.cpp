// Placeholder until the file list lands.
#include "shell/VexiVideoDlg.h"

void CVexiVideoDlg::InsertFileListColumns() {}
void CVexiVideoDlg::OnAddFiles() {}
void CVexiVideoDlg::OnDeleteFiles() {}
void CVexiVideoDlg::OnClearFiles() {}
bool CVexiVideoDlg::OnDropFiles(WPARAM, LPARAM, LRESULT&) { return false; }
int CVexiVideoDlg::AddOneFile(const std::string&) { return 0; }
void CVexiVideoDlg::RemoveAllFiles() { m_arrFileList.clear(); }
