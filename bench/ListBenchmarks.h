#pragma once

class BenchFolders;

/// Registers the list benchmarks: reading a beginner list with its answer-file list at
/// each size, the 50 MB list, and the shuffle at each size.
void registerListBenchmarks(const BenchFolders &folders);
