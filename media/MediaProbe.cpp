/*
 * Fills a list entry from two sources in a fixed order: the system duration is stored first, and
 * the report parser sets a play time only where that left 0. The second function parses into a
 * fresh entry, so the play time it returns is the report's alone.
 */
#include "media/MediaProbe.h"

#include "media/MediaInfoReader.h"
#include "media/MediaReport.h"
#include "media/SystemDuration.h"
#include "settings/VexiSettings.h"

int ProbeMediaFile(const std::string& path, _tagVexiFileList& entry) {
    // The report is read over zero values whatever the sources give.
    entry.sListVideoCodec.clear();
    entry.sListAudioCodec.clear();
    entry.iListWidth = 0;
    entry.iListHeight = 0;
    entry.iListPlayTime = 0;
    entry.iListRotation = 0;
    entry.iListPixelAspect = 0;
    // Returns only after the clearing above, so a reused entry keeps no old values.
    if (g_tagVexiUserSetting.iNormNoDispVideoInfo != 0) return 0;

    entry.iListPlayTime = ReadSystemDuration(path);
    ClassicReportReader* reader = AcquireClassicReportReader();
    std::string report;
    if (reader != nullptr && reader->Read(path, report)) {
        ParseMediaReport(report, entry);
    }
    return 0;
}

int ReadReportedDuration(const std::string& path) {
    ClassicReportReader* reader = AcquireClassicReportReader();
    std::string report;
    if (reader == nullptr || !reader->Read(path, report)) return 0;
    _tagVexiFileList entry;
    ParseMediaReport(report, entry);
    return entry.iListPlayTime;
}
