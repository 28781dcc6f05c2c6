#pragma once

#include <QString>

/// Registers the benchmarks of CHECK in a beginner window whose list holds every entry of
/// the courses under `dataFolder`: the largest molecule, a full grid, and a drawing of
/// each kind the check tells apart.
void registerCheckBenchmarks(const QString &dataFolder);

/// Closes the window and removes the folder those benchmarks made.
void closeCheckBenchmarkWindow();
