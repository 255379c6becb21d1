/*
 * Builds the batch script from the file list and saves it in the program folder. Building and
 * saving are separate steps, so a script changed later goes through the same save to the same
 * path.
 */
#include "engine/ConvertScriptWriter.h"

#include "base/FileChecks.h"
#include "base/PathParts.h"
#include "base/ProgramDirectory.h"
#include "engine/EncoderInterface.h"
#include "engine/ScriptFile.h"

std::string ConvertScriptPath() { return GetProgramFolder() + "\\" + kScriptFileName; }

std::string EncoderBeside(const std::string& scriptPath) {
    const std::string folder = FolderOf(scriptPath);
    return folder.empty() ? std::string() : folder + kEncoderFileName;
}

int WriteConvertScript(const std::vector<_tagVexiFileList>& entries, std::string outputFolder,
                       const std::string& mark, ConvertScript& script) {
    if (!outputFolder.empty() && !FolderExists(outputFolder)) outputFolder.clear();
    // `script` is filled before the save, so the caller holds the rows even when kScriptNotWritten
    // comes back.
    script = BuildConvertScript(entries, outputFolder, mark, GetProgramFolder(), ReadFileHead, IdentifyFile);
    return RewriteConvertScript(script) ? 0 : kScriptNotWritten;
}

// A script cut short must not count as written.
bool RewriteConvertScript(const ConvertScript& script) { return WriteScriptFile(ConvertScriptPath(), script.Text()); }
