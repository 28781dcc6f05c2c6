#pragma once

#include <QString>

#include <string>

/// Registers the benchmarks of drawing a layout from a structure alone, on the molecules
/// of the courses under `dataFolder`: the entry that takes longest and the course's
/// median entry, found by timing every entry first; and SHOW ANSWER's picture of the
/// slowest entry drawn from its name alone.
void registerLayoutBenchmarks(const QString &dataFolder);

/// Registers the making of a teacher's course of 500 names alone (the first 500 that the
/// namer names and the grid draws of the SD file `corpusFile`) into its lists, answer
/// pictures and structure files.
void registerNamedCourseBenchmark(const QString &corpusFile);

/// A note of every course entry's drawing time: the median entry and the slowest, each
/// the median of repeated drawings.
std::string layoutDrawingNote();
