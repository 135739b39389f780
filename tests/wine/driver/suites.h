#pragma once
// The runs of the Wine test driver.

#include <string>

#include "driver.h"

namespace kalvo::wine {

struct Options {
  std::wstring exe;     // Kalvo.exe
  std::wstring probe;   // the probe DLL
  std::wstring outDir;  // where screenshots go
};

// Reads the exe's resources as data and compares them with the expected set.
void CheckResources(const Options& options, CChecks& checks);
// Works through the main dialog, its messages, the About box and the ways out.
void CheckDialog(const Options& options, CChecks& checks);
// Long texts and 2,000 presses of Generate; prints resource figures before and after.
void Soak(const Options& options, CChecks& checks);
// Drops a test language library beside the exe and checks how it is used.
void CheckLanguageLibrary(const Options& options, CChecks& checks);
// Starts the exe, sees its main dialog with the help text, closes it.
void CheckStarts(const Options& options, CChecks& checks);

}  // namespace kalvo::wine
