// Reads one key of an initialisation file (the settings file, the extended
// parameter file) through the platform's profile functions.
#pragma once

#include <string>

#include "settings/VexiSettings.h"

// A text of at most 258 characters, `defaultText` when the key is missing.
void ReadProfileValue(const char* section, const char* key, const char* defaultText, const std::string& path,
                      char (&field)[kTextCapacity]);

// An integer as the platform reads it, `defaultValue` when the key is missing.
void ReadProfileValue(const char* section, const char* key, int defaultValue, const std::string& path, int& field);

// Whether `section` holds `key` at all, with any value, an empty one included.
bool HasProfileKey(const char* section, const char* key, const std::string& path);
