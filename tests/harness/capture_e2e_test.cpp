// SPDX-License-Identifier: MIT
// End-to-end: with --isolate, whatever a case's process writes, by any way and however
// much, is its own: kept in its section of every report (capture on) or passed on line
// by line with its name (capture off), never loose on the console.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <future>
#include <string>
#include <vector>

#include "child_process.h"
#include "output_text.h"
#include "report_checks.h"

namespace {

using harness_tests::StateDir;
using test_support::ChildResult;
using test_support::count;
using test_support::lines_of;

// Under wine each write to a pipe passes through its server, some 0.1 ms a line and far
// more on a loaded machine: there the bulk is 128 KiB (still twice a pipe's buffer) and
// the limit leaves it time to the full even then (the hanging case waits it out).
#ifdef _WIN32
constexpr int kBulkLines = 4096;
const std::string kTimeout = "20";
#else
constexpr int kBulkLines = 131072;
const std::string kTimeout = "1";
#endif

// What each case of the capture fixture writes, and where it lands (fd 2: system-err).
struct Marked {
  std::string name;
  std::string marker;
  bool on_stderr = false;
  bool passes = false;
};

const std::vector<Marked> kMarked = {
    {"by_printf", "marker-printf 1\n"},
    {"by_cout", "marker-cout\n", false, true},
    {"by_write_out", "marker-write-out"},
    {"by_write_err", "marker-write-err\n", true},
    {"by_write_err", "marker-out-beside-err\n"},
// Its grandchild is sh, which a Windows program under wine cannot start.
#if HARNESS_HAS_POSIX_PROCESSES
    {"by_grandchild", "marker-grandchild\n"},
#endif
    {"by_hang", "marker-hang\n"},
    {"by_exit", "marker-exit\n"},
};

const std::string kHangNote =
    "note: the test ran past its time limit of " + kTimeout + "s and was stopped\n";
const std::string kExitNote =
    "note: the test process exited with status 3 before the test finished\n";

std::vector<std::string> bulk_lines(const std::string& prefix) {
  std::vector<std::string> lines;
  char line[40];
  for (int i = 0; i < kBulkLines; ++i) {
    std::snprintf(line, sizeof line, "marker-bulk %019d", i);
    lines.push_back(prefix + line);
  }
  return lines;
}

std::string joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const auto& l : lines) text += l + "\n";
  return text;
}

ChildResult run_capture(std::vector<std::string> args) {
  args.insert(args.begin(), {"--isolate", "--timeout", kTimeout});
  test_support::ChildOptions o;
  o.env["FIXTURE_BULK_LINES"] = std::to_string(kBulkLines);
  return test_support::run_child(HARNESS_CAPTURE_FIXTURE, args, o);
}

// The fixture's texts as a report shows them: only their line ends are escaped.
std::string shown_in(const std::string& format, const std::string& text) {
  const std::string line_end = format == "json" ? "\\n" : format == "junit" ? "&#10;" : "\n";
  std::string out;
  for (const char c : text) out += c == '\n' ? line_end : std::string(1, c);
  return out;
}

// The part of a report that belongs to case `name`; empty when it has none.
std::string section_of(const std::string& report, const std::string& format,
                       const std::string& name) {
  auto between = [&](const std::string& begin, const std::vector<std::string>& ends) {
    const auto from = report.find(begin);
    if (from == std::string::npos) return std::string();
    auto to = std::string::npos;
    for (const auto& e : ends) to = std::min(to, report.find(e, from + begin.size()));
    return report.substr(from, to == std::string::npos ? to : to - from);
  };
  if (format == "json") return between(R"({"type":"test","name":")" + name + "\"", {"\n"});
  if (format == "junit") return between("name=\"" + name + "\"", {"</testcase>", "<testcase "});
  return between("\n---- " + name + " stdout ----\n",
                 {"\n\n---- ", "\n\nfailures:\n", "\n\nsuccesses:\n"});
}

