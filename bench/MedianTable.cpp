#include "MedianTable.h"

#include <cmath>
#include <cstdio>

#include <unistd.h>

namespace {

// The benchmark's own name and arguments, without the suffixes the library adds.
std::string keyOf(const benchmark::BenchmarkReporter::Run &run)
{
    const auto &name = run.run_name;
    return name.args.empty() ? name.function_name : name.function_name + '/' + name.args;
}

double toMs(const benchmark::BenchmarkReporter::Run &run)
{
    return run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit) * 1e3;
}

std::string showMs(double ms)
{
    char text[32];
    if (ms < 0.01)
        std::snprintf(text, sizeof text, "%.2f µs", ms * 1e3);
    else if (ms < 1)
        std::snprintf(text, sizeof text, "%.1f µs", ms * 1e3);
    else
        std::snprintf(text, sizeof text, "%.2f ms", ms);
    return text;
}

} // namespace

MedianTable::MedianTable(std::vector<TableRow> rows, std::vector<std::string> growthSeries,
                         std::vector<int> growthSizes)
    // Colours only on a terminal: the report is often kept in a file.
    : ConsoleReporter(isatty(fileno(stdout)) ? OO_ColorTabular : OO_Tabular),
      m_rows(std::move(rows)), m_growthSeries(std::move(growthSeries)),
      m_growthSizes(std::move(growthSizes))
{
}

void MedianTable::ReportRuns(const std::vector<Run> &runs)
{
    ConsoleReporter::ReportRuns(runs);
    for (const Run &run : runs) {
        if (run.error_occurred)
            continue;
        if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
            m_medianMs[keyOf(run)] = toMs(run);
        else if (run.run_type == Run::RT_Iteration)
            m_singleRunMs[keyOf(run)] = toMs(run);
    }
}

std::optional<double> MedianTable::medianMs(const std::string &name) const
{
    if (auto found = m_medianMs.find(name); found != m_medianMs.end())
        return found->second;
    if (auto found = m_singleRunMs.find(name); found != m_singleRunMs.end())
        return found->second;
    return std::nullopt;
}

void MedianTable::Finalize()
{
    printTargets();
    printGrowth();
    std::fflush(stdout);
    ConsoleReporter::Finalize();
}

void MedianTable::printTargets() const
{
    std::printf("\n| Measurement (median) | Time | Target | |\n|---|---|---|---|\n");
    for (const TableRow &row : m_rows) {
        double sum = 0;
        bool measured = true;
        for (const std::string &name : row.benchmarks) {
            const auto ms = medianMs(name);
            measured = measured && ms.has_value();
            sum += ms.value_or(0);
        }
        if (!measured)
            continue; // filtered out on the command line
        const std::string target = row.targetMs > 0 ? "≤ " + showMs(row.targetMs) : "";
        const char *verdict = row.targetMs <= 0 ? "" : sum <= row.targetMs ? "met" : "MISSED";
        std::printf("| %s | %s | %s | %s |\n", row.label.c_str(), showMs(sum).c_str(),
                    target.c_str(), verdict);
    }
}

void MedianTable::printGrowth() const
{
    bool measured = false;
    for (const std::string &series : m_growthSeries)
        for (int n : m_growthSizes)
            measured = measured || medianMs(series + '/' + std::to_string(n)).has_value();
    if (!measured)
        return;
    std::printf("\n| Names |");
    for (const std::string &series : m_growthSeries)
        std::printf(" %s | per name |", series.c_str());
    std::printf("\n|---|");
    for (std::size_t k = 0; k < m_growthSeries.size(); ++k)
        std::printf("---|---|");
    std::printf("\n");
    for (int n : m_growthSizes) {
        std::printf("| %d |", n);
        for (const std::string &series : m_growthSeries) {
            const auto ms = medianMs(series + '/' + std::to_string(n));
            if (ms)
                std::printf(" %s | %s |", showMs(*ms).c_str(), showMs(*ms / n).c_str());
            else
                std::printf(" – | – |");
        }
        std::printf("\n");
    }
    // The exponent k of time ∝ n^k between the smallest and the largest list.
    if (m_growthSizes.size() < 2)
        return;
    const int small = m_growthSizes.front();
    const int large = m_growthSizes.back();
    for (const std::string &series : m_growthSeries) {
        const auto a = medianMs(series + '/' + std::to_string(small));
        const auto b = medianMs(series + '/' + std::to_string(large));
        if (!a || !b || *a <= 0)
            continue;
        const double ratio = *b / *a;
        std::printf("%s: %d → %d names takes %.1f× as long (time grows as n^%.2f)\n",
                    series.c_str(), small, large, ratio,
                    std::log(ratio) / std::log(double(large) / small));
    }
}
