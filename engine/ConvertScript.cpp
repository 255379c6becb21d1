#include "engine/ConvertScript.h"

#include <map>

#include "base/AnsiText.h"
#include "engine/CommandTemplates.h"
#include "engine/EncoderCommand.h"
#include "engine/EncoderInterface.h"

namespace {

constexpr const char* kLineBreak = "\r\n";

// The interpreter reads each script line in the console's code page, so the
// script names the code page its own bytes (paths included) are written in.
std::string CodePageLine() { return "chcp " + FormatInt(static_cast<int>(AnsiCodePage())); }

// The codecs folder is added to the search path. The assignment stands in
// double quotes so that no character of the program folder or of the existing
// search path (an "&" for one) is taken as a command; percent signs of the
// folder are doubled, those of %path% stay single so it is expanded.
std::string SearchPathLine(const std::string& programFolder) {
    std::string folder = programFolder + "\\" + kCodecsFolderName + "\\";
    ReplaceAll(folder, "%", "%%");
    return "set \"path=%path%;" + folder + "\"";
}

std::string EncoderLinePrefix(const std::string& programFolder) {
    return "\"" + programFolder + "\\" + kEncoderFileName + "\" ";
}

// A line break inside one of the user's option texts would start a new script
// line; it stands as a blank instead.
void KeepOnOneLine(std::string& line) {
    for (char& c : line) {
        if (c == '\r' || c == '\n') c = ' ';
    }
}

// Row of the list whose source file is `path` (letter case ignored); -1 when none.
class SourceIndex {
public:
    explicit SourceIndex(const std::vector<_tagVexiFileList>& entries) {
        for (std::size_t row = 0; row < entries.size(); ++row) {
            rows_.emplace(ToUpperAnsi(entries[row].sListFilePath), row);
        }
    }
    long RowOf(const std::string& path) const {
        const auto found = rows_.find(ToUpperAnsi(path));
        return found == rows_.end() ? -1 : static_cast<long>(found->second);
    }

private:
    std::map<std::string, std::size_t> rows_;
};

// An entry whose output would overwrite another file of the list is not
// converted; the script says so in its place.
std::string SkippedRowLine(std::size_t row, long sourceRow) {
    return "REM Row " + std::to_string(row + 1) + " skipped: its output file would overwrite the source of row " +
           std::to_string(sourceRow + 1) + ".";
}

}  // namespace

std::string CompleteOutputFolder(std::string folder) {
    if (!folder.empty() && !EndsWithChar(folder, '\\')) folder += '\\';
    return folder;
}

void RewriteForScript(std::string& line) {
    ReplaceAll(line, "\\\\", "\\\\\\\\");
    ReplaceAll(line, "%", "%%");
}

std::string BuildConvertScriptText(const std::vector<_tagVexiFileList>& entries, const std::string& outputFolder,
                                   const std::string& mark, const std::string& programFolder,
                                   const FileHeadReader& readFileHead) {
    const std::string folder = CompleteOutputFolder(outputFolder);
    const SourceIndex sources(entries);
    std::string script = CodePageLine() + kLineBreak + SearchPathLine(programFolder);
    for (std::size_t row = 0; row < entries.size(); ++row) {
        script += kLineBreak;
        const long sourceRow = sources.RowOf(EncoderOutputPath(entries[row], folder, mark));
        if (sourceRow >= 0 && static_cast<std::size_t>(sourceRow) != row) {
            script += SkippedRowLine(row, sourceRow);
            continue;
        }
        std::string line = EncoderLinePrefix(programFolder);
        BuildEncoderCommand(line, entries[row], folder, mark, readFileHead);
        KeepOnOneLine(line);
        RewriteForScript(line);
        script += line;
    }
    return script;
}
