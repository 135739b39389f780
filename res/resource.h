// Resource identifiers of Kalvo.exe, shared by the resource script and the code.
#pragma once

// Dialog templates
#define IDD_ABOUT 100
#define IDD_MAIN 102

// Controls
#define IDC_OUTPUT 1000
#define IDC_CLOCK 1001
#define IDC_PERIOD 1002
#define IDC_GENERATE 1003
#define IDC_HELPABOUT 1004

// Strings
#define IDS_ABOUTMENU 101
#define IDS_HELPTEXT 102

// Menu commands (system menu)
#define IDM_ABOUT 0x0010

// Icons
#define IDI_MAIN 128
