// SPDX-License-Identifier: MIT
// From a record to its command line and back: every variant, filled with ordinary and
// with hostile values, must parse back to the very record; the canonical form is pinned
// on a few lines; records that no line can produce get an error naming the field.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include <vesk/cli/cli.h>
#include <vesk/cli/descriptions.h>
#include <vesk/cli/render.h>
#include <vesk/cli/to_args.h>
#include "hostile_words.h"

namespace {

namespace cmd = vesk::cli::commands;
namespace live = vesk::cli::live;
using Args = std::vector<std::string>;

// One way to fill every field of a record.
struct Values {
  std::string text;
  // Also used for values that have a default: 500 here makes a poll timeout equal to its default,
  // so the line leaves it out.
  std::uint64_t u64 = 0;
  std::uint32_t u32 = 0;
  bool some = true;         // optionals present
  int flags_on_parity = 0;  // flags at even (0) or odd (1) positions are set
  std::vector<std::string> list;
  // Kept apart from text because a path may hold bytes that are not UTF-8, such as the \xff in the
  // hostile test, while a text field with such bytes has no command line.
  std::filesystem::path path;
};

// One overload of set for each field type. The field is taken by non-const reference, so a field
// type without an overload fails to compile instead of being converted quietly.
void set(std::string& f, const Values& v, int) {
  f = v.text;
}
// Flags next to each other get opposite values: with parity 0, positions 0 and 2 are set and
// position 1 is clear. Setting all flags at once would not do, since the grammar refuses all
// together with offline in a List. Those two must therefore stand at positions of different
// parity.
void set(bool& f, const Values& v, int position) {
  f = position % 2 == v.flags_on_parity;
}
void set(std::uint64_t& f, const Values& v, int) {
  f = v.u64;
}
void set(std::uint32_t& f, const Values& v, int) {
  f = v.u32;
}
void set(std::vector<std::string>& f, const Values& v, int) {
  f = v.list;
}
void set(std::filesystem::path& f, const Values& v, int) {
  f = v.path;
}
// The live group is filled one live record at a time, by every_variant.
void set(vesk::cli::LiveCommands&, const Values&, int) {}
// Fills the contained value through the overload for T, so each optional type is covered once its
// plain type is.
template <class T>
void set(std::optional<T>& f, const Values& v, int position) {
  f.reset();
  if (v.some) set(f.emplace(), v, position);
}

// Builds one record by walking its fields with for_each_field. The position counts every field,
// not just the flags, so adding a field in the middle flips which later flags are set.
template <class Record>
Record filled(const Values& v) {
  Record record{};
  int position = 0;
  vesk::cli::for_each_field<Record>([&](const auto& field) {
    set(record.*field.member, v, position++);
    return true;
  });
  return record;
}

// Every record of both sets, each filled with `v`.
std::vector<vesk::cli::Commands> every_variant(const Values& v) {
  // Collects the records in two passes, first over Commands and then over LiveCommands, with the
  // types taken from the variants themselves. A record type added to either variant is covered
  // without a change here.
  std::vector<vesk::cli::Commands> out;
  // type_identity carries the variant's type without building a variant, and the lambda's template
  // parameters unpack its alternatives. The fold then appends one filled record for each, in
  // variant order.
  [&]<class... Ts>(std::type_identity<std::variant<Ts...>>) {
    (out.emplace_back(filled<Ts>(v)), ...);
  }(std::type_identity<vesk::cli::Commands>{});
  // The first pass also makes a Live record, but its inner command is left at its default because
  // set does nothing for that group. It is dropped, since the second pass adds one Live for each
  // live record.
  out.erase(std::remove_if(
                out.begin(), out.end(),
                [](const vesk::cli::Commands& c) { return std::holds_alternative<cmd::Live>(c); }),
            out.end());
  [&]<class... Ts>(std::type_identity<std::variant<Ts...>>) {
    (out.emplace_back(cmd::Live{filled<Ts>(v)}), ...);
  }(std::type_identity<vesk::cli::LiveCommands>{});
  return out;
}

// A failed parse is reported here with the parser's own words, and the empty result tells the
// caller to stop.
std::optional<vesk::cli::Commands> parsed_back(const Args& args) {
  // These views borrow from args, which the caller keeps alive during the parse.
  const std::vector<std::string_view> argv(args.begin(), args.end());
  auto cli = vesk::cli::Cli::parse_args(argv);
  if (!cli) {
    ADD_FAILURE() << cli.error().debug_string();
    return std::nullopt;
  }
  return cli->command;
}

// Brackets make word boundaries and empty words visible: {"a b", ""} gives "[a b] [] ".
std::string shown(const Args& args) {
  std::string line;
  for (const auto& a : args) line += "[" + a + "] ";
  return line;
}

// Takes a record to its line and back. The ASSERTs leave only this helper, so a caller's loop goes
// on with the next record.
void expect_round_trip(const vesk::cli::Commands& record) {
  const auto args = vesk::cli::to_args(record);
  ASSERT_TRUE(args.has_value()) << args.error().message();
  const auto back = parsed_back(*args);
  ASSERT_TRUE(back.has_value()) << shown(*args);
  EXPECT_EQ(*back, record) << shown(*args) << "\n  gave " << vesk::cli::to_debug_string(*back)
                           << "\n  for  " << vesk::cli::to_debug_string(record);
  // Compares the rendered texts as well, a second check that does not rest on the records'
  // operator==.
  EXPECT_EQ(vesk::cli::to_debug_string(*back), vesk::cli::to_debug_string(record));
}

constexpr auto kMax64 = std::numeric_limits<std::uint64_t>::max();
constexpr auto kMax32 = std::numeric_limits<std::uint32_t>::max();

TEST(ToArgs, EveryVariantRoundTripsWithOrdinaryValues) {
  // The middle row also turns optionals off and gives an empty list, so absent fields make the
  // round trip too.
  const Values rows[] = {
      {"abc", 1, 2, true, 0, {"one", "two"}, "notes.txt"},
      // Values at the defaults ("listen", 500) are left out and still come back.
      {"listen", 500, 0, false, 1, {}, "x"},
      {"perch-7", 0, 0, true, 1, {"hello"}, "/tmp/alarm message"},
  };
  for (const auto& v : rows) {
    const auto records = every_variant(v);
    // After the bare Live is dropped, 28 records come from Commands and 15 from LiveCommands, 43
    // in all. The sum has to be raised when a record type is added; until then the assertion stops
    // the test.
    ASSERT_EQ(records.size(), 28u + 15u);
    for (const auto& record : records) {
      SCOPED_TRACE(vesk::cli::to_debug_string(record));
      expect_round_trip(record);
    }
  }
}

TEST(ToArgs, EveryVariantRoundTripsWithHostileValues) {
  for (const std::string_view hostile : vesk_test::kHostileWords) {
    const std::string word(hostile);
    SCOPED_TRACE(word);
    // The word fills every text field and both ends of the list, with a dashed word between them.
    // The path starts with a dash and holds "=", a space and a byte that is not UTF-8. The numbers
    // sit at their upper limits.
    Values v{word, kMax64, kMax32, true, 0, {word, "-y", word}, "-p=\xff/dir with space"};
    // Two rounds let every flag be seen both set and clear, without setting conflicting flags
    // together.
    for (int parity : {0, 1}) {
      v.flags_on_parity = parity;
      for (const auto& record : every_variant(v)) {
        SCOPED_TRACE(vesk::cli::to_debug_string(record));
        expect_round_trip(record);
      }
    }
  }
}

// Pins the exact words, not just that they parse back: options come before positionals, values are
// attached with "=", and "--" appears only where a positional needs it.
TEST(ToArgs, CanonicalLines) {
  // In the new-alarm row the first "--" ends the options and the second is the first message word,
  // kept as data. In the signoff row an empty but present message is written as "--message=", so
  // that it does not come back as None.
  const struct {
    vesk::cli::Commands record;
    Args args;
  } rows[] = {
      {cmd::Setup{.id = "id", .mode = "listen"}, {"vesk", "setup", "id"}},
      {cmd::Setup{.id = "id", .mode = "talk"}, {"vesk", "setup", "id", "talk"}},
      // An option at its default is left out too; one off it is written.
      {cmd::Poll{
           .id = "id", .mode = "listen", .timeout = 500, .session_id = {}, .pulse_interval = {}},
       {"vesk", "poll", "id"}},
      {cmd::Poll{
           .id = "id", .mode = "listen", .timeout = 501, .session_id = {}, .pulse_interval = {}},
       {"vesk", "poll", "--timeout=501", "id"}},
      {cmd::Send{.target = "-x", .from = {}, .reply_to = {}, .deferred = true},
       {"vesk", "send", "--deferred", "--", "-x"}},
      {cmd::Poll{.id = "p",
                 .mode = "listen",
                 .setup = true,
                 .timeout = 1000,
                 .session_id = "a=b",
                 .pulse_interval = {},
                 .once = true},
       {"vesk", "poll", "--setup", "--timeout=1000", "--session-id=a=b", "--once", "p"}},
      {cmd::NewAlarm{.self_id = "s", .time_spec = "1", .message_file = "f", .message = {"--", "x"}},
       {"vesk", "new-alarm", "--message-file=f", "--", "s", "1", "--", "x"}},
      {cmd::Live{live::Signoff{.id = "i", .has_psyche = "yes", .message = ""}},
       {"vesk", "live", "signoff", "--message=", "i", "yes"}},
      {cmd::Live{live::ListPsyches{}}, {"vesk", "live", "list-psyches"}},
      {cmd::PsycheWrapper{.self_id = "s", .period = kMax64, .gen = 0, .session_name = "n"},
       {"vesk", "_psyche-wrapper", "s", "18446744073709551615", "0", "n"}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(vesk::cli::to_debug_string(row.record));
    const auto args = vesk::cli::to_args(row.record);
    ASSERT_TRUE(args.has_value()) << args.error().message();
    EXPECT_EQ(*args, row.args);
    // The pinned line must also parse back, so a wrong expectation in the table cannot pass by
    // matching the writer alone.
    expect_round_trip(row.record);
  }
  // The optional second argument replaces "vesk" as the first word and is kept whole, directory
  // included.
  EXPECT_EQ(vesk::cli::to_args(cmd::Whoami{}, "/usr/bin/vesk").value(),
            (Args{"/usr/bin/vesk", "whoami"}));
}

// Why a record has no line, as the tests write it: the kind, the command path (the
// context's Command entry), the field (the subject) and the other field (PriorArg), if any.
struct Refusal {
  vesk::cmdline::ErrorKind kind;
  std::string command;
  std::string field;
  std::string other;
  // All four members are compared, so a refusal with the right kind but the wrong field still
  // fails.
  friend bool operator==(const Refusal&, const Refusal&) = default;
};

Refusal refusal_of(const vesk::cmdline::Error& error) {
  // The field name is the error's subject. Command and other start empty and stay so if the
  // context has no entry for them.
  Refusal out{error.kind(), {}, error.subject(), {}};
  for (const vesk::cmdline::ContextEntry& entry : error.context()) {
    if (entry.kind == vesk::cmdline::ContextKind::Command) out.command = entry.value;
    if (entry.kind == vesk::cmdline::ContextKind::PriorArg) out.other = entry.value;
  }
  return out;
}

TEST(ToArgs, RecordsWithoutACommandLineNameTheField) {
  using K = vesk::cmdline::ErrorKind;
  // The zero-byte row passes the length 3, because a string built from the literal alone would
  // stop after "a". The empty path there is a present value, unlike the {} in the row above it,
  // which means no path and is fine. For a conflict, offline is the subject and all the other
  // field.
  const struct {
    vesk::cli::Commands record;
    Refusal error;
  } rows[] = {
      {cmd::Send{.target = "ok\xff", .from = {}, .reply_to = {}, .deferred = false},
       {K::InvalidUtf8, "send", "target", ""}},
      {cmd::NewAlarm{
           .self_id = "s", .time_spec = "1", .message_file = {}, .message = {"a", "\xc0\xaf"}},
       {K::InvalidUtf8, "new-alarm", "message", ""}},
      {cmd::Live{live::Signoff{.id = "i", .has_psyche = {}, .message = std::string("a\0b", 3)}},
       {K::ZeroByte, "live signoff", "message", ""}},
      {cmd::NewAlarm{.self_id = "s",
                     .time_spec = "1",
                     .message_file = std::filesystem::path(),
                     .message = {}},
       {K::InvalidValue, "new-alarm", "message_file", ""}},
      {cmd::List{.all = true, .offline = true}, {K::ArgumentConflict, "list", "offline", "all"}},
      {cmd::Live{live::List{.all = true, .offline = true, .here = true}},
       {K::ArgumentConflict, "live list", "offline", "all"}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(vesk::cli::to_debug_string(row.record));
    const auto args = vesk::cli::to_args(row.record);
    // shown(*args) is evaluated only when the assertion fails, which is just when args holds a
    // value.
    ASSERT_FALSE(args.has_value()) << shown(*args);
    EXPECT_EQ(refusal_of(args.error()), row.error) << args.error().debug_string();
  }
  // The wording is pinned in full for two refusals, one about a single field and one about a pair.
  // Both messages use the record's field names, as in message_file, not the option's spelling.
  EXPECT_EQ(vesk::cli::to_args(
                cmd::NewAlarm{.self_id = "s", .time_spec = "1", .message_file = "", .message = {}})
                .error()
                .message(),
            "the record of 'new-alarm' has no command line: its field 'message_file' is an "
            "empty path, which the grammar refuses");
  EXPECT_EQ(vesk::cli::to_args(cmd::List{.all = true, .offline = true}).error().message(),
            "the record of 'list' has no command line: its field 'offline' is set together "
            "with 'all', and the grammar refuses the two together");
}

}  // namespace
