// Resource identifiers of the bare dialog program.
#pragma once

// Dialog templates
#define IDD_BARE 100

// Controls
#define IDC_TEXT 1000

// Strings
#define IDS_TEXT 101
