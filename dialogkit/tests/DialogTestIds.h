/*
 * Ids by which the tests name the probe dialog and its controls.
 */
#pragma once
#define IDD_PROBE 900
#define IDC_PROBE_EDIT 901
#define IDC_PROBE_LIST 902
#define IDC_PROBE_CHECK 903
#define IDC_PROBE_GO 904
