#pragma once

#include <string>

class BenchFolders;

/// Registers the benchmarks of the real windows: opening the builder windows from the
/// main window's menu, and each builder command with the repaint it causes.
void registerWindowBenchmarks(const BenchFolders &folders);

/// What the first opening of each builder window cost, one-time costs included; empty
/// when no window was opened.
std::string firstOpeningNote();

/// Closes the windows the benchmarks opened; call before the application goes.
void closeBenchmarkWindows();
