#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

/// One line of the closing table: the benchmarks it sums and the time it must stay within.
struct TableRow
{
    std::string label;
    std::vector<std::string> benchmarks; ///< their medians are added up
    double targetMs = 0;                 ///< 0: no target, shown for information
};

/// Prints the usual console report, keeps the median of every benchmark, and ends with a
/// table of those medians against their targets and a table of how the list work grows.
class MedianTable : public benchmark::ConsoleReporter
{
public:
    MedianTable(std::vector<TableRow> rows, std::vector<std::string> growthSeries,
                std::vector<int> growthSizes);

    void ReportRuns(const std::vector<Run> &runs) override;
    void Finalize() override;

private:
    std::optional<double> medianMs(const std::string &name) const;
    void printTargets() const;
    void printGrowth() const;

    std::vector<TableRow> m_rows;
    std::vector<std::string> m_growthSeries;
    std::vector<int> m_growthSizes;
    std::map<std::string, double> m_medianMs;
    std::map<std::string, double> m_singleRunMs; ///< used when a run had no repetitions
};
