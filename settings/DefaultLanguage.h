// The language a start uses when the settings file has no language key at all.
#pragma once

#include <string>

// "English" when English.txt lies beside the program and the user's display
// language is not Chinese; otherwise "", the Chinese texts of the templates.
std::string DefaultLanguageName();
