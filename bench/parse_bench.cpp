// SPDX-License-Identifier: MIT
// File: bench/parse_bench.cpp
//
// Benchmarks of the vesk grammar, named so that a script can pair them:
//   parse_args/<vector>  vesk::cli::Cli::parse_args: build the tree, parse, convert
//   cli11/<vector>       the same grammar and record with CLI11 (cli11_grammar.h)
//   build_tree           vesk::cli::build_root_command alone
//   render/<record>      vesk::cli::to_debug_string of a large record
//   list_words/<n>       new-alarm with n message words; "per_word" is the time per word
//   list_words_floor/<n> copying those n words into a list alone, for reference
//   complete/<request>, completion_answer/<request>  a Tab press (complete_bench.cpp)
// <vector> is a cli_parse case name, or a label for a vector that must fail. Every
// parse benchmark reports "allocs", heap allocations per iteration (tests/support/alloc_counter.h).
// Before timing, each benchmark checks its vector once (both parsers must agree on
// the record) and stops with an error state if the check fails.
//
// Run: build/bin/parse_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include <vesk/cli/cli.h>
#include <vesk/cli/grammar.h>
#include <vesk/cli/render.h>
#include <vesk/cmdline/arena.h>
#include <vesk/cmdline/command.h>
#include "arg_vectors.h"
#include "counting.h"

#if VESK_BENCH_HAVE_CLI11
#include "cli11_grammar.h"
#endif

