#pragma once

#include <map>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

namespace bench_support
{

// Hands every report to the reporter that --benchmark_format chose and keeps each run, so that a benchmark can
// print its ratios after the table. Ratios go to stderr: stdout carries only the chosen format.
class RecordingReporter final : public benchmark::BenchmarkReporter
{
public:
    RecordingReporter() : m_display(*benchmark::CreateDefaultDisplayReporter()) {}

    bool ReportContext(const Context& context) override { return m_display.ReportContext(context); }
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs)
        {
            m_runs.insert_or_assign(run.benchmark_name(), run);
        }
        m_display.ReportRuns(runs);
    }
    void Finalize() override { m_display.Finalize(); }

    // The last run of that name, or null.
    const Run* Find(const std::string& name) const
    {
        const auto it = m_runs.find(name);
        return it == m_runs.end() ? nullptr : &it->second;
    }

    // A counter of the named run (bytes_per_second, ...), or 0.
    double Counter(const std::string& name, const std::string& counter) const
    {
        const Run* run = Find(name);
        if (run == nullptr)
        {
            return 0.0;
        }
        const auto it = run->counters.find(counter);
        return it == run->counters.end() ? 0.0 : it->second.value;
    }

private:
    benchmark::BenchmarkReporter& m_display; // the library's, never deleted
    std::map<std::string, Run> m_runs;
};

} // namespace bench_support
