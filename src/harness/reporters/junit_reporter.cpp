// SPDX-License-Identifier: MIT
// A JUnit XML report, the shape CI servers read: written whole at the end of the run,
// so standard output holds one well-formed document and nothing else.
#include <memory>
#include <string>
#include <vector>

#include <vesk/text/escape.h>
#include "detail/reporter.h"
#include "detail/text.h"

namespace vesk::harness::detail {
namespace {

std::string escaped_xml(std::string_view text) {
  return vesk::text::escaped(text, vesk::text::kXmlText);
}

// A case's class is the file it stands in, without its extension
// ("tests/cli_parse/perch_cases"): it groups a suite's cases by file on a CI server,
// and, source paths being relative to the project, reads the same on every machine.
std::string_view class_name(std::string_view source_file) {
  const auto dot = source_file.rfind('.');
  const auto slash = source_file.rfind('/');
  if (dot == std::string_view::npos || dot == 0 ||
      (slash != std::string_view::npos && dot <= slash + 1)) {
    return source_file;
  }
  return source_file.substr(0, dot);
}

// A case whose process ended early or was stopped did not fail a check: JUnit calls
// that an error.
bool is_error(const CaseResult& r) {
  return r.outcome == Outcome::Failed && (r.crashed || r.timed_out);
}

// The attempts that failed before the last one, each as a rerunFailure.
void add_reruns(std::string& xml, const CaseResult& r) {
  for (const FailedAttempt& a : r.failed_attempts) {
    xml += "      <rerunFailure type=\"assert\" message=\"" + escaped_xml(a.message) + "\"";
    if (a.captured.empty()) {
      xml += "/>\n";
    } else {
      xml += ">" + escaped_xml(a.captured) + "</rerunFailure>\n";
    }
  }
}

// A case's output, each stream in its element: what a child process wrote to
// descriptor 2 (--isolate) in system-err, the rest in system-out.
void add_output(std::string& xml, const CaseResult& r) {
  const std::string& out = r.streams ? r.streams->out : r.captured;
  if (!out.empty()) xml += "      <system-out>" + escaped_xml(out) + "</system-out>\n";
  if (r.streams && !r.streams->err.empty()) {
    xml += "      <system-err>" + escaped_xml(r.streams->err) + "</system-err>\n";
  }
}

}  // namespace

std::string junit_document(const RunSummary& s, bool show_output) {
  std::size_t errors = 0;
  for (const auto* r : s.results) errors += is_error(*r) ? 1 : 0;
  std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<testsuites>\n";
  xml += "  <testsuite name=\"test\" package=\"test\" id=\"0\" tests=\"" +
         std::to_string(s.passed + s.failed + s.ignored) + "\" failures=\"" +
         std::to_string(s.failed - errors) + "\" errors=\"" + std::to_string(errors) +
         "\" skipped=\"" + std::to_string(s.ignored) + "\" time=\"" + format_seconds(s.elapsed, 3) +
         "\">\n";
  for (const auto* r : s.results) {
    xml += "    <testcase classname=\"" + escaped_xml(class_name(r->test_case->source_file)) +
           "\" name=\"" + escaped_xml(r->test_case->name) + "\" time=\"" +
           format_seconds(r->duration, 3) + "\"";
    switch (r->outcome) {
      case Outcome::Passed:
        if ((show_output && !r->captured.empty()) || !r->failed_attempts.empty()) {
          xml += ">\n";
          add_reruns(xml, *r);
          if (show_output) add_output(xml, *r);
          xml += "    </testcase>\n";
        } else {
          xml += "/>\n";
        }
        break;
      case Outcome::Ignored:
        xml += r->message.empty()
                   ? std::string(">\n      <skipped/>\n")
                   : ">\n      <skipped message=\"" + escaped_xml(r->message) + "\"/>\n";
        xml += "    </testcase>\n";
        break;
      case Outcome::Failed: {
        const char* element = is_error(*r) ? "error" : "failure";
        const char* type = r->time_exceeded ? "time limit exceeded"
                           : r->timed_out   ? "timeout"
                           : r->crashed     ? "crash"
                                            : "assert";
        xml += ">\n      <" + std::string(element) + " type=\"" + type + "\" message=\"" +
               escaped_xml(r->message) + "\"/>\n";
        add_reruns(xml, *r);
        add_output(xml, *r);
        xml += "    </testcase>\n";
        break;
      }
    }
  }
  xml += "  </testsuite>\n</testsuites>\n";
  return xml;
}

namespace {

class JunitReporter final : public Reporter {
 public:
  JunitReporter(Console& console, const ReporterSettings& settings)
      : console_(console), show_output_(settings.show_output) {}

  void list_case(const Case& c) override { console_.write(std::string(c.name) + ": test\n"); }
  void run_finished(const RunSummary& s) override {
    console_.write(junit_document(s, show_output_));
  }

 private:
  Console& console_;
  bool show_output_;
};

}  // namespace

std::unique_ptr<Reporter> make_junit_reporter(Console& console, const ReporterSettings& settings) {
  return std::make_unique<JunitReporter>(console, settings);
}

}  // namespace vesk::harness::detail