// Each case's text once, in its own section and nowhere else, the 4 MiB whole, the
// hang and the exit with their notes, and the report itself whole.
TEST(Capture, ACaseProcessOutputStaysInItsSectionInEveryFormat) {
  struct Row {
    std::string format;
    std::vector<std::string> extra;
    bool shows_passes = false;
    std::size_t times = 1;  // how often a failed case's text is shown (attempts)
  };
  const std::vector<Row> rows = {
      {"pretty", {}},
      {"terse", {}},
      {"json", {}},
      {"junit", {"--retries", "1"}, false, 2},  // the issue's run
      {"pretty", {"--show-output"}, true},
  };
  std::vector<std::future<ChildResult>> runs;
  for (const auto& row : rows) {
    std::vector<std::string> args{"--test-threads", "4", "--format", row.format};
    args.insert(args.end(), row.extra.begin(), row.extra.end());
    runs.push_back(std::async(std::launch::async, run_capture, args));
  }
  const std::string bulk = joined(bulk_lines(""));
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const Row& row = rows[i];
    SCOPED_TRACE(row.format + " " + ::testing::PrintToString(row.extra));
    const ChildResult r = runs[i].get();
    EXPECT_EQ(r.status, 101);
    EXPECT_EQ(r.err, "");
    StateDir state;
    if (row.format == "json") {
      EXPECT_EQ(harness_tests::json_errors(r.out, state), "");
    } else if (row.format == "junit") {
      EXPECT_EQ(harness_tests::schema_errors(r.out, state), "");
    }
    auto shown = [&](const std::string& text) { return shown_in(row.format, text); };

    for (const auto& m : kMarked) {
      SCOPED_TRACE(m.name + ": " + m.marker);
      const std::string section = section_of(r.out, row.format, m.name);
      const std::size_t times = m.passes ? (row.shows_passes ? 1 : 0) : row.times;
      EXPECT_EQ(count(r.out, shown(m.marker)), times) << r.out.substr(0, 4000);
      EXPECT_EQ(count(section, shown(m.marker)), times) << section;
      if (row.format == "junit" && !m.passes) {
        const std::string element = m.on_stderr ? "system-err" : "system-out";
        EXPECT_NE(section.find("<" + element + ">" + shown(m.marker)), std::string::npos)
            << section;
      }
    }
    const std::string bulk_section = section_of(r.out, row.format, "by_bulk");
    EXPECT_EQ(count(r.out, "marker-bulk "), kBulkLines * row.times);
    EXPECT_NE(bulk_section.find(shown(bulk)), std::string::npos);
    EXPECT_NE(section_of(r.out, row.format, "by_hang").find(shown("marker-hang\n" + kHangNote)),
              std::string::npos)
        << section_of(r.out, row.format, "by_hang");
    EXPECT_NE(section_of(r.out, row.format, "by_exit").find(shown("marker-exit\n" + kExitNote)),
              std::string::npos)
        << section_of(r.out, row.format, "by_exit");
  }
}

// Capture off: each process's lines reach the runner's stream of the same number,
// whole, with the case's name when cases run side by side, and as they are with one
// worker, as in-process.
TEST(Capture, NoCapturePassesLinesOnToTheRightStream) {
  struct Row {
    std::string threads;
    bool prefixed;
  };
  const std::vector<Row> rows = {{"4", true}, {"1", false}};
  std::vector<std::future<ChildResult>> runs;
  for (const auto& row : rows) {
    runs.push_back(
        std::async(std::launch::async, run_capture,
                   std::vector<std::string>{"--no-capture", "--test-threads", row.threads}));
  }
  for (std::size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE("--test-threads " + rows[i].threads);
    const ChildResult r = runs[i].get();
    EXPECT_EQ(r.status, 101);
    auto prefix = [&](const std::string& name) {
      return rows[i].prefixed ? "[" + name + "] " : std::string();
    };
    for (const auto& m : kMarked) {
      SCOPED_TRACE(m.name + ": " + m.marker);
      const std::string& right = m.on_stderr ? r.err : r.out;
      const std::string& wrong = m.on_stderr ? r.out : r.err;
      // A line begun and not ended is ended for its prefix, so it cannot run on.
      std::string line = prefix(m.name) + m.marker;
      if (rows[i].prefixed && !line.ends_with('\n')) line += '\n';
      EXPECT_EQ(count(right, line), 1u) << right.substr(0, 4000);
      EXPECT_EQ(count(wrong, m.marker), 0u);
    }
    std::vector<std::string> bulk;
    for (const auto& l : lines_of(r.out)) {
      const auto at = l.find("marker-bulk ");
      // With one worker the first line follows the runner's "test by_bulk ... ".
      if (at != std::string::npos) bulk.push_back(rows[i].prefixed ? l : l.substr(at));
    }
    EXPECT_TRUE(bulk == bulk_lines(prefix("by_bulk"))) << bulk.size() << " bulk lines";
    if (rows[i].prefixed) {
      for (const auto& l : lines_of(r.out + r.err)) {
        if (l.find("marker-") == std::string::npos) continue;
        EXPECT_TRUE(l.starts_with("[by_")) << l;
      }
    }
  }
}

}  // namespace
