/*
 * Hands the ANSI code page of the user's locale, as a number, to ApplyLocaleCodePage.
 */
#include <windows.h>

#include <cstdlib>

#include "settings/VexiSettings.h"

void InitLocaleDefaults() {
    char codePage[32] = "";
    ::GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_IDEFAULTANSICODEPAGE, codePage, sizeof codePage);
    ApplyLocaleCodePage(std::atoi(codePage));
}
