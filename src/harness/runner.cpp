// SPDX-License-Identifier: MIT
#include <vesk/harness/runner.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <vesk/harness/environment.h>
#include <vesk/harness/options.h>
#include "detail/backtrace.h"
#include "detail/case_execution.h"
#include "detail/child_protocol.h"
#include "detail/console.h"
#include "detail/executor.h"
#include "detail/recorded_failures.h"
#include "detail/reporter.h"
#include "detail/selection.h"
#include "platform/platform.h"

namespace vesk::harness {
namespace {

using Clock = std::chrono::steady_clock;

constexpr int kFailureStatus = 101;
constexpr int kStdout = 1;
constexpr int kStderr = 2;

std::string io_error_message(const detail::Console& console) {
  return "error: io error when listing tests: " + console.error_text() + "\n";
}

// An execution in flight; it leaves workers_ as soon as the executor hands it back.
struct Worker {
  std::size_t index;  // position of the execution
  Clock::time_point started;
};

// A run of the executions: the selection, once per round (--repeat). Rounds follow one
// another; a failed case may be run again (--retries) before it is reported.
class Run {
 public:
  Run(const Options& opts, const RunnerSettings& settings, detail::Console& out,
      detail::Console& err, Reporter& reporter, const std::vector<const Case*>& executions,
      std::size_t round_size, std::span<const std::string_view> args)
      : opts_(opts),
        settings_(settings),
        out_(out),
        reporter_(reporter),
        executions_(executions),
        round_size_(round_size),
        most_at_once_(std::min<std::size_t>(opts.test_threads, executions.size())) {
    context_.options = &opts_;
    context_.out = &out;
    context_.err = &err;
    context_.backtrace_hint_given = &hint_given_;
    context_.sole_case = most_at_once_ == 1;
    results_.resize(executions.size());
    workers_.reserve(most_at_once_);
    finished_.reserve(executions.size());
    summary_.results.reserve(executions.size());
    if (opts.retries > 0) attempts_.resize(executions.size());
    if (opts.isolate) {
      detail::ChildSettings child;
      child.args.assign(args.begin(), args.end());
      child.timeout = opts.timeout;
      child.kill_grace = settings.timeout_grace;
      executor_ = detail::make_process_executor(executions_, results_, context_, std::move(child));
    } else {
      executor_ = detail::make_thread_executor(executions_, results_, context_, most_at_once_);
    }
  }

  // Alternates between filling free workers and waiting for some to finish. Three selected cases
  // repeated twice make six executions: round_end is 3 at first, and moves to 6 only when all
  // workers of the first round, retries included, are done.
  RunSummary run(const RunStart& start_event) {
    const auto start = Clock::now();
    reporter_.run_started(start_event);
    std::size_t next = 0;
    std::size_t round_end = std::min(round_size_, executions_.size());
    std::size_t failed_before_round = 0;
    while (true) {
      while (workers_.size() < opts_.test_threads) {
        // A retry finishes a case already begun, so --fail-fast does not hold it back.
        if (!again_.empty() && !out_.failed()) {
          start_case(again_.front(), true);
          again_.erase(again_.begin());
        } else if (!stop_starting() && next < round_end) {
          start_case(next++, false);
        } else {
          break;
        }
      }
      if (workers_.empty()) {
        // The round is over: the next begins, unless it was to stop at a failure.
        const bool round_failed = summary_.failed > failed_before_round;
        // With no worker left, next < round_end means that starting was stopped early.
        // round_failed looks only at failures added since this round began.
        if (next < round_end || round_end == executions_.size() || stop_starting() ||
            (opts_.repeat_until_fail && round_failed)) {
          break;
        }
        failed_before_round = summary_.failed;
        round_end = std::min(round_end + round_size_, executions_.size());
        continue;
      }
      // The deadline is the time the next long-running notice falls due. Finished executions are
      // taken out of workers_ before the notices, so a case that has just ended is not announced
      // as still running.
      executor_->wait(next_deadline(), finished_);
      for (const std::size_t index : finished_) finish_worker(index);
      announce_long_running();
    }
    summary_.elapsed = Clock::now() - start;
    // The summary points into results_, so this Run has to stay alive for as long as the returned
    // copy is used.
    return summary_;
  }

 private:
  // A failed output stops new cases because their results could no longer be shown. The failure
  // count rises only in report, so an attempt that will be retried does not trigger fail_fast.
  bool stop_starting() const { return out_.failed() || (opts_.fail_fast && summary_.failed > 0); }

