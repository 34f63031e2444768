// SPDX-License-Identifier: MIT
// File: bench/complete_bench.cpp
//
// One Tab press on the vesk grammar, as vesk-parse answers it: build the whole tree,
// then
//   complete/<request>           vesk::cmdline::complete, the candidates alone
//   completion_answer/<request>  vesk::cmdline::completion_answer, the text bash reads back
// Before timing, each checks once that the answer holds a candidate it must offer.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include <vesk/cli/grammar.h>
#include <vesk/cmdline/arena.h>
#include <vesk/cmdline/command.h>
#include <vesk/cmdline/complete.h>
#include <vesk/cmdline/shell_completion.h>
#include "counting.h"

namespace {

struct Request {
  std::string_view label;
  std::vector<std::string_view> words;  // after the program's name
  std::size_t index;
  std::string_view expected;  // one candidate the answer must hold
};

const std::vector<Request>& requests() {
  static const std::vector<Request> kRequests = {
      {"poll_long_options", {"poll", "--"}, 1, "--timeout"},
      {"live_subcommands", {"live", ""}, 1, "start"},
      {"top_level", {""}, 0, "poll"},
  };
  return kRequests;
}

bool offers(const Request& r) {
  vesk::cmdline::Arena arena;
  const auto c = vesk::cmdline::complete(vesk::cli::build_root_command(arena), r.words, r.index);
  return c && std::ranges::any_of(c->candidates, [&](const vesk::cmdline::Candidate& cand) {
           return cand.word == r.expected;
         });
}

void complete(benchmark::State& state, const Request& r) {
  if (!offers(r)) {
    state.SkipWithError("complete does not offer the expected candidate");
    return;
  }
  bench::run_counting_allocs(state, [&] {
    vesk::cmdline::Arena arena;
    auto result = vesk::cmdline::complete(vesk::cli::build_root_command(arena), r.words, r.index);
    benchmark::DoNotOptimize(result);
  });
}

void completion_answer(benchmark::State& state, const Request& r) {
  // The request as the script passes it: the index, then the words.
  const std::string index = std::to_string(r.index);
  std::vector<std::string_view> protocol{index};
  protocol.insert(protocol.end(), r.words.begin(), r.words.end());
  {
    vesk::cmdline::Arena arena;
    const auto answer = vesk::cmdline::completion_answer(vesk::cli::build_root_command(arena),
                                                         vesk::cmdline::Shell::Bash, protocol);
    if (!answer || answer->find("\n" + std::string(r.expected) + "\n") == std::string::npos) {
      state.SkipWithError("the bash answer lacks the expected candidate");
      return;
    }
  }
  bench::run_counting_allocs(state, [&] {
    vesk::cmdline::Arena arena;
    auto answer = vesk::cmdline::completion_answer(vesk::cli::build_root_command(arena),
                                                   vesk::cmdline::Shell::Bash, protocol);
    benchmark::DoNotOptimize(answer);
  });
}

}  // namespace

void bench::register_complete() {
  for (const Request& r : requests()) {
    const std::string label(r.label);
    benchmark::RegisterBenchmark(("complete/" + label).c_str(), complete, r);
    benchmark::RegisterBenchmark(("completion_answer/" + label).c_str(), completion_answer, r);
  }
}
