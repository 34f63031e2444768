#include <vesk/harness/runner.h>

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <vesk/harness/environment.h>
#include <vesk/harness/options.h>
#include "detail/backtrace.h"
#include "detail/case_execution.h"
#include "detail/case_threads.h"
#include "detail/console.h"
#include "detail/reporter.h"
#include "detail/selection.h"

namespace vesk::harness {
namespace {

using Clock = std::chrono::steady_clock;

constexpr int kFailureStatus = 101;

std::string io_error_message(const detail::Console& console) {
  return "error: io error when listing tests: " + console.error_text() + "\n";
}

// Cases hand the positions of their finished results to the coordinating thread
// through this queue; the coordinator alone talks to the reporter, which keeps console
// output in one order. Room for every case is reserved up front, so a hand-off does not
// allocate.
class ResultQueue {
 public:
  explicit ResultQueue(std::size_t capacity) { done_.reserve(capacity); }

  void push(std::size_t index) {
    {
      std::lock_guard lock(mutex_);
      done_.push_back(index);
    }
    ready_.notify_one();
  }

  // Waits until a result is there or `deadline` passes, then swaps the finished
  // positions into `into` (which must have the same capacity reserved).
  void wait(Clock::time_point deadline, std::vector<std::size_t>& into) {
    into.clear();
    std::unique_lock lock(mutex_);
    const auto has_result = [&] { return !done_.empty(); };
    // No deadline: a plain wait, since the largest time point overflows some clocks.
    if (deadline == Clock::time_point::max()) {
      ready_.wait(lock, has_result);
    } else {
      ready_.wait_until(lock, deadline, has_result);
    }
    done_.swap(into);
  }

 private:
  std::mutex mutex_;
  std::condition_variable ready_;
  std::vector<std::size_t> done_;
};

struct Worker {
  std::size_t index;  // position of the case among the selected ones
  int thread;         // handle in CaseThreads
  Clock::time_point started;
  bool announced = false;
};

class Run {
 public:
  Run(const Options& opts, const RunnerSettings& settings, detail::Console& out,
      detail::Console& err, Reporter& reporter, const std::vector<const Case*>& selected)
      : opts_(opts),
        settings_(settings),
        out_(out),
        reporter_(reporter),
        selected_(selected),
        most_at_once_(std::min<std::size_t>(opts.test_threads, selected.size())),
        queue_(selected.size()),
        threads_(most_at_once_) {
    context_.options = &opts_;
    context_.out = &out;
    context_.err = &err;
    context_.backtrace_hint_given = &hint_given_;
    results_.resize(selected.size());
    jobs_.reserve(selected.size());
    for (std::size_t i = 0; i < selected.size(); ++i) jobs_.push_back(Job{this, i});
    workers_.reserve(most_at_once_);
    finished_.reserve(selected.size());
    summary_.results.reserve(selected.size());
  }

  RunSummary run(const RunStart& start_event) {
    const auto start = Clock::now();
    reporter_.run_started(start_event);
    std::size_t next = 0;
    while (true) {
      while (!stop_starting() && workers_.size() < opts_.test_threads && next < selected_.size()) {
        start_case(next++);
      }
      if (workers_.empty()) break;
      queue_.wait(next_deadline(), finished_);
      for (const std::size_t index : finished_) finish_worker(index);
      announce_long_running();
    }
    summary_.elapsed = Clock::now() - start;
    return summary_;
  }

 private:
  // What a case thread is handed; one per selected case, made before the run.
  struct Job {
    Run* run;
    std::size_t index;
  };

  static void* case_thread(void* arg) noexcept {
    const Job& job = *static_cast<const Job*>(arg);
    Run& run = *job.run;
    const Case& c = *run.selected_[job.index];
    detail::name_current_thread(c.name);
    run.results_[job.index] = detail::execute_case(c, run.context_);
    run.queue_.push(job.index);
    return nullptr;
  }

  bool stop_starting() const { return out_.failed() || (opts_.fail_fast && summary_.failed > 0); }

  bool runs(const Case& c) const {
    if (opts_.bench) return false;  // no benchmarks here: every case is reported ignored
    return !c.ignored || opts_.run_ignored != RunIgnored::No;
  }

  void start_case(std::size_t index) {
    const Case& c = *selected_[index];
    CaseResult& r = results_[index];
    r.test_case = &c;
    reporter_.case_started(c);
    if (!runs(c)) {
      r.outcome = Outcome::Ignored;
      report(r);
      return;
    }
    if (c.kind == CaseKind::Doc && (c.no_run || c.compile_fail)) {
      report(r);
      return;
    }
    const auto started = Clock::now();
    std::string error;
    const int thread = threads_.start(&Run::case_thread, &jobs_[index], error);
    if (thread < 0) {
      r.outcome = Outcome::Failed;
      r.message = "could not start a thread for the case: " + error;
      r.captured = "note: " + r.message + "\n";
      report(r);
      return;
    }
    workers_.push_back(Worker{index, thread, started, false});
  }

