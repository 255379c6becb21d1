// The settings file VexiVideoSetting.ini beside the program, read once at start.
#pragma once

#include <string>

void LoadSettingsFile();
