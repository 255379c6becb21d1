// CVexiVideoDlg::WriteConvertScript: reads the list and the two boxes of the
// main window and writes VexiConvert.bat into the program folder.
#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/ConvertScript.h"
#include "engine/EncoderInterface.h"
#include "engine/ScriptFile.h"
#include "resources/resource.h"
#include "shell/FileChecks.h"
#include "shell/ProgramDirectory.h"
#include "shell/VexiVideoDlg.h"

namespace {

constexpr int kScriptNotWritten = -9;

}  // namespace

int CVexiVideoDlg::WriteConvertScript() {
    const LRESULT rowCount = ::SendMessageA(m_ctlFileList, LVM_GETITEMCOUNT, 0, 0);
    const std::string mark = ItemText(IDC_SAVEFLAG);
    std::string outputFolder = ItemText(IDC_OUTPATH);
    // A folder that does not exist is dropped: each output then goes beside its video.
    if (!outputFolder.empty() && !FolderExists(outputFolder)) outputFolder.clear();

    // Rows and entries correspond one to one; a row without an entry is left out.
    const std::size_t rows = std::min(static_cast<std::size_t>(rowCount > 0 ? rowCount : 0), m_arrFileList.size());
    const std::vector<_tagVexiFileList> entries(m_arrFileList.begin(),
                                                m_arrFileList.begin() + static_cast<std::ptrdiff_t>(rows));
    const std::string programFolder = GetProgramFolder();
    const std::string script = BuildConvertScriptText(entries, outputFolder, mark, programFolder);
    // A script cut short must not count as written.
    return WriteScriptFile(programFolder + "\\" + kScriptFileName, script) ? 0 : kScriptNotWritten;
}