  bool runs(const Case& c) const {
    if (opts_.bench) return false;  // no benchmarks here: every case is reported ignored
    return !c.ignored || opts_.run_ignored != RunIgnored::No;
  }

  // `again`: a retry of a failed attempt, which the reporters do not see start.
  void start_case(std::size_t index, bool again) {
    const Case& c = *executions_[index];
    CaseResult& r = results_[index];
    r.test_case = &c;
    if (!again) reporter_.case_started(c);
    if (!runs(c)) {
      r.outcome = Outcome::Ignored;
      if (c.ignore_message) r.message = *c.ignore_message;
      report(r);
      return;
    }
    if (c.kind == CaseKind::Doc && (c.no_run || c.compile_fail)) {
      report(r);
      return;
    }
    const auto started = Clock::now();
    std::string error;
    if (!executor_->start(index, error)) {
      r.outcome = Outcome::Failed;
      r.message = std::string(opts_.isolate ? "could not start a process for the case: "
                                            : "could not start a thread for the case: ") +
                  error;
      r.captured = "note: " + r.message + "\n";
      finish(index);
      return;
    }
    workers_.push_back(Worker{index, started});
  }

  // The index must belong to an entry of workers_, as the found position is erased directly.
  void finish_worker(std::size_t index) {
    auto it = std::find_if(workers_.begin(), workers_.end(),
                           [&](const Worker& w) { return w.index == index; });
    workers_.erase(it);
    finish(index);
  }

  // A failed attempt with retries left goes back in line; otherwise the result is
  // reported, with the attempts that failed before it.
  void finish(std::size_t index) {
    CaseResult& r = results_[index];
    if (opts_.retries == 0) {
      report(r);
      return;
    }
    auto& attempts = attempts_[index];
    // With two retries, the first and second failures are queued again while attempts holds 0 and
    // 1 entries; a third failure finds 2 and is reported.
    if (r.outcome == Outcome::Failed && attempts.size() < opts_.retries) {
      // The hint belongs to the first reported failure, which this attempt may not be.
      if (r.captured.ends_with(detail::kBacktraceHint)) {
        r.captured.resize(r.captured.size() - detail::kBacktraceHint.size());
        hint_given_ = false;
      }
      attempts.push_back(FailedAttempt{std::move(r.message), std::move(r.captured), r.duration});
      // Clears everything the attempt left behind, so the next one starts from a blank result; the
      // history survives in attempts_.
      r = CaseResult{};
      again_.push_back(index);
      return;
    }
    if (!attempts.empty()) {
      r.failed_attempts = std::move(attempts);
      if (r.outcome == Outcome::Passed) {
        // The flag stays set even if flaky_fails turns the outcome into a failure, so such a case
        // counts as both failed and flaky.
        r.flaky = true;
        if (opts_.flaky_fails) {
          r.outcome = Outcome::Failed;
          r.message = "the test failed, then passed when run again (flaky)";
        }
      }
    }
    report(r);
  }

  // Called once for each execution that reaches its final result. The argument must be an element
  // of results_, since its address is kept; the summary therefore lists results in the order they
  // were reported.
  void report(const CaseResult& r) {
    switch (r.outcome) {
      case Outcome::Passed:
        ++summary_.passed;
        break;
      case Outcome::Failed:
        ++summary_.failed;
        break;
      case Outcome::Ignored:
        ++summary_.ignored;
        break;
    }
    if (r.flaky) ++summary_.flaky;
    summary_.results.push_back(&r);
    reporter_.case_finished(r);
  }

  bool announces() const { return opts_.test_threads > 1; }

  // Entries are not removed, so an execution is announced at most once even when it is retried.
  bool announced(std::size_t index) const {
    return std::find(announced_.begin(), announced_.end(), index) != announced_.end();
  }

  // The earliest moment a running case not yet announced reaches the limit. With a limit of 60
  // seconds and starts at 0 and 20, this gives 60, then 80 once the first is announced. If none is
  // left, the maximum time point means no deadline.
  Clock::time_point next_deadline() const {
    auto deadline = Clock::time_point::max();
    if (!announces()) return deadline;
    for (const auto& w : workers_) {
      if (!announced(w.index))
        deadline = std::min(deadline, w.started + settings_.long_running_after);
    }
    return deadline;
  }

  void announce_long_running() {
    if (!announces()) return;
    const auto now = Clock::now();
    for (auto& w : workers_) {
      if (!announced(w.index) && now >= w.started + settings_.long_running_after) {
        announced_.push_back(w.index);
        reporter_.case_long_running(*executions_[w.index]);
      }
    }
  }