  void finish_worker(std::size_t index) {
    auto it = std::find_if(workers_.begin(), workers_.end(),
                           [&](const Worker& w) { return w.index == index; });
    threads_.join(it->thread);
    workers_.erase(it);
    report(results_[index]);
  }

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
    summary_.results.push_back(&r);
    reporter_.case_finished(r);
  }

  bool announces() const { return opts_.test_threads > 1; }

  Clock::time_point next_deadline() const {
    auto deadline = Clock::time_point::max();
    if (!announces()) return deadline;
    for (const auto& w : workers_) {
      if (!w.announced) deadline = std::min(deadline, w.started + settings_.long_running_after);
    }
    return deadline;
  }

  void announce_long_running() {
    if (!announces()) return;
    const auto now = Clock::now();
    for (auto& w : workers_) {
      if (!w.announced && now >= w.started + settings_.long_running_after) {
        w.announced = true;
        reporter_.case_long_running(*selected_[w.index]);
      }
    }
  }

  const Options& opts_;
  const RunnerSettings& settings_;
  detail::Console& out_;
  Reporter& reporter_;
  const std::vector<const Case*>& selected_;
  std::size_t most_at_once_;
  detail::ExecutionContext context_;
  std::atomic<bool> hint_given_{false};
  std::vector<CaseResult> results_;  // by position among the selected cases
  std::vector<Job> jobs_;
  std::vector<Worker> workers_;
  std::vector<std::size_t> finished_;
  RunSummary summary_;
  ResultQueue queue_;
  // Last: its destructor joins any thread still there before the rest goes away.
  detail::CaseThreads threads_;
};

std::optional<std::string_view> duplicate_name(std::span<const Case> cases) {
  for (std::size_t i = 1; i < cases.size(); ++i) {
    if (cases[i].name == cases[i - 1].name) return cases[i].name;
  }
  return std::nullopt;
}

bool use_color(const Options& opts) {
  if (opts.format == Format::Json || opts.format == Format::JUnit) return false;
  switch (opts.color) {
    case ColorChoice::Always:
      return true;
    case ColorChoice::Never:
      return false;
    case ColorChoice::Automatic:
      break;
  }
  return opts.capture && ::isatty(STDOUT_FILENO) == 1;
}

}  // namespace

int test_main(int argc, char** argv, std::span<const Case> cases) {
  return Runner(cases).run(argc, argv);
}

int test_main(int argc, char** argv, std::span<const Case> cases, const RunnerSettings& settings) {
  return Runner(cases, settings).run(argc, argv);
}

Runner::Runner(std::span<const Case> cases, RunnerSettings settings)
    : cases_(cases), settings_(settings) {}

Runner& Runner::add_reporter(std::unique_ptr<Reporter> reporter) {
  if (reporter) reporters_.push_back(std::move(reporter));
  return *this;
}

int Runner::run(int argc, char** argv) {
  const std::span<const Case> cases = cases_;
  const RunnerSettings& settings = settings_;
  // A closed pipe must show up as a write error, not end the process silently.
  std::signal(SIGPIPE, SIG_IGN);
  detail::Console out(STDOUT_FILENO);
  detail::Console err(STDERR_FILENO);

  std::vector<std::string_view> args;
  for (int i = 0; i < argc; ++i) args.emplace_back(argv[i]);
  const Environment env = Environment::from_process();
  const auto parsed = parse_options(args, env);
  if (!parsed) {
    err.write("error: " + parsed.error().message() + "\n");
    return kFailureStatus;
  }
  const Options& opts = *parsed;
  for (const auto& warning : opts.warnings) err.write(warning + "\n");

  if (opts.help) {
    out.write(help_text(opts.program));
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
  rs.color = use_color(opts);
  rs.one_worker = opts.test_threads == 1;
  rs.show_output = opts.show_output;
  rs.report_time = opts.report_time;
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

  std::unique_ptr<Reporter> log;
  if (opts.logfile) {
    log = detail::open_logfile_reporter(*opts.logfile);
    if (!log) {
      err.write("error: cannot open the log file " + *opts.logfile + "\n");
      return kFailureStatus;
    }
    reporters.push_back(log.get());
  }
  for (const auto& r : reporters_) reporters.push_back(r.get());
  detail::ReporterFan fan(std::move(reporters));

  RunStart start;
  start.cases = selected;
  start.filtered_out = cases.size() - selected.size();
  start.shuffle_seed = rs.shuffle_seed;
  start.options = &opts;
  Run run(opts, settings, out, err, fan, selected);
  RunSummary summary = run.run(start);
  summary.filtered_out = start.filtered_out;
  fan.run_finished(summary);
  if (out.failed()) {
    err.write(io_error_message(out));
    return kFailureStatus;
  }
  if (const auto error = fan.run_error()) {
    err.write("error: " + *error + "\n");
    return kFailureStatus;
  }
  return summary.failed == 0 ? 0 : kFailureStatus;
}

}  // namespace vesk::harness
