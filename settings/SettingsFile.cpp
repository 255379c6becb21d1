// Placeholder until the settings file lands.
#include "settings/SettingsFile.h"

void LoadSettingsFile() {}