  const Options& opts_;
  const RunnerSettings& settings_;
  detail::Console& out_;
  Reporter& reporter_;
  const std::vector<const Case*>& executions_;
  std::size_t round_size_;
  std::size_t most_at_once_;
  detail::ExecutionContext context_;
  std::atomic<bool> hint_given_{false};
  std::vector<CaseResult> results_;  // by position of the execution
  std::vector<Worker> workers_;
  std::vector<std::size_t> finished_;
  std::vector<std::size_t> announced_;                // executions announced as long-running
  std::vector<std::vector<FailedAttempt>> attempts_;  // by execution, with --retries
  // Used as a queue: added at the back and taken from the front, ahead of cases not yet started.
  std::vector<std::size_t> again_;                    // failed attempts to run again
  RunSummary summary_;
  // Last: its destructor waits for whatever still runs before the rest goes away.
  std::unique_ptr<detail::Executor> executor_;
};

// Compares neighbours only, so equal names must stand next to each other, as they do in the sorted
// list from registered_cases. Empty and single-element lists skip the loop.
std::optional<std::string_view> duplicate_name(std::span<const Case> cases) {
  for (std::size_t i = 1; i < cases.size(); ++i) {
    if (cases[i].name == cases[i - 1].name) return cases[i].name;
  }
  return std::nullopt;
}

// While it is on, a non-fatal check off a case's thread keeps its failure for the
// runner instead of throwing it.
class RunnerActive {
 public:
  RunnerActive() { detail::set_runner_active(true); }
  RunnerActive(const RunnerActive&) = delete;
  RunnerActive& operator=(const RunnerActive&) = delete;
  ~RunnerActive() { detail::set_runner_active(false); }
};

// The failures recorded off the cases' threads that no case took (several ran at
// once): reported on standard error after the run, which they fail.
bool report_stray_failures(detail::Console& err) {
  const std::vector<Failure> stray = detail::take_stray_failures();
  if (stray.empty()) return false;
  for (const Failure& f : stray) {
    err.write("\na check failed on a thread that runs no case, at " +
              std::string(f.location.file_name()) + ":" + std::to_string(f.location.line()) + ":" +
              std::to_string(f.location.column()) + ":\n" + f.message + "\n");
  }
  err.write("error: " + std::to_string(stray.size()) + (stray.size() == 1 ? " check" : " checks") +
            " failed on a thread that runs no case while several cases ran\n");
  return true;
}

// With --color auto, the conventions every coloured tool honours come first (as the
// engine's help and errors do): NO_COLOR set turns colour off, CLICOLOR_FORCE set to
// anything but "0" turns it on; only with neither does the terminal decide.
bool use_color(const Options& opts, const Environment& env) {
  if (opts.format == Format::Json || opts.format == Format::JUnit) return false;
  switch (opts.color) {
    case ColorChoice::Always:
      return true;
    case ColorChoice::Never:
      return false;
    case ColorChoice::Auto:
      break;
  }
  if (env.no_color && !env.no_color->empty()) return false;
  if (env.clicolor_force && !env.clicolor_force->empty() && *env.clicolor_force != "0") {
    return true;
  }
  return opts.capture && platform::colour_terminal(kStdout);
}

}  // namespace

int test_main(int argc, char** argv, std::span<const Case> cases) {
  return Runner(cases).run(argc, argv);
}

int test_main(int argc, char** argv, std::span<const Case> cases, const RunnerSettings& settings) {
  return Runner(cases, settings).run(argc, argv);
}

// The span does not own the cases, so their storage must outlive the Runner; the settings are
// copied.
Runner::Runner(std::span<const Case> cases, RunnerSettings settings)
    : cases_(cases), settings_(settings) {}

// Takes ownership and skips a null pointer. Returning the Runner allows calls to be chained.
Runner& Runner::add_reporter(std::unique_ptr<Reporter> reporter) {
  if (reporter) reporters_.push_back(std::move(reporter));
  return *this;
}

int Runner::run(int argc, char** argv) {
  const std::span<const Case> cases = cases_;
  const RunnerSettings& settings = settings_;
  platform::prepare_standard_streams();
  detail::Console out(kStdout);
  detail::Console err(kStderr);

  const std::vector<std::string> arg_text = platform::command_line(argc, argv);
  const std::vector<std::string_view> args(arg_text.begin(), arg_text.end());
  const Environment env = Environment::from_process();
  const OptionRules rules{.experimental_by_default = settings.experimental_options};
  const auto parsed = parse_options(args, env, rules);
  // A runner started this process for one case (--isolate): run it and report back.
  if (const char* child_case = std::getenv(detail::kChildVariable)) {
    // Taken out of the environment before the case runs: a test program the case starts
    // is a run of its own, not a child of this runner.
    const std::string name = child_case;
    platform::unset_variable(detail::kChildVariable);
    if (!parsed) return kFailureStatus;
    detail::set_backtrace_enabled(env.backtrace == "1");
    const RunnerActive active;
    return detail::run_case_child(cases, name, *parsed);
  }
  if (!parsed) {
    err.write("error: " + parsed.error().message() + "\n");
    return kFailureStatus;
  }
  const Options& opts = *parsed;
  for (const auto& warning : opts.warnings) err.write(warning + "\n");

  if (opts.help) {
    out.write(help_text(opts.program, opts.unstable));
    if (out.failed()) {
      err.write(io_error_message(out));
      return kFailureStatus;
    }
    return 0;
  }
  if (const auto name = duplicate_name(cases)) {
    err.write("error: two cases are named '" + std::string(*name) + "'\n");
    return kFailureStatus;
  }
  detail::set_backtrace_enabled(env.backtrace == "1");

  std::vector<const Case*> selected = detail::select_cases(cases, opts);
  detail::ReporterSettings rs;
  rs.color = use_color(opts, env);
  rs.one_worker = opts.test_threads == 1;
  rs.show_output = opts.show_output;
  rs.report_time = opts.report_time;
  rs.retries = opts.retries > 0;
  rs.long_running_seconds = static_cast<std::uint64_t>(settings.long_running_after.count());
  if (opts.shuffle) {
    rs.shuffle_seed = opts.shuffle_seed.value_or(
        static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()));
    detail::shuffle_cases(selected, *rs.shuffle_seed);
  }
  const auto console = detail::make_reporter(opts.format, out, rs);
  std::vector<Reporter*> reporters{console.get()};

