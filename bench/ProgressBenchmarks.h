#pragma once

/// Registers the benchmarks of the progress record: a check recorded on the window's
/// thread and written on the recorder's, the progress window opened on 100,000 rows to its
/// first paint, and the export of those rows.
void registerProgressBenchmarks();

/// Closes what the progress benchmarks opened; call before the application goes.
void closeProgressBenchmarks();
