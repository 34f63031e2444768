// SPDX-License-Identifier: MIT
#include <vesk/harness/options.h>

#include <algorithm>
#include <array>
#include <limits>
#include <optional>
#include <string>

#include <vesk/text/debug_quote.h>
#include <vesk/text/decimal.h>
#include "detail/option_table.h"

namespace vesk::harness {
namespace {

using detail::OptionEntry;
using detail::OptionId;

// Wraps the three parts so that a function returning vesk::expected of any value type with Error
// can return the result directly. The subject is copied, so the view passed in need not outlive
// the call.
vesk::unexpected<Error> error(ErrorKind kind, std::string_view subject, std::string message) {
  return vesk::unexpected(Error(kind, std::string(subject), std::move(message)));
}

// Decimal digits only; the messages are what --test-threads quotes back.
vesk::expected<std::uint64_t, std::string> parse_unsigned(std::string_view text,
                                                          std::uint64_t max) {
  // The parser's own error is reduced to its message text here, because callers either paste it
  // into a sentence of their own or drop it.
  const auto n = vesk::text::parse_decimal(text, max);
  if (!n) return vesk::unexpected(std::string(n.error().message()));
  return *n;
}

// An entry without a long name has an empty one. The emptiness test keeps such an entry from
// matching an empty name, which is what "--=x" leaves once it is cut at the '='.
const OptionEntry* find_long(std::string_view name) {
  for (const auto& entry : detail::option_table()) {
    if (!entry.long_name.empty() && entry.long_name == name) return &entry;
  }
  return nullptr;
}

// '\0' marks an entry that has no short letter, so a zero character in an argument must not match
// it.
const OptionEntry* find_short(char name) {
  for (const auto& entry : detail::option_table()) {
    if (entry.short_name != '\0' && entry.short_name == name) return &entry;
  }
  return nullptr;
}

// split() fills value exactly when the option's table entry has a value_name. Later code relies on
// this when it dereferences value without a test.
struct Given {
  std::string name;  // as written, without dashes
  std::optional<std::string> value;
};

// What the command line said, before any meaning is checked.
struct RawLine {
  // An empty slot means the option was not given. Each OptionId has to be below kOptionIds, since
  // its number is the index.
  std::array<std::optional<Given>, detail::kOptionIds> single;  // indexed by OptionId
  std::vector<std::string> skip;
  std::vector<std::string> free;
};

// The one way to read a single option. Repeatable options leave no trace here, as record() sends
// them to skip.
const std::optional<Given>& given(const RawLine& raw, OptionId id) {
  return raw.single[static_cast<std::size_t>(id)];
}
bool has(const RawLine& raw, OptionId id) {
  return given(raw, id).has_value();
}

// Files one parsed option. Long and short spellings of an option share an id and so a slot, which
// means giving one of each counts as a repeat.
vesk::expected<void, Error> record(RawLine& raw, const OptionEntry& entry, std::string name,
                                   std::optional<std::string> value) {
  if (entry.repeatable) {
    // The value is dereferenced unchecked, so a repeatable entry in the table must take a value.
    // Any repeatable option ends up in this same list.
    raw.skip.push_back(std::move(*value));
    return {};
  }
  auto& slot = raw.single[static_cast<std::size_t>(entry.id)];
  // Tested before the move below, while name is still intact for the message.
  if (slot)
    return error(ErrorKind::RepeatedOption, name, "Option '" + name + "' given more than once");
  slot = Given{std::move(name), std::move(value)};
  return {};
}

// Sorts the words into options and free arguments without judging values, and stops at the first
// error. The loop starts at 1 because args[0] is the program; an empty args gives an empty
// RawLine. Everything kept is copied, so the result does not depend on the views.
vesk::expected<RawLine, Error> split(std::span<const std::string_view> args) {
  RawLine raw;
  bool options_ended = false;
  for (std::size_t i = 1; i < args.size(); ++i) {
    const std::string_view arg = args[i];
    // A lone "-" is too short to be an option and counts as a free argument. A free argument does
    // not end the options: those after it are still recognised.
    if (options_ended || arg.size() < 2 || arg[0] != '-') {
      raw.free.emplace_back(arg);
      continue;
    }
    // Only the first "--" is dropped. In "a -- --list -- b" the free arguments are "a", "--list",
    // "--" and "b".
    if (arg == "--") {
      options_ended = true;
      continue;
    }
    if (arg[1] == '-') {
      std::string_view name = arg.substr(2);
      std::optional<std::string> value;
      // Only the first '=' separates, so "--logfile=a=b" has the value "a=b". An '=' with nothing
      // after it still gives a value, so the next argument is not taken.
      if (const auto eq = name.find('='); eq != std::string_view::npos) {
        value = std::string(name.substr(eq + 1));
        name = name.substr(0, eq);
      }
      const OptionEntry* entry = find_long(name);
      if (entry == nullptr) {
        return error(ErrorKind::UnknownOption, name,
                     "Unrecognized option: '" + std::string(name) + "'");
      }
      // Checked after the lookup, so an unknown name with a value is reported as unknown rather
      // than as having an unexpected value.
      if (entry->value_name.empty() && value) {
        return error(ErrorKind::UnexpectedValue, name,
                     "Option '" + std::string(name) + "' does not take an argument");
      }
      if (!entry->value_name.empty() && !value) {
        if (i + 1 >= args.size()) {
          return error(ErrorKind::MissingValue, name,
                       "Argument to option '" + std::string(name) + "' missing");
        }
        // The next argument is taken whatever it looks like: "--logfile --list" logs to a file
        // named "--list". Advancing i keeps the loop from reading it again as an option.
        value = std::string(args[++i]);
      }
      if (auto r = record(raw, *entry, std::string(name), std::move(value)); !r) {
        return vesk::unexpected(r.error());
      }
      continue;
    }
    // A cluster of short options; one that takes a value takes the rest of the word,
    // or else the next argument.
    for (std::size_t j = 1; j < arg.size(); ++j) {
      const std::string name(1, arg[j]);
      const OptionEntry* entry = find_short(arg[j]);
      if (entry == nullptr) {
        return error(ErrorKind::UnknownOption, name, "Unrecognized option: '" + name + "'");
      }
      std::optional<std::string> value;
      // "-Zunstable-options" and "-Z unstable-options" give the same value. An '=' is not stripped
      // here, so "-Z=x" has the value "=x".
      if (!entry->value_name.empty()) {
        if (j + 1 < arg.size()) {
          value = std::string(arg.substr(j + 1));
        } else if (i + 1 < args.size()) {
          value = std::string(args[++i]);
        } else {
          return error(ErrorKind::MissingValue, name, "Argument to option '" + name + "' missing");
        }
        // Ends the cluster, as the rest of the word was the value or the word was already at its
        // end. arg still views the original word even if i has moved on.
        j = arg.size();
      }
      if (auto r = record(raw, *entry, name, std::move(value)); !r) {
        return vesk::unexpected(r.error());
      }
    }
  }
  return raw;
}

// Reads "WARN,CRITICAL" in milliseconds, such as "50,100". Every failure goes through one message
// that quotes the whole text, so the separate parse errors are not passed on.
vesk::expected<TimeThreshold, Error> parse_threshold(std::string_view variable,
                                                     std::string_view text) {
  const auto bad = [&] {
    return error(ErrorKind::InvalidValue, variable,
                 std::string(variable) + " is " + vesk::text::debug_quoted(text) +
                     ", should be two positive numbers of milliseconds, WARN,CRITICAL, with WARN "
                     "not above CRITICAL");
  };
  // Cuts at the first comma. In "50,100,200" the second part is "100,200", which is not all digits
  // and is refused.
  const auto comma = text.find(',');
  if (comma == std::string_view::npos) return bad();
  // Keeps both numbers well inside the signed range of std::chrono::milliseconds.
  constexpr auto kMax = std::uint64_t{1} << 40;
  const auto warn = parse_unsigned(text.substr(0, comma), kMax);
  const auto critical = parse_unsigned(text.substr(comma + 1), kMax);
  // The parse results are tested first, because the comparisons dereference them. Equal limits are
  // accepted.
  if (!warn || !critical || *warn == 0 || *critical == 0 || *warn > *critical) return bad();
  return TimeThreshold{std::chrono::milliseconds(*warn), std::chrono::milliseconds(*critical)};
}

// "2", "0.25": seconds, with at most three decimals; nothing for zero or other text.
std::optional<std::chrono::milliseconds> parse_seconds(std::string_view text) {
  // Without a dot, find gives npos and substr(0, npos) is the whole text, so "30" needs no case of
  // its own.
  const auto dot = text.find('.');
  const std::string_view whole = text.substr(0, dot);
  std::string_view fraction =
      dot == std::string_view::npos ? std::string_view() : text.substr(dot + 1);
  // Digits are required on both sides of a dot: ".5" and "2." are refused, as is "1.2345" for its
  // four decimals.
  if (whole.empty() || (dot != std::string_view::npos && fraction.empty()) || fraction.size() > 3) {
    return std::nullopt;
  }
  // Bounds the multiplication by 1000 below: about 4.3 * 10^12 milliseconds at most, far from
  // overflowing 64 bits.
  constexpr std::uint64_t kMaxSeconds = std::uint64_t{1} << 32;
  const auto seconds = parse_unsigned(whole, kMaxSeconds);
  std::uint64_t millis = 0;
  if (!fraction.empty()) {
    const auto f = parse_unsigned(fraction, 999);
    if (!f) return std::nullopt;
    millis = *f;
    // Scales by the number of digits written. For "0.25" the fraction is 25 with two digits, so
    // one round makes it 250; for "2.5" two rounds turn 5 into 500, giving 2500 in all.
    for (std::size_t i = fraction.size(); i < 3; ++i) millis *= 10;
  }
  if (!seconds || (*seconds == 0 && millis == 0)) return std::nullopt;
  return std::chrono::milliseconds(*seconds * 1000 + millis);
}

// "INDEX/COUNT" with INDEX below COUNT.
std::optional<Shard> parse_shard(std::string_view text) {
  const auto slash = text.find('/');
  if (slash == std::string_view::npos) return std::nullopt;
  // The limit makes the casts to unsigned below lossless.
  constexpr auto kMax = std::numeric_limits<unsigned>::max();
  const auto index = parse_unsigned(text.substr(0, slash), kMax);
  const auto total = parse_unsigned(text.substr(slash + 1), kMax);
  // This also refuses a count of 0, since no index is below it. "0/4" to "3/4" pass and "4/4" does
  // not.
  if (!index || !total || *index >= *total) return std::nullopt;
  return Shard{static_cast<unsigned>(*index), static_cast<unsigned>(*total)};
}

// The shard a pair of sharding variables names: nothing when neither is set.
vesk::expected<std::optional<Shard>, Error> shard_from(std::string_view total_name,
                                                       const std::optional<std::string>& total,
                                                       std::string_view index_name,
                                                       const std::optional<std::string>& index) {
  // Three outcomes: an error for a half-set or malformed pair, an empty optional when neither is
  // set, and otherwise the shard.
  if (!total && !index) return std::nullopt;
  if (!total || !index) {
    // The error's subject is the variable that is absent, while the message names both.
    const std::string_view set = total ? total_name : index_name;
    const std::string_view unset = total ? index_name : total_name;
    return error(ErrorKind::InvalidValue, unset,
                 std::string(set) + " is set but " + std::string(unset) + " is not");
  }
  constexpr auto kMax = std::numeric_limits<unsigned>::max();
  const auto n = parse_unsigned(*total, kMax);
  // The count is settled before the index, so the index's message can quote a valid count as its
  // upper bound.
  if (!n || *n == 0) {
    return error(ErrorKind::InvalidValue, total_name,
                 std::string(total_name) + " is " + vesk::text::debug_quoted(*total) +
                     ", should be a positive integer");
  }
  const auto i = parse_unsigned(*index, kMax);
  if (!i || *i >= *n) {
    return error(ErrorKind::InvalidValue, index_name,
                 std::string(index_name) + " is " + vesk::text::debug_quoted(*index) +
                     ", should be a number below " + std::string(total_name) + " (" +
                     std::to_string(*n) + ")");
  }
  return Shard{static_cast<unsigned>(*i), static_cast<unsigned>(*n)};
}

// --retries and --repeat: a count, `at_least` or more.
vesk::expected<unsigned, Error> parse_count(const Given& g, std::uint64_t at_least) {
  // The value is present because both options passed here take one; split() has seen to that.
  const auto n = parse_unsigned(*g.value, std::numeric_limits<unsigned>::max());
  if (!n) {
    return error(ErrorKind::InvalidValue, g.name,
                 "argument for --" + g.name + " must be a number (error: " + n.error() + ")");
  }
  // The message speaks of 0, so it fits only an at_least of 1, which --repeat passes. --retries
  // passes 0, and then this test cannot fail.
  if (*n < at_least) {
    return error(ErrorKind::InvalidValue, g.name, "argument for --" + g.name + " must not be 0");
  }
  return static_cast<unsigned>(*n);
}

// The runner extensions, once the experimental options are known to be allowed.
vesk::expected<void, Error> parse_extensions(const RawLine& raw, const Environment& env,
                                             Options& opts) {
  // A --shard on the command line wins outright: the sharding variables are then not looked at, so
  // even a malformed pair does no harm.
  if (const auto& s = given(raw, OptionId::Shard)) {
    opts.shard = parse_shard(*s->value);
    if (!opts.shard) {
      return error(ErrorKind::InvalidValue, s->name,
                   "argument for --shard must be INDEX/COUNT with INDEX below COUNT, such as 0/4 "
                   "(was " +
                       *s->value + ")");
    }
  } else {
    // Bazel's variables before GoogleTest's: Bazel may set both, and its own are the ones
    // it checks the status file against.
    auto bazel = shard_from("TEST_TOTAL_SHARDS", env.test_total_shards, "TEST_SHARD_INDEX",
                            env.test_shard_index);
    if (!bazel) return vesk::unexpected(bazel.error());
    // Checked even when Bazel's pair is complete, so a malformed GoogleTest pair is an error in
    // either case.
    auto gtest = shard_from("GTEST_TOTAL_SHARDS", env.gtest_total_shards, "GTEST_SHARD_INDEX",
                            env.gtest_shard_index);
    if (!gtest) return vesk::unexpected(gtest.error());
    // The star opens the expected; the optional inside it then says whether Bazel's pair was set.
    // With neither pair set the shard stays empty.
    opts.shard = *bazel ? *bazel : *gtest;
  }
  opts.shard_status_file = env.shard_status_file;
  opts.xml_output_file = env.xml_output_file;

  // Reads force_run_in_process, so parse_options() must have set it before calling here. The
  // timeout check below in turn needs isolate settled.
  opts.isolate = has(raw, OptionId::Isolate) && !opts.force_run_in_process;
  if (const auto& t = given(raw, OptionId::Timeout)) {
    opts.timeout = parse_seconds(*t->value);
    if (!opts.timeout) {
      return error(ErrorKind::InvalidValue, t->name,
                   "argument for --timeout must be a number of seconds above 0 with at most "
                   "three decimals, such as 30 or 2.5 (was " +
                       *t->value + ")");
    }
    // Tests the outcome, not the option: --isolate together with --force-run-in-process also ends
    // up here, and the message then adds the reason.
    if (!opts.isolate) {
      return error(
          ErrorKind::NeedsOtherOption, t->name,
          std::string("the option --timeout needs --isolate: a test on a thread of the "
                      "runner cannot be stopped") +
              (opts.force_run_in_process ? " (--force-run-in-process turns isolation off)" : ""));
    }
  }
  if (const auto& r = given(raw, OptionId::Retries)) {
    const auto n = parse_count(*r, 0);
    if (!n) return vesk::unexpected(n.error());
    opts.retries = *n;
  }
  opts.flaky_fails = has(raw, OptionId::FlakyFails);
  if (const auto& r = given(raw, OptionId::Repeat)) {
    const auto n = parse_count(*r, 1);
    if (!n) return vesk::unexpected(n.error());
    opts.repeat = *n;
  }
  opts.repeat_until_fail = has(raw, OptionId::RepeatUntilFail);
  // Only the presence of --repeat is asked for; a count of 1 satisfies it.
  if (opts.repeat_until_fail && !has(raw, OptionId::Repeat)) {
    return error(ErrorKind::NeedsOtherOption, given(raw, OptionId::RepeatUntilFail)->name,
                 "the option --repeat-until-fail needs --repeat N");
  }
  return {};
}

// The one-letter answer is right only as long as the -Z switch is the sole entry without a long
// name.
std::string_view display_name(const OptionEntry& entry) {
  return entry.long_name.empty() ? std::string_view("Z") : entry.long_name;
}

}  // namespace

// Gives a shard from 0 to total - 1 that depends on nothing but the name's bytes and total.
// Runners that agree on total therefore split the cases with no overlap and no gap, without
// talking to each other.
unsigned shard_of(std::string_view name, unsigned total) noexcept {
  // FNV-1a, 64 bits, fixed by its definition: a case keeps its shard on every platform
  // and in every later version.
  std::uint64_t hash = 0xcbf29ce484222325ULL;
  for (const char c : name) {
    // Without the cast, a byte of 0x80 or above would be sign-extended where char is signed, and
    // the same name would hash differently from one platform to another.
    hash ^= static_cast<unsigned char>(c);
    // Unsigned arithmetic wraps modulo 2^64, which the hash relies on.
    hash *= 0x100000001b3ULL;
  }
  // FNV's low bits depend only on the low bits of the bytes (mod 2 is the parity of the
  // odd bytes), so the hash is mixed with MurmurHash3's finaliser before the modulo.
  hash ^= hash >> 33;
  // Changing a constant or a shift here moves cases to other shards, so runners built before and
  // after the change could skip or repeat cases.
  hash *= 0xff51afd7ed558ccdULL;
  hash ^= hash >> 33;
  hash *= 0xc4ceb9fe1a85ec53ULL;
  hash ^= hash >> 33;
  // A total of 0 would be a division by zero; it yields shard 0 instead.
  return total == 0 ? 0 : static_cast<unsigned>(hash % total);
}

// Splits the line first, then checks meaning in a fixed order, and the first error found is the
// one returned. Whether experimental options are allowed is settled early, because the format
// check, the table check and the environment settings all depend on it.
vesk::expected<Options, Error> parse_options(std::span<const std::string_view> args,
                                             const Environment& env, const OptionRules& rules) {
  Options opts;
  if (!args.empty()) opts.program = std::string(args[0]);
  auto raw = split(args);
  if (!raw) return vesk::unexpected(raw.error());

  // Comes after split(), so an unknown or repeated option is still an error beside --help, while
  // bad values and conflicts are not looked at.
  if (has(*raw, OptionId::Help)) {
    opts.help = true;
    // The help lists the extensions when they could be used; nothing is refused here.
    const auto& z = given(*raw, OptionId::UnstableSwitch);
    opts.unstable = rules.experimental_by_default ||
                    (z && env.bootstrap == "1" && z->value == "unstable-options");
    return opts;
  }

  opts.unstable = rules.experimental_by_default;
  if (const auto& z = given(*raw, OptionId::UnstableSwitch)) {
    // Permission is checked before the word, so on an ordinary toolchain any -Z gets this message,
    // whatever its value.
    if (env.bootstrap != "1" && !rules.experimental_by_default) {
      return error(ErrorKind::NeedsUnstable, z->name,
                   "the option `Z` is accepted only on an experimental toolchain");
    }
    // The word is checked even where experimental options are on by default and the switch adds
    // nothing.
    if (z->value != "unstable-options") {
      return error(ErrorKind::InvalidValue, z->name, "Unrecognized option to `Z`");
    }
    opts.unstable = true;
  }

  if (has(*raw, OptionId::IncludeIgnored) && has(*raw, OptionId::Ignored)) {
    return error(ErrorKind::ConflictingOptions, given(*raw, OptionId::Ignored)->name,
                 "the options --include-ignored and --ignored are mutually exclusive");
  }
  if (has(*raw, OptionId::IncludeIgnored)) opts.run_ignored = RunIgnored::Yes;
  if (has(*raw, OptionId::Ignored)) opts.run_ignored = RunIgnored::Only;

  // An explicit --format wins over --quiet; giving both is not a conflict.
  if (const auto& f = given(*raw, OptionId::Format)) {
    const std::string& word = *f->value;
    if (word == "pretty") {
      opts.format = Format::Pretty;
    } else if (word == "terse") {
      opts.format = Format::Terse;
    } else if (word == "json" || word == "junit") {
      // The table marks whole options as experimental, so a limit on single values has to be
      // checked here.
      if (!opts.unstable) {
        return error(ErrorKind::NeedsUnstable, f->name,
                     "the format `" + word +
                         "` is accepted only with `-Z unstable-options` on an experimental "
                         "toolchain");
      }
      opts.format = word == "json" ? Format::Json : Format::JUnit;
    } else {
      return error(ErrorKind::InvalidValue, f->name,
                   "argument for --format must be pretty, terse, json or junit (was " + word + ")");
    }
  } else if (has(*raw, OptionId::Quiet)) {
    opts.format = Format::Terse;
  }

  if (const auto& c = given(*raw, OptionId::Color)) {
    const std::string& word = *c->value;
    if (word == "auto") {
      opts.color = ColorChoice::Auto;
    } else if (word == "always") {
      opts.color = ColorChoice::Always;
    } else if (word == "never") {
      opts.color = ColorChoice::Never;
    } else {
      return error(ErrorKind::InvalidValue, c->name,
                   "argument for --color must be auto, always, or never (was " + word + ")");
    }
  }

  // Held back until it is known whether this is a listing. A bad --test-threads is refused even
  // with --list; only the environment's setting goes unread then.
  std::optional<unsigned> threads;
  if (const auto& t = given(*raw, OptionId::TestThreads)) {
    const auto n = parse_unsigned(*t->value, std::numeric_limits<unsigned>::max());
    if (!n) {
      return error(ErrorKind::InvalidValue, t->name,
                   "argument for --test-threads must be a number > 0 (error: " + n.error() + ")");
    }
    if (*n == 0) {
      return error(ErrorKind::InvalidValue, t->name, "argument for --test-threads must not be 0");
    }
    threads = static_cast<unsigned>(*n);
  }

  // One check for every option the table marks experimental, so the assignments below need none of
  // their own. With several such options given, the first in table order is reported, not the
  // first on the line.
  for (const auto& entry : detail::option_table()) {
    if (entry.experimental && has(*raw, entry.id) && !opts.unstable) {
      const std::string dashes = entry.long_name.empty() ? "-" : "--";
      return error(
          ErrorKind::NeedsUnstable, given(*raw, entry.id)->name,
          "the option `" + dashes + std::string(display_name(entry)) +
              "` is accepted only with `-Z unstable-options` on an experimental toolchain");
    }
  }
  opts.fail_fast = has(*raw, OptionId::FailFast);
  // Has to be set before parse_extensions(), which lets it override --isolate.
  opts.force_run_in_process = has(*raw, OptionId::ForceRunInProcess);
  opts.exclude_should_fail = has(*raw, OptionId::ExcludeShouldFail);
  opts.ensure_time = has(*raw, OptionId::EnsureTime);
  // Enforcing times implies reporting them.
  opts.report_time = has(*raw, OptionId::ReportTime) || opts.ensure_time;
  opts.shuffle = has(*raw, OptionId::Shuffle);
  if (const auto& s = given(*raw, OptionId::ShuffleSeed)) {
    // The full 64-bit range is allowed and 0 is a seed like any other; an empty shuffle_seed is
    // what means none was given.
    const auto seed = parse_unsigned(*s->value, std::numeric_limits<std::uint64_t>::max());
    if (!seed) {
      return error(ErrorKind::InvalidValue, s->name,
                   "argument for --shuffle-seed must be a number (error: " + seed.error() + ")");
    }
    opts.shuffle_seed = *seed;
  }

  // Without the switch the sharding variables, the shard status file and the XML output path in
  // env are ignored.
  if (opts.unstable) {
    if (auto r = parse_extensions(*raw, env, opts); !r) return vesk::unexpected(r.error());
  }

  opts.list = has(*raw, OptionId::List);
  opts.bench = has(*raw, OptionId::Bench);
  opts.exact = has(*raw, OptionId::Exact);
  opts.show_output = has(*raw, OptionId::ShowOutput);
  // Only free and skip are moved out of raw; its single options are still read below.
  opts.filters = std::move(raw->free);
  opts.skip = std::move(raw->skip);
  // Deprecated but still honoured: the path is stored and a warning goes along with the options,
  // so parsing succeeds.
  if (const auto& l = given(*raw, OptionId::Logfile)) {
    opts.logfile = *l->value;
    opts.warnings.emplace_back("warning: `--logfile` is deprecated");
  }

  opts.capture = !has(*raw, OptionId::NoCapture) && !has(*raw, OptionId::Nocapture);
  // The variable can only turn capturing off. Any value but "0" does so, and "0" does not undo a
  // --no-capture on the command line.
  if (env.nocapture && *env.nocapture != "0") opts.capture = false;

  // Experimental settings are read only when the switch is on, so an ordinary run
  // never depends on them.
  if (opts.unstable) {
    if (env.shuffle && *env.shuffle != "0") opts.shuffle = true;
    // A seed from the command line wins, and the variable is then not even parsed, so a malformed
    // one goes unnoticed.
    if (env.shuffle_seed && !opts.shuffle_seed) {
      const auto seed =
          parse_unsigned(*env.shuffle_seed, std::numeric_limits<std::uint64_t>::max());
      if (!seed) {
        return error(ErrorKind::InvalidValue, "VESK_TEST_SHUFFLE_SEED",
                     "VESK_TEST_SHUFFLE_SEED is " + vesk::text::debug_quoted(*env.shuffle_seed) +
                         ", should be an unsigned integer");
      }
      opts.shuffle_seed = *seed;
    }
    if (env.time_unit) {
      auto t = parse_threshold("VESK_TEST_TIME_UNIT", *env.time_unit);
      if (!t) return vesk::unexpected(t.error());
      opts.unit_time = *t;
    }
    if (env.time_integration) {
      auto t = parse_threshold("VESK_TEST_TIME_INTEGRATION", *env.time_integration);
      if (!t) return vesk::unexpected(t.error());
      opts.integration_time = *t;
    }
  }
  // Placed after both sources of a seed have been read. A seed alone asks for shuffling, even if
  // the shuffle variable is "0".
  if (opts.shuffle_seed) opts.shuffle = true;

  // The thread count matters only for a run, so a bad setting does not stop a listing.
  if (!opts.list) {
    // Command line first, then the environment, then the machine. The option's value was already
    // checked above, so it is used as it is.
    if (threads) {
      opts.test_threads = *threads;
    } else if (env.test_threads) {
      const auto n = parse_unsigned(*env.test_threads, std::numeric_limits<unsigned>::max());
      if (!n || *n == 0) {
        return error(ErrorKind::InvalidValue, "VESK_TEST_THREADS",
                     "VESK_TEST_THREADS is " + vesk::text::debug_quoted(*env.test_threads) +
                         ", should be a positive integer");
      }
      opts.test_threads = static_cast<unsigned>(*n);
    } else {
      // A processor count of 0 falls back to 1, so a run has at least one thread by each of the
      // three ways.
      opts.test_threads = env.logical_processors > 0 ? env.logical_processors : 1;
    }
  }
  return opts;
}

}  // namespace vesk::harness
