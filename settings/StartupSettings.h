// The settings work of the main window's start-up, in its order: locale
// defaults, the built-in records, the settings file (whose values become the
// defaults), the shared profile (which wins for its ten entries), and the
// width and height completed by the ratio.
#pragma once

void LoadStartupSettings();
