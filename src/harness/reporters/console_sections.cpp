// SPDX-License-Identifier: MIT
#include "detail/console_sections.h"

#include <algorithm>
#include <vector>

#include "detail/text.h"

namespace vesk::harness::detail {
namespace {

// One "---- name stdout ----" block per result with output, then the heading again
// and every name of the section, sorted.
std::string section(std::string_view heading, const std::vector<const CaseResult*>& results,
                    const std::vector<const CaseResult*>& named) {
  std::string out = "\n";
  out += heading;
  out += ":\n";
  for (const auto* r : results) {
    // A result without output gets no block, but its name still appears in the closing list, which
    // is built from `named`.
    if (r->captured.empty()) continue;
    out += "\n---- ";
    out += r->test_case->name;
    out += " stdout ----\n";
    out += r->captured;
    out += '\n';
  }
  // The names are sorted in a list of their own, so the output blocks above keep the order of
  // `results`.
  std::vector<std::string_view> names;
  for (const auto* r : named) names.push_back(r->test_case->name);
  std::sort(names.begin(), names.end());
  out += '\n';
  out += heading;
  out += ":\n";
  for (const auto name : names) {
    out += "    ";
    out += name;
    out += '\n';
  }
  return out;
}

// The failed attempts of the cases that passed only when run again, then their names.
std::string flaky_section(const std::vector<const CaseResult*>& flaky) {
  std::string out = "\nflaky:\n";
  std::vector<std::string_view> names;
  for (const auto* r : flaky) {
    names.push_back(r->test_case->name);
    // The last attempt is not among the failed ones, hence the extra one: two failures and then a
    // pass give "attempt 1 of 3" and "attempt 2 of 3".
    const std::size_t attempts = r->failed_attempts.size() + 1;
    for (std::size_t i = 0; i < r->failed_attempts.size(); ++i) {
      const FailedAttempt& a = r->failed_attempts[i];
      out += "\n---- ";
      out += r->test_case->name;
      out += " stdout, attempt " + std::to_string(i + 1) + " of " + std::to_string(attempts) +
             " (failed) ----\n";
      // An attempt that captured nothing shows its failure message instead, so its block is not
      // left blank.
      out += a.captured.empty() ? a.message + "\n" : a.captured;
      out += '\n';
    }
  }
  std::sort(names.begin(), names.end());
  out += "\nflaky:\n";
  for (const auto name : names) {
    out += "    ";
    out += name;
    out += '\n';
  }
  return out;
}

// "NAME: REASON" per ignored case that has a reason, sorted by name.
std::string ignored_section(std::vector<const CaseResult*> ignored) {
  // The vector is taken by value, so sorting these pointers leaves the caller's order alone.
  std::sort(ignored.begin(), ignored.end(), [](const CaseResult* a, const CaseResult* b) {
    return a->test_case->name < b->test_case->name;
  });
  std::string out = "\nignored:\n";
  for (const auto* r : ignored) {
    out += "    ";
    out += r->test_case->name;
    // The caller passes in only results with a message, so no line ends in a bare colon.
    out += ": " + r->message + "\n";
  }
  return out;
}

}  // namespace

// Without colour the text comes back unchanged. Otherwise it stands between a colour code and the
// reset code, so the colour does not run on into what is written next. A paint that is neither
// green nor red comes out yellow.
std::string painted(std::string_view text, Paint paint, bool color) {
  if (!color) return std::string(text);
  const char* code = paint == Paint::Green ? "\x1b[32m"
                     : paint == Paint::Red ? "\x1b[31m"
                                           : "\x1b[33m";
  return code + std::string(text) + "\x1b[0m";
}

std::string running_line(std::size_t selected, const ReporterSettings& settings) {
  std::string out = "\nrunning " + count_of_tests(selected) + "\n";
  // The seed is shown even when the runner drew it from the clock, so that a shuffled order can be
  // asked for again.
  if (settings.shuffle_seed)
    out += "shuffle seed: " + std::to_string(*settings.shuffle_seed) + "\n";
  return out;
}

// The seconds are the configured threshold, not the time this case has taken so far.
std::string long_running_line(const Case& c, const ReporterSettings& settings) {
  return "test " + std::string(c.name) + " has been running for over " +
         std::to_string(settings.long_running_seconds) + " seconds\n";
}

std::string closing_sections(const RunSummary& summary, const ReporterSettings& settings,
                             IgnoredReasons ignored) {
  std::vector<const CaseResult*> passed;
  std::vector<const CaseResult*> failed;
  std::vector<const CaseResult*> flaky;
  std::vector<const CaseResult*> ignored_with_reason;
  // The tests are independent, not a chain: a flaky result also counts as passed, or as failed
  // where the runner turns flaky cases into failures, and so can appear in two sections.
  for (const auto* r : summary.results) {
    if (r->outcome == Outcome::Passed) passed.push_back(r);
    if (r->outcome == Outcome::Failed) failed.push_back(r);
    if (r->outcome == Outcome::Ignored && !r->message.empty()) ignored_with_reason.push_back(r);
    if (r->flaky) flaky.push_back(r);
  }
  std::string out;
  // A section with no results is left out altogether, heading included. Successes also need the
  // show-output setting, while failures are listed whatever it says.
  if (settings.show_output && !passed.empty()) out += section("successes", passed, passed);
  if (!flaky.empty()) out += flaky_section(flaky);
  if (!failed.empty()) out += section("failures", failed, failed);
  if (ignored == IgnoredReasons::Listed && !ignored_with_reason.empty()) {
    out += ignored_section(ignored_with_reason);
  }

  out += "\ntest result: ";
  // The verdict rests on the count of failed cases alone, so a flaky case that ended as passed
  // still leaves it "ok".
  out += summary.failed == 0 ? painted("ok", Paint::Green, settings.color)
                             : painted("FAILED", Paint::Red, settings.color);
  // The flaky count is added only when retries are on; without them the line goes straight from
  // "filtered out" to "finished in".
  out += ". " + std::to_string(summary.passed) + " passed; " + std::to_string(summary.failed) +
         " failed; " + std::to_string(summary.ignored) + " ignored; " +
         std::to_string(summary.measured) + " measured; " + std::to_string(summary.filtered_out) +
         " filtered out; " +
         (settings.retries ? std::to_string(summary.flaky) + " flaky; " : std::string()) +
         "finished in " + format_seconds(summary.elapsed, 2) + "s\n\n";
  return out;
}

}  // namespace vesk::harness::detail
