#include "engine/ConvertScriptWriter.h"

#include "base/FileChecks.h"
#include "base/ProgramDirectory.h"
#include "engine/EncoderInterface.h"
#include "engine/ScriptFile.h"

int WriteConvertScript(const std::vector<_tagVexiFileList>& entries, std::string outputFolder,
                       const std::string& mark, std::vector<SkippedRow>* skipped) {
    if (!outputFolder.empty() && !FolderExists(outputFolder)) outputFolder.clear();
    const std::string programFolder = GetProgramFolder();
    const std::string script =
        BuildConvertScriptText(entries, outputFolder, mark, programFolder, ReadFileHead, IdentifyFile, skipped);
    // A script cut short must not count as written.
    return WriteScriptFile(programFolder + "\\" + kScriptFileName, script) ? 0 : kScriptNotWritten;
}
