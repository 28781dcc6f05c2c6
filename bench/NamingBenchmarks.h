#pragma once

class QString;

/// Registers the benchmarks of the Name It window on the program folder `folder`: the
/// window opened to its first paint (its course loaded, and kept), CHECK of a name of each
/// kind, and the Next commands.
void registerNamingBenchmarks(const QString &folder);

/// Closes what the naming benchmarks opened; call before the application goes.
void closeNamingBenchmarks();
