/*
 * Gives the template id that MinimalDialog.cpp passes to DialogBoxParamA.
 */
#pragma once
#define IDD_MINIMAL_DIALOG 100
