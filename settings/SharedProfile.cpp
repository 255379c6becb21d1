#include "settings/SharedProfile.h"

#include <windows.h>

#include "base/FileChecks.h"
#include "base/KeptFile.h"
#include "settings/SettingsKeys.h"

namespace {

constexpr char kUserFileName[] = "VexiVideoProfile.ini";
// Texts are read as 258 characters at most, as in the settings file.
constexpr DWORD kReadBufferSize = kTextCapacity - 1;

// One store of the section: win.ini through the profile functions (no path),
// or a private file by the same rules.
class SectionStore {
public:
    SectionStore() = default;  // win.ini
    explicit SectionStore(std::string path) : path_(std::move(path)) {}

    void ReadText(const char* key, const char* defaultText, char (&field)[kTextCapacity]) const {
        if (path_.empty()) {
            ::GetProfileStringA(kSharedProfileSection, key, defaultText, field, kReadBufferSize);
        } else {
            ::GetPrivateProfileStringA(kSharedProfileSection, key, defaultText, field, kReadBufferSize, path_.c_str());
        }
    }
    int ReadInt(const char* key, int defaultValue) const {
        const UINT value = path_.empty()
                               ? ::GetProfileIntA(kSharedProfileSection, key, defaultValue)
                               : ::GetPrivateProfileIntA(kSharedProfileSection, key, defaultValue, path_.c_str());
        return static_cast<int>(value);
    }
    bool WriteText(const char* key, const char* text) const {
        const BOOL written = path_.empty()
                                 ? ::WriteProfileStringA(kSharedProfileSection, key, text)
                                 : ::WritePrivateProfileStringA(kSharedProfileSection, key, text, path_.c_str());
        return written != FALSE;
    }
    void RemoveSection() const {
        if (!path_.empty()) ::WritePrivateProfileStringA(kSharedProfileSection, nullptr, nullptr, path_.c_str());
    }

    bool HoldsValidVersion() const {
        char version[kTextCapacity] = "";
        ReadText(kVersionKey, "", version);
        return SettingsVersionText() == version;
    }

    // Writes the version first, then the ten entries; true when every write
    // succeeded and the version reads back (the store really keeps the section).
    bool WriteSection() const {
        bool written = WriteText(kVersionKey, SettingsVersionText().c_str());
        for (const SettingKey& key : kSharedProfileKeys) {
            if (const int* value = key.IntField(g_tagVexiUserSetting)) {
                written = WriteText(key.key, std::to_string(*value).c_str()) && written;
            } else {
                written = WriteText(key.key, *key.Text(g_tagVexiUserSetting, g_tagVexiMainSetting)) && written;
            }
        }
        return written && HoldsValidVersion();
    }

    // Reads the ten entries into the working records; defaults from the default instances.
    void ReadSection() const {
        for (const SettingKey& key : kSharedProfileKeys) {
            if (int* field = key.IntField(g_tagVexiUserSetting)) {
                *field = ReadInt(key.key, *key.IntField(g_tagVexiUserSettingDefault));
            } else {
                ReadText(key.key, *key.Text(g_tagVexiUserSettingDefault, g_tagVexiMainSettingDefault),
                         *key.Text(g_tagVexiUserSetting, g_tagVexiMainSetting));
            }
        }
    }

private:
    std::string path_;
};

bool CreateUserFolder() {
    const std::string folder = UserDataFolder();
    return !folder.empty() && (::CreateDirectoryA(folder.c_str(), nullptr) || ::GetLastError() == ERROR_ALREADY_EXISTS);
}

}  // namespace

std::string SharedProfileUserFilePath() {
    const std::string folder = UserDataFolder();
    return folder.empty() ? folder : folder + "\\" + kUserFileName;
}

void LoadSharedProfile() {
    const std::string userFile = SharedProfileUserFilePath();
    if (!userFile.empty() && FileExists(userFile)) {
        const SectionStore userStore(userFile);
        if (userStore.HoldsValidVersion()) {
            userStore.ReadSection();
            return;
        }
    }
    const SectionStore winIni;
    if (winIni.HoldsValidVersion()) winIni.ReadSection();
}

void SaveSharedProfile() {
    const std::string userFile = SharedProfileUserFilePath();
    if (SectionStore().WriteSection()) {
        // win.ini holds the newest section: an older per-user copy must not shadow it.
        if (!userFile.empty() && FileExists(userFile)) SectionStore(userFile).RemoveSection();
        return;
    }
    if (CreateUserFolder()) SectionStore(userFile).WriteSection();
}