namespace {

using bench::ArgVector;
using bench::run_counting_allocs;

std::vector<std::string_view> views_of(const ArgVector& v) {
  return std::vector<std::string_view>(v.words.begin(), v.words.end());
}

void parse_args(benchmark::State& state, const ArgVector& v, bool must_parse) {
  const std::vector<std::string_view> words = views_of(v);
  if (vesk::cli::Cli::parse_args(words).has_value() != must_parse) {
    state.SkipWithError(must_parse ? "parse_args refused the vector" : "parse_args accepted it");
    return;
  }
  run_counting_allocs(state, [&] {
    auto result = vesk::cli::Cli::parse_args(words);
    benchmark::DoNotOptimize(result);
  });
}

#if VESK_BENCH_HAVE_CLI11
// The peer must yield the very record parse_args yields, or the comparison is void.
std::string cli11_disagreement(const ArgVector& v, bool must_parse) {
  const std::vector<std::string_view> words = views_of(v);
  auto ours = vesk::cli::Cli::parse_args(words);
  auto peer = bench::cli11_parse(v.words);
  if (!must_parse) return peer ? "cli11 accepted a vector that must fail" : "";
  if (!peer) return "cli11 refused the vector: " + peer.error();
  if (!ours || !ours->command) return "parse_args refused the vector";
  if (*peer != *ours->command) {
    return "records differ: cli11 " + vesk::cli::to_debug_string(*peer) + ", parse_args " +
           vesk::cli::to_debug_string(*ours->command);
  }
  return "";
}

void cli11(benchmark::State& state, const ArgVector& v, bool must_parse) {
  if (const std::string why = cli11_disagreement(v, must_parse); !why.empty()) {
    state.SkipWithError(why.c_str());
    return;
  }
  run_counting_allocs(state, [&] {
    auto result = bench::cli11_parse(v.words);
    benchmark::DoNotOptimize(result);
  });
}
#endif

void build_tree(benchmark::State& state) {
  run_counting_allocs(state, [] {
    vesk::cmdline::Arena arena;
    vesk::cmdline::Command root = vesk::cli::build_root_command(arena);
    benchmark::DoNotOptimize(root);
  });
}

// Words that exercise every escape of the rendering: quotes, backslashes, control
// characters, a combining mark, and non-ASCII text that stands as it is.
std::string tricky_word(std::size_t i) {
  static constexpr std::string_view kPieces[] = {
      "plain",
      "say \"hi\"",
      "C:\\path\\to",
      "tab\there",
      "line\nbreak",
      "cr\rlf",
      std::string_view("nul\0x", 5),
      "bell\x07",
      "e\xCC\x81",
      "arrow \xE2\x86\x92 next",
      "it's fine",
      "--flag",
  };
  return std::string(kPieces[i % std::size(kPieces)]) + std::to_string(i);
}

vesk::cli::Commands new_alarm_record(std::size_t words) {
  vesk::cli::commands::NewAlarm alarm;
  alarm.self_id = "selfid";
  alarm.time_spec = "120";
  alarm.message_file = std::filesystem::path("/tmp/notes \"today\".md");
  for (std::size_t i = 0; i < words; ++i) alarm.message.push_back(tricky_word(i));
  return vesk::cli::Commands(std::move(alarm));
}

vesk::cli::Commands context_save_record(std::size_t words) {
  vesk::cli::live::ContextSave save;
  save.self_id = "dovrin";
  for (std::size_t i = 0; i < words; ++i) save.summary.push_back(tricky_word(i));
  return vesk::cli::Commands(vesk::cli::commands::Live{vesk::cli::LiveCommands(std::move(save))});
}

vesk::cli::Commands poll_record() {
  vesk::cli::commands::Poll poll;
  poll.id = "myid";
  poll.mode = "listen";
  poll.setup = poll.live = poll.psyche = true;
  poll.timeout = 18446744073709551615u;
  poll.session_id = "abc-123-uuid";
  poll.pulse_interval = 30;
  return vesk::cli::Commands(std::move(poll));
}

void render(benchmark::State& state, const vesk::cli::Commands& record) {
  std::size_t bytes = 0;
  run_counting_allocs(state, [&] {
    std::string text = vesk::cli::to_debug_string(record);
    bytes += text.size();
    benchmark::DoNotOptimize(text);
  });
  state.SetBytesProcessed(static_cast<std::int64_t>(bytes));
}

// The new-alarm line with n message words; `storage` owns the words.
std::vector<std::string_view> new_alarm_line(std::size_t n, std::vector<std::string>& storage) {
  storage.reserve(n);
  for (std::size_t i = 0; i < n; ++i) storage.push_back("w" + std::to_string(i));
  std::vector<std::string_view> words = {"vesk", "new-alarm", "selfid", "120"};
  words.insert(words.end(), storage.begin(), storage.end());
  return words;
}

void set_per_word(benchmark::State& state, std::size_t n) {
  state.counters["per_word"] =
      benchmark::Counter(static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate |
                                                     benchmark::Counter::kInvert);
}

void list_words(benchmark::State& state) {
  const auto n = static_cast<std::size_t>(state.range(0));
  std::vector<std::string> storage;
  const std::vector<std::string_view> words = new_alarm_line(n, storage);

  auto check = vesk::cli::Cli::parse_args(words);
  const auto* alarm = check && check->command
                          ? std::get_if<vesk::cli::commands::NewAlarm>(&*check->command)
                          : nullptr;
  if (alarm == nullptr || alarm->message.size() != n) {
    state.SkipWithError("new-alarm did not collect every word");
    return;
  }
  run_counting_allocs(state, [&] {
    auto result = vesk::cli::Cli::parse_args(words);
    benchmark::DoNotOptimize(result);
  });
  set_per_word(state, n);
}

// What any parser must do for list_words at the least: copy each word into the
// record's list. Its per-word curve shows how much of list_words' rise with n is the
// memory hierarchy rather than the parser.
void list_words_floor(benchmark::State& state) {
  const auto n = static_cast<std::size_t>(state.range(0));
  std::vector<std::string> storage;
  const std::vector<std::string_view> words = new_alarm_line(n, storage);
  run_counting_allocs(state, [&] {
    std::vector<std::string> message;
    message.reserve(n);
    for (std::size_t i = 4; i < words.size(); ++i) message.emplace_back(words[i]);
    benchmark::DoNotOptimize(message);
  });
  set_per_word(state, n);
}

void register_parse_pair(std::string_view label, const ArgVector& v, bool must_parse) {
  const std::string name(label);
  benchmark::RegisterBenchmark(("parse_args/" + name).c_str(), parse_args, v, must_parse);
#if VESK_BENCH_HAVE_CLI11
  benchmark::RegisterBenchmark(("cli11/" + name).c_str(), cli11, v, must_parse);
#endif
}

void register_all() {
  // Each pair runs back to back, so both see the same load on a shared machine.
  for (const ArgVector& v : bench::parsing_vectors()) register_parse_pair(v.label, v, true);
  for (const ArgVector& v : bench::error_vectors()) register_parse_pair(v.label, v, false);

  benchmark::RegisterBenchmark("build_tree", build_tree);

  static const vesk::cli::Commands kNewAlarm = new_alarm_record(1000);
  static const vesk::cli::Commands kContextSave = context_save_record(100);
  static const vesk::cli::Commands kPoll = poll_record();
  benchmark::RegisterBenchmark("render/new_alarm_1000_words", render, std::cref(kNewAlarm));
  benchmark::RegisterBenchmark("render/live_context_save_100_words", render,
                               std::cref(kContextSave));
  benchmark::RegisterBenchmark("render/poll_all_fields", render, std::cref(kPoll));

  using Benchmark = void (*)(benchmark::State&);
  for (auto [name, fn] :
       {std::pair<const char*, Benchmark>{"list_words", list_words},
        std::pair<const char*, Benchmark>{"list_words_floor", list_words_floor}}) {
    benchmark::RegisterBenchmark(name, fn)->Arg(10)->Arg(1000)->Arg(100000)->Arg(1000000)->Unit(
        benchmark::kMicrosecond);
  }

  bench::register_complete();
}

}  // namespace

int main(int argc, char** argv) {
#if !VESK_BENCH_HAVE_CLI11
  std::fputs("parse_bench: built without CLI11, the cli11/* benchmarks are left out\n", stderr);
#endif
  register_all();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
