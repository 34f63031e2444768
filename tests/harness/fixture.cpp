// SPDX-License-Identifier: MIT
// A test executable built on the harness with synthetic cases: passing, failing with
// each helper, printing, throwing, returning a status, ignored, expecting a failure,
// slow, and a bulk of 90 for the terse line breaks. The end-to-end tests run it.
//
// FIXTURE_SLOW_MS: how long delay_case sleeps (default 0).
// FIXTURE_SLOW_FAILS: when set, delay_case fails after its sleep.
// FIXTURE_LONG_RUNNING_SECONDS: the runner's long-running threshold (default 60).
// FIXTURE_EVENTS_TO: a file where a reporter of the fixture's own writes one line per
// event it receives.
// FIXTURE_JUNIT_TO: a file where the ready JUnit file reporter writes its report.
#ifdef _WIN32
#define WIN32_LEAN_AND_MEAN
#define NOMINMAX
#include <windows.h>
#else
#include <pthread.h>
#endif

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>

#include <vesk/harness/harness.h>

VESK_CASE(pass_one) {}

// The name a debugger shows for the calling thread.
std::string current_thread_name() {
#ifdef _WIN32
  // Looked up, as the runner looks up its setter: not every Windows has it.
  using GetDescription = HRESULT(WINAPI*)(HANDLE, PWSTR*);
  const auto get_description = reinterpret_cast<GetDescription>(reinterpret_cast<void*>(
      ::GetProcAddress(::GetModuleHandleW(L"kernel32.dll"), "GetThreadDescription")));
  PWSTR wide = nullptr;
  if (get_description == nullptr || FAILED(get_description(::GetCurrentThread(), &wide))) return {};
  std::string name;
  for (const wchar_t* c = wide; *c != L'\0'; ++c) name += static_cast<char>(*c);  // ASCII here
  ::LocalFree(wide);
  return name;
#else
  char name[16] = {};
  pthread_getname_np(pthread_self(), name, sizeof name);
  return name;
#endif
}

// Also checks that the worker thread is named after the case.
VESK_CASE(pass_two) {
  VESK_ASSERT_EQ(current_thread_name(), std::string("pass_two"));
}

VESK_CASE(print_and_pass) {
  vesk::harness::out() << "hello from print_and_pass\n";
}

VESK_CASE(fail_assert) {
  VESK_ASSERT(1 + 1 == 3);
}

VESK_CASE(fail_assert_eq) {
  VESK_ASSERT_EQ(std::string("found"), std::string("expected"));
}

VESK_CASE(fail_unwrap) {
  std::optional<int> none;
  vesk::harness::unwrap(none);
}

VESK_CASE(fail_plain) {
  vesk::harness::out() << "before the failure\n";
  vesk::harness::fail("plain failure");
}

VESK_CASE(throw_runtime_error) {
  throw std::runtime_error("boom");
}

VESK_CASE(throw_int) {
  throw 42;
}

VESK_CASE(delay_case) {
  const char* ms = std::getenv("FIXTURE_SLOW_MS");
  std::this_thread::sleep_for(std::chrono::milliseconds(ms ? std::atoi(ms) : 0));
  if (std::getenv("FIXTURE_SLOW_FAILS") != nullptr) vesk::harness::fail("slow failure");
}

namespace {

int status_zero() {
  return 0;
}
int status_three() {
  return 3;
}
void ignored_case() {}
void expect_failure_met() {
  vesk::harness::fail("wanted failure");
}
void expect_failure_missed() {}

template <int N>
void bulk() {}

// Cases with marks, registered by hand.
const bool registered_marked = [] {
  vesk::harness::add_case(vesk::harness::make_case("status_zero", &status_zero));
  vesk::harness::add_case(vesk::harness::make_case("status_three", &status_three));
  vesk::harness::Case ignored = vesk::harness::make_case("ignored_case", &ignored_case);
  ignored.ignored = true;
  ignored.ignore_message = "not today";
  vesk::harness::add_case(ignored);
  vesk::harness::Case met = vesk::harness::make_case("expect_failure_met", &expect_failure_met);
  met.expected_failure = {vesk::harness::ExpectedFailure::Kind::MessageContains, "wanted"};
  vesk::harness::add_case(met);
  vesk::harness::Case missed =
      vesk::harness::make_case("expect_failure_missed", &expect_failure_missed);
  missed.expected_failure = {vesk::harness::ExpectedFailure::Kind::Any, {}};
  vesk::harness::add_case(missed);
  return true;
}();

template <int... N>
bool register_bulk(std::integer_sequence<int, N...>) {
  static const std::string names[] = {(N < 10 ? "bulk_00" : "bulk_0") + std::to_string(N)...};
  (vesk::harness::add_case(vesk::harness::make_case(names[N], &bulk<N>)), ...);
  return true;
}
const bool registered_bulk = register_bulk(std::make_integer_sequence<int, 90>{});

// A user's reporter: overrides every event and writes what it was given.
class EventLog final : public vesk::harness::Reporter {
 public:
  explicit EventLog(const char* path) : log_(path) {}

  void list_case(const vesk::harness::Case& c) override { log_ << "list_case " << c.name << '\n'; }
  void list_finished(std::size_t listed) override { log_ << "list_finished " << listed << '\n'; }
  void run_started(const vesk::harness::RunStart& run) override {
    log_ << "run_started";
    for (const vesk::harness::Case* c : run.cases) log_ << ' ' << c->name;
    log_ << " filtered_out=" << run.filtered_out << " threads=" << run.options->test_threads
         << '\n';
  }
  void case_started(const vesk::harness::Case& c) override {
    log_ << "case_started " << c.name << '\n';
  }
  void case_long_running(const vesk::harness::Case& c) override {
    log_ << "case_long_running " << c.name << '\n';
  }
  void case_finished(const vesk::harness::CaseResult& r) override {
    static constexpr const char* kWords[] = {"passed", "failed", "ignored"};
    log_ << "case_finished " << r.test_case->name << ' ' << kWords[static_cast<int>(r.outcome)];
    if (!r.message.empty()) log_ << " \"" << r.message << '"';
    if (r.failure_location) {
      log_ << " at " << r.failure_location->file_name() << ':' << r.failure_location->line() << ':'
           << r.failure_location->column();
    }
    log_ << '\n';
  }
  void run_finished(const vesk::harness::RunSummary& s) override {
    log_ << "run_finished passed=" << s.passed << " failed=" << s.failed << " ignored=" << s.ignored
         << " filtered_out=" << s.filtered_out << " results=";
    for (const vesk::harness::CaseResult* r : s.results) log_ << r->test_case->name << ',';
    log_ << '\n';
  }

 private:
  std::ofstream log_;
};

}  // namespace

int main(int argc, char** argv) {
  vesk::harness::RunnerSettings settings;
  if (const char* s = std::getenv("FIXTURE_LONG_RUNNING_SECONDS")) {
    settings.long_running_after = std::chrono::seconds(std::atoi(s));
  }
  const char* events = std::getenv("FIXTURE_EVENTS_TO");
  const char* junit = std::getenv("FIXTURE_JUNIT_TO");
  if (events == nullptr && junit == nullptr) {
    return vesk::harness::test_main(argc, argv, vesk::harness::registered_cases(), settings);
  }
  vesk::harness::Runner runner(vesk::harness::registered_cases(), settings);
  if (events != nullptr) runner.add_reporter(std::make_unique<EventLog>(events));
  if (junit != nullptr) runner.add_reporter(vesk::harness::junit_file_reporter(junit));
  return runner.run(argc, argv);
}
