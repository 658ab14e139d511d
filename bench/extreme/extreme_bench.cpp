// Times whole export runs on inputs far beyond what a person types, each at a size N and 4N,
// and checks that the time grows no faster than the input.
#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "conversion/run_conversion.h"
#include "fakes.h"

namespace skeda {
namespace {

// Time at 4N over time at N; linear cost gives 4, the rest is measuring noise.
constexpr double kGoal = 4.4;
constexpr int kRounds = 15;

// One extreme input: what the definition holds and what the clipboard gives, at a scale.
struct Job {
  MacroDefinition definition;
  Text input;
};

struct Case {
  const char* name;
  double n;                      // the size N
  const char* unit;              // of n
  std::function<Job(int)> make;  // the job at N times the scale
};

// Overwrites more memory than the processor's caches hold, so that a run at N does not find
// its input in the cache while the one at 4N has to fetch it: both start from memory.
void EvictCaches() {
  static std::vector<unsigned char> memory(std::size_t{128} << 20);
  // Read and written byte by byte: a fill of that size goes around the caches.
  for (unsigned char& byte : memory) byte = static_cast<unsigned char>(byte + 1);
  volatile unsigned char sink = memory[memory.size() / 2];
  static_cast<void>(sink);
}

// Seconds of one export run of the job.
double Seconds(const Job& job) {
  RunOptions options{.export_to_file = true, .send_directly = false};
  RecordedDesktop desktop;
  Text input = job.input;
  EvictCaches();
  auto start = std::chrono::steady_clock::now();
  RunConversion(
      desktop.Context(job.definition, options), [&] { return std::move(input); },
      [](const Text&) { return true; });
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  if (!desktop.exports.closed || !desktop.messages.shown.empty() || desktop.exports.bytes.empty()) {
    std::fprintf(stderr, "a run did not finish its export\n");
    std::exit(2);
  }
  return seconds;
}

double Median(std::vector<double> values) {
  std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
  return values[values.size() / 2];
}

// The amount with its unit, whole numbers with grouped digits.
std::string Amount(double value, const char* unit) {
  char text[32];
  if (value != static_cast<long long>(value)) {
    std::snprintf(text, sizeof text, "%.1f", value);
    return std::string(text) + " " + unit;
  }
  const std::string digits = std::to_string(static_cast<long long>(value));
  std::string grouped;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) grouped += ',';
    grouped += digits[i];
  }
  return grouped + " " + unit;
}

const std::vector<Case>& Cases() {
  static const std::vector<Case> cases = {
      // Clipboard text of ASCII rows: a megabyte holds 2^20 characters.
      {"input text, rows of 3 fields", 12.5, "MB",
       [](int scale) {
         Job job;
         job.definition.templates[kIteration] = u"$2;";
         const Text row = u"name\t12345678\tvalue of some length for the row\r\n";
         while (job.input.size() < (std::size_t{25} << 19) * scale) job.input += row;
         return job;
       }},
      // Four million fields at N: the run reads the line once, at the speed of memory. A line
      // that the processor's last cache could hold (a million fields are 16 MB) comes back from
      // it faster than from memory even after the eviction, and the ratio measures the cache.
      {"one line of TAB-separated fields", 4000000, "fields",
       [](int scale) {
         Job job;
         job.definition.templates[kIteration] = u"$1 $9|";
         for (int i = 1; i <= 4000000 * scale; ++i) job.input += DecimalText(i) + u"\t";
         return job;
       }},
      {"template of $1$T codes, 10 lines", 25000, "codes",
       [](int scale) {
         Job job;
         for (int i = 0; i < 25000 * scale; ++i) job.definition.templates[kIteration] += u"$1$T";
         for (int i = 0; i < 10; ++i) job.input += u"ab\r\n";
         return job;
       }},
      // Every line meets the bound of one expansion.
      {"constant A holding $A, one line each", 5, "lines",
       [](int scale) {
         Job job;
         job.definition.constants[0] = u"$A";
         job.definition.templates[kIteration] = u"$A";
         for (int i = 0; i < 5 * scale; ++i) job.input += u"x\r\n";
         return job;
       }},
  };
  return cases;
}

int Main() {
  std::printf("Export runs, median of %d; goal: time at 4N / time at N <= %.1f\n\n", kRounds,
              kGoal);
  std::printf("%-38s %-16s %10s %-16s %10s %7s\n", "input", "N", "time N", "4N", "time 4N",
              "ratio");
  bool met = true;
  for (const Case& c : Cases()) {
    const Job small = c.make(1);
    const Job large = c.make(4);
    std::vector<double> small_times;
    std::vector<double> large_times;
    // The sizes take turns, so that drift of the machine hits both alike.
    for (int round = 0; round < kRounds; ++round) {
      small_times.push_back(Seconds(small));
      large_times.push_back(Seconds(large));
    }
    const double t1 = Median(small_times);
    const double t4 = Median(large_times);
    const double ratio = t4 / t1;
    met = met && ratio <= kGoal;
    std::printf("%-38s %-16s %8.1f ms %-16s %8.1f ms %7.2f%s\n", c.name,
                Amount(c.n, c.unit).c_str(), t1 * 1e3, Amount(4 * c.n, c.unit).c_str(), t4 * 1e3,
                ratio, ratio <= kGoal ? "" : "  MISSED");
  }
  return met ? 0 : 1;
}

}  // namespace
}  // namespace skeda

int main() {
  // Every block comes from the heap, and freed memory stays there. Left to itself, the
  // allocator maps blocks above a bound that it raises after the first free, up to 32 MiB: the
  // input of a run at N then goes back at no cost while the one at 4N is unmapped, and the
  // ratio measures the allocator.
  mallopt(M_MMAP_MAX, 0);
  mallopt(M_TRIM_THRESHOLD, -1);
  return skeda::Main();
}
