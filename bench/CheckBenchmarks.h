#pragma once

#include <QString>

/// Registers the benchmarks of CHECK in a beginner window whose list holds every entry of
/// the courses under `dataFolder`: the largest molecule, a full grid, and a drawing of
/// each kind the check tells apart.
void registerCheckBenchmarks(const QString &dataFolder);

/// Times CHECK of each shipped entry drawn right, in the window of those benchmarks, and
/// prints the slowest.
void printEveryShippedEntry(const QString &dataFolder);

/// Prints the memory a CHECK takes that searches 999 other entries, each a structure file
/// of 999 atoms, and what stays after the window closes.
void printManyStructuresMemory();

/// Closes the window and removes the folder those benchmarks made.
void closeCheckBenchmarkWindow();
