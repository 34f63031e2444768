#include <vesk/harness/options.h>

#include <algorithm>
#include <array>
#include <limits>
#include <optional>

#include <vesk/text/debug_quote.h>
#include <vesk/text/decimal.h>
#include "detail/option_table.h"

namespace vesk::harness {
namespace {

using detail::OptionEntry;
using detail::OptionId;

std::unexpected<Error> error(ErrorKind kind, std::string_view subject, std::string message) {
  return std::unexpected(Error(kind, std::string(subject), std::move(message)));
}

// Decimal digits only; the messages are what --test-threads quotes back.
std::expected<std::uint64_t, std::string> parse_unsigned(std::string_view text, std::uint64_t max) {
  const auto n = vesk::text::parse_decimal(text, max);
  if (!n) return std::unexpected(std::string(n.error().message()));
  return *n;
}

const OptionEntry* find_long(std::string_view name) {
  for (const auto& entry : detail::option_table()) {
    if (!entry.long_name.empty() && entry.long_name == name) return &entry;
  }
  return nullptr;
}

const OptionEntry* find_short(char name) {
  for (const auto& entry : detail::option_table()) {
    if (entry.short_name != '\0' && entry.short_name == name) return &entry;
  }
  return nullptr;
}

struct Given {
  std::string name;  // as written, without dashes
  std::optional<std::string> value;
};

// What the command line said, before any meaning is checked.
struct RawLine {
  std::array<std::optional<Given>, 32> single;  // indexed by OptionId
  std::vector<std::string> skip;
  std::vector<std::string> free;
};

const std::optional<Given>& given(const RawLine& raw, OptionId id) {
  return raw.single[static_cast<std::size_t>(id)];
}
bool has(const RawLine& raw, OptionId id) {
  return given(raw, id).has_value();
}

std::expected<void, Error> record(RawLine& raw, const OptionEntry& entry, std::string name,
                                  std::optional<std::string> value) {
  if (entry.repeatable) {
    raw.skip.push_back(std::move(*value));
    return {};
  }
  auto& slot = raw.single[static_cast<std::size_t>(entry.id)];
  if (slot)
    return error(ErrorKind::RepeatedOption, name, "Option '" + name + "' given more than once");
  slot = Given{std::move(name), std::move(value)};
  return {};
}

std::expected<RawLine, Error> split(std::span<const std::string_view> args) {
  RawLine raw;
  bool options_ended = false;
  for (std::size_t i = 1; i < args.size(); ++i) {
    const std::string_view arg = args[i];
    if (options_ended || arg.size() < 2 || arg[0] != '-') {
      raw.free.emplace_back(arg);
      continue;
    }
    if (arg == "--") {
      options_ended = true;
      continue;
    }
    if (arg[1] == '-') {
      std::string_view name = arg.substr(2);
      std::optional<std::string> value;
      if (const auto eq = name.find('='); eq != std::string_view::npos) {
        value = std::string(name.substr(eq + 1));
        name = name.substr(0, eq);
      }
      const OptionEntry* entry = find_long(name);
      if (entry == nullptr) {
        return error(ErrorKind::UnknownOption, name,
                     "Unrecognized option: '" + std::string(name) + "'");
      }
      if (entry->value_name.empty() && value) {
        return error(ErrorKind::UnexpectedValue, name,
                     "Option '" + std::string(name) + "' does not take an argument");
      }
      if (!entry->value_name.empty() && !value) {
        if (i + 1 >= args.size()) {
          return error(ErrorKind::MissingValue, name,
                       "Argument to option '" + std::string(name) + "' missing");
        }
        value = std::string(args[++i]);
      }
      if (auto r = record(raw, *entry, std::string(name), std::move(value)); !r) {
        return std::unexpected(r.error());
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
      if (!entry->value_name.empty()) {
        if (j + 1 < arg.size()) {
          value = std::string(arg.substr(j + 1));
        } else if (i + 1 < args.size()) {
          value = std::string(args[++i]);
        } else {
          return error(ErrorKind::MissingValue, name, "Argument to option '" + name + "' missing");
        }
        j = arg.size();
      }
      if (auto r = record(raw, *entry, name, std::move(value)); !r) {
        return std::unexpected(r.error());
      }
    }
  }
  return raw;
}

std::expected<TimeThreshold, Error> parse_threshold(std::string_view variable,
                                                    std::string_view text) {
  const auto bad = [&] {
    return error(ErrorKind::InvalidValue, variable,
                 std::string(variable) + " is " + vesk::text::debug_quoted(text) +
                     ", should be two positive numbers of milliseconds, WARN,CRITICAL, with WARN "
                     "not above CRITICAL");
  };
  const auto comma = text.find(',');
  if (comma == std::string_view::npos) return bad();
  constexpr auto kMax = std::uint64_t{1} << 40;
  const auto warn = parse_unsigned(text.substr(0, comma), kMax);
  const auto critical = parse_unsigned(text.substr(comma + 1), kMax);
  if (!warn || !critical || *warn == 0 || *critical == 0 || *warn > *critical) return bad();
  return TimeThreshold{std::chrono::milliseconds(*warn), std::chrono::milliseconds(*critical)};
}

std::string_view display_name(const OptionEntry& entry) {
  return entry.long_name.empty() ? std::string_view("Z") : entry.long_name;
}

}  // namespace

std::expected<Options, Error> parse_options(std::span<const std::string_view> args,
                                            const Environment& env) {
  Options opts;
  if (!args.empty()) opts.program = std::string(args[0]);
  auto raw = split(args);
  if (!raw) return std::unexpected(raw.error());

  if (has(*raw, OptionId::Help)) {
    opts.help = true;
    return opts;
  }

  if (const auto& z = given(*raw, OptionId::UnstableSwitch)) {
    if (env.bootstrap != "1") {
      return error(ErrorKind::NeedsUnstable, z->name,
                   "the option `Z` is accepted only on an experimental toolchain");
    }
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

  if (const auto& f = given(*raw, OptionId::Format)) {
    const std::string& word = *f->value;
    if (word == "pretty") {
      opts.format = Format::Pretty;
    } else if (word == "terse") {
      opts.format = Format::Terse;
    } else if (word == "json" || word == "junit") {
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
      opts.color = ColorChoice::Automatic;
    } else if (word == "always") {
      opts.color = ColorChoice::Always;
    } else if (word == "never") {
      opts.color = ColorChoice::Never;
    } else {
      return error(ErrorKind::InvalidValue, c->name,
                   "argument for --color must be auto, always, or never (was " + word + ")");
    }
  }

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
  opts.force_run_in_process = has(*raw, OptionId::ForceRunInProcess);
  opts.exclude_should_fail = has(*raw, OptionId::ExcludeShouldFail);
  opts.ensure_time = has(*raw, OptionId::EnsureTime);
  opts.report_time = has(*raw, OptionId::ReportTime) || opts.ensure_time;
  opts.shuffle = has(*raw, OptionId::Shuffle);
  if (const auto& s = given(*raw, OptionId::ShuffleSeed)) {
    const auto seed = parse_unsigned(*s->value, std::numeric_limits<std::uint64_t>::max());
    if (!seed) {
      return error(ErrorKind::InvalidValue, s->name,
                   "argument for --shuffle-seed must be a number (error: " + seed.error() + ")");
    }
    opts.shuffle_seed = *seed;
  }

  opts.list = has(*raw, OptionId::List);
  opts.bench = has(*raw, OptionId::Bench);
  opts.exact = has(*raw, OptionId::Exact);
  opts.show_output = has(*raw, OptionId::ShowOutput);
  opts.filters = std::move(raw->free);
  opts.skip = std::move(raw->skip);
  if (const auto& l = given(*raw, OptionId::Logfile)) {
    opts.logfile = *l->value;
    opts.warnings.emplace_back("warning: `--logfile` is deprecated");
  }

  opts.capture = !has(*raw, OptionId::NoCapture) && !has(*raw, OptionId::Nocapture);
  if (env.nocapture && *env.nocapture != "0") opts.capture = false;

  // Experimental settings are read only when the switch is on, so an ordinary run
  // never depends on them.
  if (opts.unstable) {
    if (env.shuffle && *env.shuffle != "0") opts.shuffle = true;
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
      if (!t) return std::unexpected(t.error());
      opts.unit_time = *t;
    }
    if (env.time_integration) {
      auto t = parse_threshold("VESK_TEST_TIME_INTEGRATION", *env.time_integration);
      if (!t) return std::unexpected(t.error());
      opts.integration_time = *t;
    }
  }
  if (opts.shuffle_seed) opts.shuffle = true;

  // The thread count matters only for a run, so a bad setting does not stop a listing.
  if (!opts.list) {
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
      opts.test_threads = env.logical_processors > 0 ? env.logical_processors : 1;
    }
  }
  return opts;
}

}  // namespace vesk::harness
