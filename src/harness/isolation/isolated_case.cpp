// SPDX-License-Identifier: MIT
#include "detail/isolated_case.h"

#include <algorithm>
#include <utility>

#include "detail/child_protocol.h"
#include "detail/console.h"

namespace vesk::harness::detail {

// Turns the bytes one child process sends, and the way it ended, into the CaseResult of its case.
// take() receives bytes as they are read and, by the capture option, collects descriptors 1 and 2
// or hands their whole lines to pass_on(); output records from the result pipe are collected
// either way. finish() comes once, after the last take(): it flushes unfinished lines, decodes
// what is left in results_, and lets an abnormal end override the outcome the child reported. It
// moves the collected text out, so the object is spent afterwards.
std::string seconds_text(std::chrono::milliseconds ms) {
  std::string text = std::to_string(ms.count() / 1000);
  if (const auto rest = ms.count() % 1000; rest != 0) {
    std::string fraction = std::to_string(rest);
    // The zeros keep the place value: 1050 ms leaves 50, padded to "050" and trimmed to "05", for
    // "1.05s".
    fraction.insert(0, 3 - fraction.size(), '0');
    while (fraction.back() == '0') fraction.pop_back();
    text += "." + fraction;
  }
  return text + "s";
}

void IsolatedCase::take(Stream s, std::string_view bytes) {
  if (s == kResult) {
    results_ += bytes;
    std::string text;
    // A record split between two reads stays in results_ until its remainder arrives, and the
    // result record stays there for finish().
    results_.erase(0, take_output_records(results_, text));
    captured_ += text;
    streams_.out += text;
  } else if (context_->options->capture) {
    captured_ += bytes;
    (s == kOut ? streams_.out : streams_.err) += bytes;
  } else {
    partial_[s] += bytes;
    pass_on(s, false);
  }
}

// Capture off: the whole lines of `s` go to the runner's own stream, each with the
// case's name when cases run side by side; at the end, the unfinished line too (a line
// of its own then, unless there is one worker and so no other case's line to run into).
void IsolatedCase::pass_on(Stream s, bool at_end) {
  std::string& pending = partial_[s];
  const std::size_t last = pending.rfind('\n');
  // With "ab\ncd" pending, 3 bytes go out now and "cd" waits; at the end all that is pending goes.
  const std::size_t whole = at_end ? pending.size() : last == std::string::npos ? 0 : last + 1;
  if (whole == 0) return;
  Console& console = s == kOut ? *context_->out : *context_->err;
  if (context_->options->test_threads <= 1) {
    console.write(std::string_view(pending).substr(0, whole));
  } else {
    const std::string prefix = "[" + std::string(case_->name) + "] ";
    std::string lines;
    std::size_t begin = 0;
    while (begin < whole) {
      // Without a further newline find() gives npos, which min() brings down to whole - 1, so
      // `end` stops at `whole`.
      const std::size_t end = std::min(pending.find('\n', begin), whole - 1) + 1;
      lines += prefix;
      lines.append(pending, begin, end - begin);
      if (lines.back() != '\n') lines += '\n';
      begin = end;
    }
    console.write(lines);
  }
  pending.erase(0, whole);
}

void IsolatedCase::finish(const ProcessEnd& end, std::optional<std::chrono::milliseconds> timeout,
                          CaseResult& r) {
  if (!context_->options->capture) {
    // Done before a note or hint is written below, so the case's last partial line comes ahead of
    // it.
    pass_on(kOut, true);
    pass_on(kErr, true);
  }
  r = CaseResult{};
  r.test_case = case_;
  ChildMessages m = decode_child_messages(results_);
  std::string note;
  // Tested first because a child stopped at its limit usually dies by a signal too, and would
  // otherwise be reported as killed.
  if (end.timed_out) {
    r.timed_out = true;
    note = "the test ran past its time limit of " +
           seconds_text(timeout.value_or(std::chrono::milliseconds(0))) + " and was stopped";
  } else if (!end.killed_by.empty()) {
    note = "the test process was killed by " + end.killed_by;
  } else if (end.exit_status && !m.result) {
    note = "the test process exited with status " + std::to_string(*end.exit_status) +
           " before the test finished";
  } else if (end.exit_status && *end.exit_status != 0) {
    note = "the test process exited with status " + std::to_string(*end.exit_status) +
           " after the test ended";
  } else if (m.malformed || !m.result) {
    note = "the test process sent a result the runner cannot read";
  }

  std::string report;
  if (m.result) {
    r.outcome = m.result->outcome;
    r.time_exceeded = m.result->time_exceeded;
    r.time_warning = m.result->time_warning;
    r.duration = m.result->duration;
    r.message = std::move(m.result->message);
    report = std::move(m.result->report);
  } else {
    // No result means no duration from the child, so the runner's own clock stands in, process
    // startup included.
    r.duration = Clock::now() - started_;
  }
  bool hint = false;
  if (!note.empty()) {
    // Overrides even a pass the child reported, as when it exits with a nonzero status after
    // sending its result.
    r.outcome = Outcome::Failed;
    r.crashed = !r.timed_out;
    r.time_exceeded = false;
    r.message = note;
    report += "note: " + note + "\n";
  } else if (m.result && m.result->hint_due && r.outcome == Outcome::Failed &&
             !context_->backtrace_hint_given->exchange(true)) {
    // The exchange returned false, so this case is the first to claim the hint; the flag it set
    // keeps later cases from repeating it. It is evaluated last, so a case that does not qualify
    // leaves the flag alone.
    hint = true;
    report += kBacktraceHint;
  }
  if (context_->options->capture) {
    streams_.out += m.output + report;
    // captured holds the streams merged in the order they were read, while streams keeps them
    // apart; the report ends both.
    r.captured = std::move(captured_) + m.output + report;
    r.streams = std::move(streams_);
  } else if (!note.empty()) {
    // The child wrote its own report to standard error; the runner adds what it saw.
    context_->err->write("note: " + note + "\n");
  } else if (hint) {
    context_->err->write(kBacktraceHint);
  }
}

}  // namespace vesk::harness::detail