  if (opts.list) {
    for (const auto& r : reporters_) reporters.push_back(r.get());
    detail::ReporterFan fan(std::move(reporters));
    for (const Case* c : selected) fan.list_case(*c);
    fan.list_finished(selected.size());
    if (out.failed()) {
      err.write(io_error_message(out));
      return kFailureStatus;
    }
    return 0;
  }

  // The status file says this run knows shards (Bazel fails a sharded test without it).
  if (opts.shard_status_file) {
    const int fd = platform::open_for_writing(*opts.shard_status_file, false);
    if (fd < 0) {
      const int error = errno;
      err.write("error: cannot touch the shard status file " + *opts.shard_status_file + ": " +
                detail::os_error_text(error) + "\n");
      return kFailureStatus;
    }
    platform::close_file(fd);
  }

  std::unique_ptr<Reporter> log;
  if (opts.logfile) {
    log = detail::open_logfile_reporter(*opts.logfile);
    if (!log) {
      err.write("error: cannot open the log file " + *opts.logfile + "\n");
      return kFailureStatus;
    }
    reporters.push_back(log.get());
  }
  std::unique_ptr<Reporter> xml_output;
  if (opts.xml_output_file) {
    xml_output = junit_file_reporter(*opts.xml_output_file);
    reporters.push_back(xml_output.get());
  }
  for (const auto& r : reporters_) reporters.push_back(r.get());
  detail::ReporterFan fan(std::move(reporters));

  // Each round runs the selection again, in the same order.
  std::vector<const Case*> executions;
  if (opts.repeat > 1) {
    executions.reserve(selected.size() * opts.repeat);
    for (unsigned round = 0; round < opts.repeat; ++round) {
      executions.insert(executions.end(), selected.begin(), selected.end());
    }
  }
  const std::vector<const Case*>& runs = opts.repeat > 1 ? executions : selected;

  RunStart start;
  start.cases = runs;
  start.filtered_out = cases.size() - selected.size();
  start.shuffle_seed = rs.shuffle_seed;
  start.options = &opts;
  start.rounds = opts.repeat;
  const RunnerActive active;
  Run run(opts, settings, out, err, fan, runs, selected.size(), args);
  RunSummary summary = run.run(start);
  summary.filtered_out = start.filtered_out;
  fan.run_finished(summary);
  const bool stray_failures = report_stray_failures(err);
  if (out.failed()) {
    err.write(io_error_message(out));
    return kFailureStatus;
  }
  if (const auto error = fan.run_error()) {
    err.write("error: " + *error + "\n");
    return kFailureStatus;
  }
  return summary.failed == 0 && !stray_failures ? 0 : kFailureStatus;
}

}  // namespace vesk::harness
