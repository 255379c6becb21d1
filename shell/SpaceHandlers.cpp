// The main window's question at Start when the outputs do not fit on their
// drives: convert the rows that fit, all of them anyway, or nothing.
#include <map>
#include <string>
#include <vector>

#include "base/AnsiPath.h"
#include "base/FileChecks.h"
#include "base/LocalText.h"
#include "base/PathParts.h"
#include "base/TextTemplate.h"
#include "engine/ConvertScript.h"
#include "engine/ConvertScriptWriter.h"
#include "engine/OutputSpace.h"
#include "resources/resource.h"
#include "shell/VexiVideoDlg.h"

namespace {

// Each converting row with its output drive and estimated size; `folderOfDrive`
// gets a folder of each drive, where its free space is asked.
std::vector<SpaceRow> RowsToConvert(const ConvertScript& script, const std::vector<_tagVexiFileList>& entries,
                                    std::map<std::string, std::string>& folderOfDrive) {
    const OutputSizeLine line = CurrentOutputSizeLine();
    std::vector<SpaceRow> rows;
    for (std::size_t row = 0; row < script.rows.size() && row < entries.size(); ++row) {
        if (!script.rows[row].Converts()) continue;
        const _tagVexiFileList& entry = entries[row];
        const std::string& output = script.rows[row].output;
        const std::uint64_t sourceBytes = FileByteCount(entry.sListFilePath, entry.wsListRealPath);
        std::optional<std::uint64_t> bytes = EstimateOutputBytes(line, entry.iListPlayTime, sourceBytes);
        // An output there already is written over: its room is freed first.
        const std::uint64_t existing = FileByteCount(output);
        if (bytes) bytes = *bytes > existing ? *bytes - existing : 0;
        const std::string folder = FolderOf(output);
        const std::string drive = DriveOfFolder(folder);
        folderOfDrive.emplace(drive, folder);
        rows.push_back({row, drive, bytes});
    }
    return rows;
}

}  // namespace

// A batch whose known sizes fit goes without a word, also when some lengths
// are unknown (without the media library none is known, and a question at
// every Start would say nothing). When the known part already does not fit,
// the question says how many rows it could not count.
bool CVexiVideoDlg::AskAboutOutputSpace(ConvertScript& script, BatchPlan& plan) {
    std::map<std::string, std::string> folderOfDrive;
    const std::vector<SpaceRow> rows = RowsToConvert(script, m_fileList.Entries(), folderOfDrive);
    const SpaceCheck check =
        CheckOutputSpace(rows, [&](const std::string& drive) { return FreeBytesOfFolder(folderOfDrive[drive]); });
    if (!check.TooLittleRoom()) return true;

    std::string drives;
    for (const DriveSpace& drive : check.drives) {
        if (drive.neededBytes <= drive.freeBytes) continue;
        drives += FillTextTemplate(LoadLocalText(IDS_SPACE_DRIVE), {drive.drive, FormatByteCount(drive.neededBytes),
                                                                    FormatByteCount(drive.freeBytes)}) + "\n";
    }
    if (check.UnknownRows() > 0) {
        drives += FillTextTemplate(LoadLocalText(IDS_SPACE_UNKNOWN), {std::to_string(check.UnknownRows())}) + "\n";
    }
    const std::string question = FillTextTemplate(LoadLocalText(IDS_SPACE_QUESTION),
                                                  {drives, std::to_string(check.rowsThatFit.size())});
    wchar_t caption[256] = L"";
    ::GetWindowTextW(GetSafeHwnd(), caption, 256);
    const int answer = ::MessageBoxW(GetSafeHwnd(), AnsiToWide(question).c_str(), caption,
                                     MB_YESNOCANCEL | MB_ICONWARNING | MB_DEFBUTTON1);
    if (answer == IDNO) return true;
    if (answer != IDYES) return false;
    LeaveOutRowsWithoutRoom(script, check.rowsThatFit);
    LeaveOutRowsNotConverted(plan, script);
    return true;
}
