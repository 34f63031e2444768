// SPDX-License-Identifier: MIT
// The rules between arguments, against a second statement of them written out by hand for
// one small grammar: chained conflicts, requires and required-unless lists, a default
// that must demand nothing, a one-of group and a required group. The bytes choose a
// record. Then:
//   - record_to_args writes a line exactly when the hand-written rules allow the record,
//     and that line parses and is taken back into the very record;
//   - the plain line of the record (each field that is set, a default left out) parses
//     exactly when the rules allow it, and then into the same record.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include <vesk/cmdline/cmdline.h>

namespace {

struct Ship {
  std::optional<std::string> to;
  bool in_place = false;
  bool out = false;
  std::uint64_t level = 3;
  std::optional<std::string> format;
  bool sign = false;
  std::optional<std::string> key;
  bool fast = false;
  bool slow = false;
  std::optional<std::string> tag;
  std::optional<std::string> label;
  friend bool operator==(const Ship&, const Ship&) = default;
};

}  // namespace

template <>
struct vesk::cmdline::RecordTraits<Ship> {
  static constexpr std::string_view name = "Ship";
  static constexpr auto fields = std::tuple{
      field("to", &Ship::to),       field("in-place", &Ship::in_place), field("stdout", &Ship::out),
      field("level", &Ship::level), field("format", &Ship::format),     field("sign", &Ship::sign),
      field("key", &Ship::key),     field("fast", &Ship::fast),         field("slow", &Ship::slow),
      field("tag", &Ship::tag),     field("label", &Ship::label)};
};

namespace {

using vesk::cmdline::Arg;
using vesk::cmdline::ArgAction;
using vesk::cmdline::ArgGroup;
using vesk::cmdline::Command;

// ship [--to DIR | --in-place | --stdout] [--level N (default 3)] [--format F] [--sign]
//      [--key K] [--fast | --slow] <--tag T|--label L>
Command build(vesk::cmdline::Arena& arena) {
  Command root(arena, "ship");
  root.arg(Arg("to")
               .long_name("to")
               .value_name("DIR")
               .required_unless("in-place")
               .required_unless("stdout"))
      .arg(Arg("in-place")
               .long_name("in-place")
               .action(ArgAction::SetTrue)
               .conflicts_with("to")
               .conflicts_with("stdout"))
      .arg(Arg("stdout").long_name("stdout").action(ArgAction::SetTrue).conflicts_with("to"))
      .arg(Arg("level")
               .long_name("level")
               .value_type<std::uint64_t>()
               .default_value("3")
               .requires_arg("format"))
      .arg(Arg("format").long_name("format"))
      .arg(Arg("sign")
               .long_name("sign")
               .action(ArgAction::SetTrue)
               .requires_arg("key")
               .requires_arg("format"))
      .arg(Arg("key").long_name("key"))
      .arg(Arg("fast").long_name("fast").action(ArgAction::SetTrue))
      .arg(Arg("slow").long_name("slow").action(ArgAction::SetTrue))
      .arg(Arg("tag").long_name("tag"))
      .arg(Arg("label").long_name("label"))
      .group(ArgGroup("speed").args({"fast", "slow"}))
      .group(ArgGroup("name").args({"tag", "label"}).multiple().required());
  return root;
}

// The grammar's rules for a record, stated again by hand. A level equal to its default
// holds only the default, which requires nothing.
bool allowed(const Ship& s) {
  const int destinations = (s.to ? 1 : 0) + (s.in_place ? 1 : 0) + (s.out ? 1 : 0);
  // --stdout and --in-place each conflict with --to, and --in-place with --stdout.
  if (destinations > 1) return false;
  if (destinations == 0) return false;  // --to is required unless one of the others
  if (s.level != 3 && !s.format) return false;
  if (s.sign && !(s.key && s.format)) return false;
  if (s.fast && s.slow) return false;
  return s.tag || s.label;
}

// Each field that is set, as a user would type it; the level only when not its default.
std::vector<std::string> plain_line(const Ship& s) {
  std::vector<std::string> line{"ship"};
  const auto text = [&](std::string_view name, const std::optional<std::string>& v) {
    if (v) line.push_back("--" + std::string(name) + "=" + *v);
  };
  const auto flag = [&](std::string_view name, bool on) {
    if (on) line.push_back("--" + std::string(name));
  };
  text("to", s.to);
  flag("in-place", s.in_place);
  flag("stdout", s.out);
  if (s.level != 3) line.push_back("--level=" + std::to_string(s.level));
  text("format", s.format);
  flag("sign", s.sign);
  text("key", s.key);
  flag("fast", s.fast);
  flag("slow", s.slow);
  text("tag", s.tag);
  text("label", s.label);
  return line;
}

[[noreturn]] void fail(const char* what, const Ship& record, const std::vector<std::string>& line) {
  std::fprintf(stderr, "rules: %s\n  record: %s\n", what,
               vesk::cmdline::record_debug_string(record).c_str());
  for (const std::string& w : line) std::fprintf(stderr, "  arg: %s\n", w.c_str());
  std::abort();
}

// The line parsed back into a record, or none when the parser refuses it.
std::optional<Ship> read_back(const Command& root, const std::vector<std::string>& line) {
  const std::vector<std::string_view> argv(line.begin(), line.end());
  auto parsed = root.try_parse(argv);
  if (!parsed) return std::nullopt;
  auto taken = vesk::cmdline::take_record<Ship>(*parsed);
  if (!taken) return std::nullopt;
  return *taken;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider in(data, size);
  // Plain words: what is tested here is which arguments are there, not how a value is
  // written (the other round-trip fuzzers do that).
  static constexpr std::string_view kWords[] = {"a", "b c", "-x", "=", ""};
  static constexpr std::uint64_t kLevels[] = {0, 3, 7, UINT64_MAX};
  const auto maybe = [&]() -> std::optional<std::string> {
    if (!in.ConsumeBool()) return std::nullopt;
    return std::string(in.PickValueInArray(kWords));
  };
  Ship s;
  s.to = maybe();
  s.in_place = in.ConsumeBool();
  s.out = in.ConsumeBool();
  s.level = in.PickValueInArray(kLevels);
  s.format = maybe();
  s.sign = in.ConsumeBool();
  s.key = maybe();
  s.fast = in.ConsumeBool();
  s.slow = in.ConsumeBool();
  s.tag = maybe();
  s.label = maybe();

  vesk::cmdline::Arena arena;
  const Command root = build(arena);
  const bool ok = allowed(s);

  const std::vector<std::string> plain = plain_line(s);
  const std::optional<Ship> typed = read_back(root, plain);
  if (ok != typed.has_value())
    fail(ok ? "the parser refuses an allowed line" : "the parser takes a line the rules refuse", s,
         plain);
  if (typed && !(*typed == s)) fail("the plain line parses to another record", s, plain);

  const auto written = vesk::cmdline::record_to_args(s, root, "ship");
  if (!written) {
    if (ok)
      fail(("record_to_args refuses an allowed record: " + written.error().message()).c_str(), s,
           plain);
    return 0;
  }
  if (!ok) fail("record_to_args writes a record the rules refuse", s, *written);
  const std::optional<Ship> back = read_back(root, *written);
  if (!back) fail("the written line does not parse", s, *written);
  if (!(*back == s)) fail("the written line parses to another record", s, *written);
  return 0;
}
