#include "engine/ConvertScriptWriter.h"

#include <cstring>

#include "base/FileChecks.h"
#include "base/PathParts.h"
#include "base/ProgramDirectory.h"
#include "engine/EncoderInterface.h"
#include "engine/ScriptFile.h"
#include "engine/SubtitleFont.h"
#include "settings/VexiSettings.h"

std::string ConvertScriptPath() { return GetProgramFolder() + "\\" + kScriptFileName; }

std::string EncoderBeside(const std::string& scriptPath) {
    const std::string folder = FolderOf(scriptPath);
    return folder.empty() ? std::string() : folder + kEncoderFileName;
}

namespace {

// The lines name `font` while the script is built; the settings keep the user's.
class FontForScript {
public:
    explicit FontForScript(const std::string& font) : kept_(g_tagVexiUserSetting.sSubFontFile) { Store(font); }
    ~FontForScript() { Store(kept_); }
    FontForScript(const FontForScript&) = delete;
    FontForScript& operator=(const FontForScript&) = delete;

private:
    static void Store(const std::string& font) {
        std::strncpy(g_tagVexiUserSetting.sSubFontFile, font.c_str(), kTextCapacity - 1);
        g_tagVexiUserSetting.sSubFontFile[kTextCapacity - 1] = '\0';
    }
    std::string kept_;
};

}  // namespace

ConvertScript MakeConvertScript(const std::vector<_tagVexiFileList>& entries, std::string outputFolder,
                                const std::string& mark) {
    if (!outputFolder.empty() && !FolderExists(outputFolder)) outputFolder.clear();
    // A font file that exists is used as the settings say, and the lines stay as they were.
    const std::string font = SubtitleFontFile(g_tagVexiUserSetting.sSubFontFile);
    if (font.empty() || font == g_tagVexiUserSetting.sSubFontFile) {
        return BuildConvertScript(entries, outputFolder, mark, GetProgramFolder(), ReadFileHead, IdentifyFile);
    }
    const FontForScript instead(font);
    ConvertScript script =
        BuildConvertScript(entries, outputFolder, mark, GetProgramFolder(), ReadFileHead, IdentifyFile);
    script.fontInstead = font;
    return script;
}

// A script cut short must not count as written.
bool WriteConvertScript(const ConvertScript& script) { return WriteScriptFile(ConvertScriptPath(), script.Text()); }
