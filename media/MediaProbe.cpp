#include "media/MediaProbe.h"

#include "media/MediaInfoLibrary.h"
#include "media/MediaInfoReport.h"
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
    if (g_tagVexiUserSetting.iNormNoDispVideoInfo != 0) return 0;

    entry.iListPlayTime = ReadSystemDuration(path);
    const MediaInfoFunctions* library = AcquireMediaInfoLibrary();
    std::string report;
    if (library != nullptr && ReadClassicMediaReport(*library, path, report)) {
        ParseMediaReport(report, entry);
    }
    return 0;
}
