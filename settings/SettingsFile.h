// The settings file VexiVideoSetting.ini beside the program, read once at start.
#pragma once

// Reads the file when its version is "1.0": the language name (without the key,
// the user's default language), then every field of both working records; the
// loaded records then become the defaults.
void LoadSettingsFile();
