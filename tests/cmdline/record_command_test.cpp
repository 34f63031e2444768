// SPDX-License-Identifier: MIT
// File: tests/cmdline/record_command_test.cpp
//
// Records that are their command line: the command built from the declarations
// (build_command), made in a RecordTraits specialisation or in the record's own body
// (Ship), each member shape to the argument it gives, defaults from the initialisers,
// relations and groups named by member, origins kept in the record, and every record
// reading back what record_to_args writes.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include <vesk/cmdline/cmdline.h>
#include "environment.h"

namespace declared {

using vesk::cmdline::Count;
using vesk::cmdline::field;
using vesk::cmdline::WithOrigin;

// The enumerators and the words below are paired by position: `Low` is `low` and `High` is `high`.
// A new enumerator needs its word at the same place in the array.
enum class Level : std::uint8_t { Low, High };
// Passed as a template argument to `EnumWords`, so it needs static storage and a value known at
// compile time.
inline constexpr std::string_view kLevelWords[] = {"low", "high"};

// One member of every shape.
struct Shapes {
  // A false initialiser is not recorded as a default, since false is what an absent flag holds
  // anyway.
  bool flag = false;
  // Starts out true, so it needs a spelling that can turn it off: `--[no-]on` in the traits. The
  // argument then carries the default `true`.
  bool on = true;
  // `Count` sets a counted flag apart from an ordinary number: each `-v` adds one, where a plain
  // integer such as `jobs` takes a value.
  Count verbose{};
  std::optional<std::int64_t> due{};
  std::optional<std::string> name{};
  std::vector<std::string> tags{};
  // The initialiser is the default: 4 becomes the text `4` on the argument, and the help shows it.
  // Changing the number here changes both.
  std::uint32_t jobs = 4;
  Level level = Level::High;
  WithOrigin<std::uint64_t> limit{20};
  // Marked as required in the traits, so the empty initialiser does not turn into a default.
  std::string path{};
  std::vector<std::string> rest{};
  // Compares all members, `limit` among them. The round-trip test therefore clears the origin of
  // `limit` before it compares a parsed record with a handwritten one.
  friend bool operator==(const Shapes&, const Shapes&) = default;
};

// Relations and groups by member, declared in the record's own body.
struct Ship {
  bool in_place = false;
  std::optional<std::string> to{};
  bool to_stdout = false;
  std::optional<std::string> key{};
  bool sign = false;
  bool json = false;
  bool yaml = false;
  // Since `-` is the default, `tool ship --in-place` is a complete line and leaves `file` as `-`.
  std::string file = "-";
  friend bool operator==(const Ship&, const Ship&) = default;

  static constexpr auto vesk_command = vesk::cmdline::CommandInfo("ship").about("Ship a file");
  // The members must be declared above this tuple, because a static member's initialiser can name
  // only what the class has declared so far. Either of the two `required_unless` relations is
  // enough to excuse `--to`: with neither `--in-place` nor `--stdout` the line is refused. `file`
  // has no dashes in its names, which makes it a positional.
  static constexpr auto vesk_fields = std::tuple{
      field(&Ship::in_place, "--in-place", "Write over the file"),
      field(&Ship::to, "--to <DIR>", "Write into DIR")
          .required_unless(&Ship::in_place)
          .required_unless(&Ship::to_stdout),
      field(&Ship::to_stdout, "--stdout", "Write to the output").conflicts_with(&Ship::in_place),
      field(&Ship::key, "--key <KEY>", "Signing key"),
      field(&Ship::sign, "--sign", "Sign it").requires_arg(&Ship::key),
      field(&Ship::json, "--json", "As JSON"),
      field(&Ship::yaml, "--yaml", "As YAML"),
      field(&Ship::file, "file <FILE>", "The file"),
  };
  // At most one of the two may be given. Giving neither is accepted, as the line with just
  // `--in-place` shows.
  static constexpr auto vesk_groups =
      std::tuple{vesk::cmdline::group("format", &Ship::json, &Ship::yaml)};
};

// The zero is just a starting value: the traits mark `id` as required, so a line without it is
// refused.
struct Stop {
  std::uint64_t id = 0;
  friend bool operator==(const Stop&, const Stop&) = default;
};

// The root: origins of its own options, and the subcommands.
struct Tool {
  WithOrigin<Count> verbose{};
  WithOrigin<bool> color{true};
  WithOrigin<std::optional<std::string>> config{};
  // The variant is not optional, and that alone makes the subcommand required in the built
  // command. Its three alternatives become the three subcommands.
  std::variant<Shapes, Ship, Stop> command{};
  friend bool operator==(const Tool&, const Tool&) = default;
};

}  // namespace declared

// A specialisation has to be declared before anything uses it, so this one stands ahead of the
// traits of Shapes, which has a Level member.
template <>
struct vesk::cmdline::ValueTraits<declared::Level>
    : vesk::cmdline::EnumWords<declared::Level, declared::kLevelWords> {
  // The name that `value_kind()` reports for the type, checked below next to built-in ones such as
  // `U32`.
  static constexpr std::string_view name = "Level";
};

template <>
struct vesk::cmdline::RecordTraits<declared::Shapes> {
  using S = declared::Shapes;
  static constexpr auto command = CommandInfo("shapes").about("Every shape").alias("sh");
  // The order of the fields is the order of the arguments, and the tests below reach arguments by
  // index, such as 6 for `jobs`. A field put in the middle moves those indexes. The id comes from
  // the names and not from the member, so `tags` gets the id `tag`.
  static constexpr auto fields = std::tuple{
      field(&S::flag, "-f, --flag", "A flag"),
      field(&S::on, "--[no-]on", "On unless turned off"),
      field(&S::verbose, "-v, --verbose", "Say more"),
      field(&S::due, "--due <DAYS>", "Due in days"),
      field(&S::name, "--name <NAME>", "A name"),
      field(&S::tags, "-t, --tag <TAG>", "A tag"),
      field(&S::jobs, "-j, --jobs <N>", "Jobs").range(1, 64),
      field(&S::level, "--level", "How high"),
      field(&S::limit, "--limit <N>", "At most").env("DECLARED_LIMIT"),
      field(&S::path, "path <PATH>", "Where").required(),
      field(&S::rest, "rest <REST>", "The rest").trailing(),
  };
};

template <>
struct vesk::cmdline::RecordTraits<declared::Stop> {
  static constexpr auto command = CommandInfo("stop");
  static constexpr auto fields =
      std::tuple{field(&declared::Stop::id, "id <ID>", "The item").required()};
};

template <>
struct vesk::cmdline::RecordTraits<declared::Tool> {
  using T = declared::Tool;
  static constexpr auto command = CommandInfo("tool").version("1.2.3").response_files();
  // `verbose` is global and may also follow the subcommand. `command` is given without names
  // because each alternative brings its own from its CommandInfo.
  static constexpr auto fields = std::tuple{
      field(&T::verbose, "-v, --verbose", "Say more").global(),
      field(&T::color, "--[no-]color", "Colour").env("DECLARED_COLOR"),
      field(&T::config, "--config <FILE>", "Settings"),
      field(&T::command),
  };
};

namespace {

using namespace declared;
namespace cmdline = vesk::cmdline;

// The names read as the program compiles.
constexpr cmdline::FieldNames kPriority = "-p, --priority <N>";
// With no id written out, the long name serves as the id.
static_assert(kPriority.id() == "priority" && kPriority.short_name() == 'p' &&
              kPriority.long_name() == "priority" && kPriority.value_name() == "N");
constexpr cmdline::FieldNames kColor = "--[no-]color";
static_assert(kColor.id() == "color" && kColor.is_negatable() && kColor.value_name().empty());
// A leading word without dashes sets the id, so it can differ from the long name: `list_long`
// here, although the option is `--long`. A comma separates the names as well as a space does.
constexpr cmdline::FieldNames kLong = "list_long --long,-l";
static_assert(kLong.id() == "list_long" && kLong.long_name() == "long" &&
              kLong.short_name() == 'l');
// A word without dashes and nothing but a value name after it gives a positional, which has
// neither a long nor a short name.
constexpr cmdline::FieldNames kTitle = "title <TITLE>";
static_assert(kTitle.id() == "title" && kTitle.long_name().empty() && kTitle.short_name() == '\0');

// Relations and groups resolved at compile time into the table the tree views.
static_assert(cmdline::detail::declared_args<Ship>[4].required_ids().contains("key"));
// Ids are looked up by position: group 0 is `format`, and its entry 1 is the second member listed,
// `yaml`. Index 4 in the assertion above is `sign`, counted in the order of `vesk_fields`.
static_assert(cmdline::detail::group_ids<Ship, 0>[1] == "yaml");

// Makes an expected record whose root options keep their initialisers, so a test line that gives
// no root option has to match them.
Tool tool(std::variant<Shapes, Ship, Stop> command) {
  Tool t;
  t.command = std::move(command);
  return t;
}

// The views point into the strings of `words`, so the vector passed in has to outlive the result;
// a temporary would leave them dangling.
std::vector<std::string_view> views(const std::vector<std::string>& words) {
  return {words.begin(), words.end()};
}

TEST(RecordCommand, EachMemberShapeGivesItsArgument) {
  cmdline::Arena arena;
  const cmdline::Command shapes = cmdline::build_command<Shapes>(arena);
  struct Row {
    std::string_view id;
    cmdline::ArgAction action;
    std::string_view type;
    std::optional<std::string_view> default_value;
    bool required;
  };
  using A = cmdline::ArgAction;
  const Row rows[] = {
      {"flag", A::SetTrue, "Bool", std::nullopt, false},
      {"on", A::SetTrue, "Bool", "true", false},
      {"verbose", A::Count, "U64", std::nullopt, false},
      {"due", A::Set, "I64", std::nullopt, false},
      {"name", A::Set, "Text", std::nullopt, false},
      {"tags", A::Append, "Text", std::nullopt, false},
      {"jobs", A::Set, "U32", "4", false},
      {"level", A::Set, "Level", "high", false},
      {"limit", A::Set, "U64", "20", false},
      {"path", A::Set, "Text", std::nullopt, true},
      {"rest", A::Append, "Text", std::nullopt, false},
  };
  // An ASSERT, because the loop indexes the arguments by row and would read past the end if the
  // command had fewer.
  ASSERT_EQ(shapes.arg_count(), std::size(rows));
  for (std::size_t i = 0; i < std::size(rows); ++i) {
    const cmdline::Arg& arg = shapes.args()[i];
    SCOPED_TRACE(std::string(rows[i].id));
    // The rows go by member name, and `tags` is the one whose id differs, since its option is
    // `--tag`.
    EXPECT_EQ(arg.id(), rows[i].id == "tags" ? "tag" : rows[i].id);
    EXPECT_EQ(arg.action(), rows[i].action);
    EXPECT_EQ(arg.value_kind().name, rows[i].type);
    EXPECT_EQ(arg.has_default(), rows[i].default_value.has_value());
    // The expected default is read only where the row has one; dereferencing an empty optional is
    // undefined.
    if (rows[i].default_value) {
      EXPECT_EQ(arg.default_value(), *rows[i].default_value);
    }
    EXPECT_EQ(arg.is_required(), rows[i].required);
  }
  EXPECT_TRUE(shapes.args()[1].is_negatable());
  EXPECT_TRUE(shapes.args()[6].has_range());
  EXPECT_EQ(shapes.args()[8].env(), "DECLARED_LIMIT");
  EXPECT_EQ(shapes.args()[3].value_name(), "DAYS");
  EXPECT_TRUE(shapes.args()[9].is_positional());
  EXPECT_EQ(shapes.about(), "Every shape");
  EXPECT_EQ(*shapes.aliases().begin(), "sh");
}

TEST(RecordCommand, TheTreeAndTheRecordsAgree) {
  cmdline::Arena arena;
  const cmdline::Command root = cmdline::build_command<Tool>(arena);
  EXPECT_TRUE(cmdline::check_definitions(root).empty());
  // One failure per defect, so a broken declaration shows all its messages at once and not just
  // that the list is not empty.
  for (const cmdline::Error& e : cmdline::check_record<Tool>(root)) ADD_FAILURE() << e.message();
  // Nothing in the traits asks for this; it follows from the variant member.
  EXPECT_TRUE(root.is_subcommand_required());
  EXPECT_TRUE(root.has_response_files());
  EXPECT_EQ(root.version(), "1.2.3");
  EXPECT_EQ(root.subcommand_count(), 3u);
}

TEST(RecordCommand, HelpShowsTheDefaultsOfTheInitialisers) {
  cmdline::Arena arena;
  const cmdline::Command root = cmdline::build_command<Tool>(arena);
  const std::string help = *root.find_subcommand("shapes")->render_help();
  // The `[env:` entry is left open because the text that may follow the variable's name is not
  // part of this test.
  for (const std::string_view want :
       {"--[no-]on", "[default: 4]", "[default: high]", "[possible values: low, high]",
        "[env: DECLARED_LIMIT", "<PATH>", "-j, --jobs <N>"}) {
    EXPECT_NE(help.find(want), std::string::npos) << want << " in\n" << help;
  }
}

// A line, the record it parses into, and the line the record writes back.
TEST(RecordCommand, ParsesIntoTheRecordAndWritesItBack) {
  cmdline::Arena arena;
  const cmdline::Command root = cmdline::build_command<Tool>(arena);
  struct Row {
    std::vector<std::string_view> line;
    Tool want;
  };
  // Each member gets a value other than its initialiser, so a member lost on the way in or out
  // cannot pass unnoticed as its default.
  Shapes every;
  every.flag = true;
  every.on = false;
  every.verbose = {2};
  every.due = -3;
  every.name = "x";
  every.tags = {"a", "b"};
  every.jobs = 9;
  every.level = Level::Low;
  every.limit.value = 5;
  every.path = "p";
  every.rest = {"r", "--s"};
  // Pushed one by one: g++ 12 takes an array of such records, built from a list, for
  // partly uninitialised.
  std::vector<Row> rows;
  rows.push_back({{"tool", "sh", "p"}, tool(Shapes{.path = "p"})});
  // Covers the spellings of a value: `-vv` counts 2, `-3` is the value of `--due` and not an
  // option, `--name=x` is joined, and `-tb` and `-j9` are attached to the short name. After `p`,
  // the trailing `rest` takes the remaining words as they are, so `--s` lands there as text.
  rows.push_back({{"tool", "shapes", "-f", "--no-on", "-vv", "--due", "-3", "--name=x", "-t", "a",
                   "-tb", "-j9", "--level", "low", "--limit", "5", "p", "r", "--s"},
                  tool(every)});
  rows.push_back({{"tool", "ship", "--to", "d", "--key", "k", "--sign", "--yaml", "f"},
                  tool(Ship{.to = "d", .key = "k", .sign = true, .yaml = true, .file = "f"})});
  rows.push_back({{"tool", "ship", "--in-place"}, tool(Ship{.in_place = true})});
  rows.push_back({{"tool", "stop", "7"}, tool(Stop{7})});
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::PrintToString(row.line));
    auto parsed = root.try_parse(row.line);
    ASSERT_TRUE(parsed) << parsed.error().message();
    auto taken = cmdline::take_record<Tool>(*parsed);
    ASSERT_TRUE(taken) << taken.error().message();
    // Origins are compared on their own below.
    taken->verbose.origin = taken->color.origin = taken->config.origin = {};
    if (auto* s = std::get_if<Shapes>(&taken->command)) s->limit.origin = {};
    // Compared as text first, so that a failure shows both records and not merely that they
    // differ.
    EXPECT_EQ(cmdline::record_debug_string(*taken), cmdline::record_debug_string(row.want));
    EXPECT_TRUE(*taken == row.want);
    EXPECT_TRUE(cmdline::record_equal(*taken, row.want));
    // No row holds a Stop with id 99, so this catches a `record_equal` that says yes to
    // everything.
    EXPECT_FALSE(cmdline::record_equal(*taken, tool(Stop{99})));

    auto written = cmdline::record_to_args(row.want, root, "tool");
    ASSERT_TRUE(written) << written.error().message();
    // Kept alive: the result views the array of a trailing list's words.
    const std::vector<std::string_view> line = views(*written);
    // The written words need not be those of the row, which may use the alias `sh` or short
    // options. What has to hold is that they parse into the same record.
    auto again = root.try_parse(line);
    ASSERT_TRUE(again) << again.error().message();
    auto back = cmdline::take_record<Tool>(*again);
    ASSERT_TRUE(back);
    back->verbose.origin = back->color.origin = back->config.origin = {};
    if (auto* s = std::get_if<Shapes>(&back->command)) s->limit.origin = {};
    EXPECT_TRUE(*back == row.want);
  }
}

// The relations and the group the records name by member hold for the parse and for
// the way back to a line alike.
TEST(RecordCommand, RelationsByMemberHold) {
  cmdline::Arena arena;
  const cmdline::Command root = cmdline::build_command<Tool>(arena);
  using K = cmdline::ErrorKind;
  // In order: `--to` is missing with nothing to excuse it, `--stdout` conflicts with `--in-place`,
  // `--sign` lacks `--key`, both members of the group `format` are given, 65 is beyond the range
  // of 1 to 64, and there is no subcommand.
  const std::pair<std::vector<std::string_view>, K> refused[] = {
      {{"tool", "ship"}, K::MissingRequiredArgument},
      {{"tool", "ship", "--in-place", "--stdout"}, K::ArgumentConflict},
      {{"tool", "ship", "--in-place", "--sign"}, K::MissingRequiredArgument},
      {{"tool", "ship", "--in-place", "--json", "--yaml"}, K::ArgumentConflict},
      {{"tool", "shapes", "-j", "65", "p"}, K::InvalidValue},
      {{"tool"}, K::MissingSubcommand},
  };
  for (const auto& [line, kind] : refused) {
    SCOPED_TRACE(testing::PrintToString(line));
    auto parsed = root.try_parse(line);
    ASSERT_FALSE(parsed);
    EXPECT_EQ(parsed.error().kind(), kind);
  }
  // The first three hold the same contradictions as refused lines above. The last is a default
  // Ship, which has neither `to` nor one of the two members that would excuse it. Writing must
  // fail rather than give a line that the parser would reject.
  std::vector<Tool> unwritable;
  unwritable.push_back(tool(Ship{.in_place = true, .to_stdout = true}));
  unwritable.push_back(tool(Ship{.in_place = true, .sign = true}));
  unwritable.push_back(tool(Ship{.in_place = true, .json = true, .yaml = true}));
  unwritable.push_back(tool(Ship{}));
  for (const Tool& t : unwritable) {
    SCOPED_TRACE(cmdline::record_debug_string(t));
    EXPECT_FALSE(cmdline::record_to_args(t, root, "tool"));
  }
}

// The root's -v is global: given after the subcommand too, it counts for the root, and
// each subcommand's help lists it.
TEST(RecordCommand, AGlobalFieldIsTakenAfterTheSubcommand) {
  cmdline::Arena arena;
  const cmdline::Command root = cmdline::build_command<Tool>(arena);
  // One `-v` before the subcommand and `-vv` after it add up to 3. The final word `3` is the id of
  // Stop, because a counted flag takes no value. The local `tool` hides the helper function of
  // that name.
  auto tool = cmdline::parse_record<Tool>(
      root, std::vector<std::string_view>{"tool", "-v", "stop", "-vv", "3"});
  ASSERT_TRUE(tool) << tool.error().message();
  EXPECT_EQ(tool->verbose.value.times, 3u);
  EXPECT_EQ(tool->verbose.origin, cmdline::ValueOrigin::CommandLine);
  EXPECT_EQ(std::get<Stop>(tool->command).id, 3u);
  const std::string help = *root.find_subcommand("stop")->render_help();
  EXPECT_NE(help.find("-v, --verbose"), std::string::npos) << help;
  // The global's count is written once, before the subcommand, and reads back the same.
  auto written = cmdline::record_to_args(*tool, root, "tool");
  ASSERT_TRUE(written);
  // Word 0 is the program name, so index 1 is the first word after it; the root's option comes
  // before the subcommand and in its long form.
  EXPECT_EQ((*written)[1], "--verbose");
}

// A value set in the environment for the duration of a test.
class ScopedEnv {
 public:
  // Only the pointer is kept, so the name has to outlive the object, as a string literal does. The
  // destructor removes the variable, so this suits names that are not set beforehand.
  ScopedEnv(const char* name, const char* value) : name_(name) { vesk_test::set_env(name, value); }
  ~ScopedEnv() { vesk_test::unset_env(name_); }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  const char* name_;
};

// Stands in for a settings file with a single entry. The command is not looked at, so an argument
// with the id `verbose` gets the same answer on whichever command it is asked for; an empty
// optional means the source has no value.
class OneSetting final : public cmdline::ValueSource {
 public:
  std::optional<cmdline::SourcedValues> find(const cmdline::Command&,
                                             const cmdline::Arg& arg) const noexcept override {
    if (arg.id() != "verbose") return std::nullopt;
    return cmdline::SourcedValues{kWords, "tool.toml:1:11"};
  }

 private:
  // Static, so that the words still exist after `find` has returned.
  static constexpr std::string_view kWords[] = {"3"};
};

TEST(RecordCommand, OriginsSurviveTheTake) {
  cmdline::Arena arena;
  const cmdline::Command root = cmdline::build_command<Tool>(arena);
  using O = cmdline::ValueOrigin;
  const std::vector<std::string_view> line = {"tool", "--config", "c.toml", "sh", "p"};
  // The lambda limits the variable's life to the parse and the take, so it is gone before the
  // second parse below. The check inside is an EXPECT because ASSERT returns without a value,
  // which a lambda with a result does not allow.
  vesk::expected<Tool, cmdline::Error> tool = [&] {
    const ScopedEnv color("DECLARED_COLOR", "no");
    auto parsed = root.try_parse(line, OneSetting());
    EXPECT_TRUE(parsed) << parsed.error().message();
    return cmdline::take_record<Tool>(*parsed);
  }();
  ASSERT_TRUE(tool) << tool.error().message();
  // Each root option comes from a different place: the 3 from the source, the false from `no` in
  // the environment, and the file name from the line. `limit` is given nowhere and keeps 20 as a
  // default.
  EXPECT_EQ(tool->verbose.value, 3u);
  EXPECT_EQ(tool->verbose.origin, O::Source);
  EXPECT_FALSE(tool->color.value);
  EXPECT_EQ(tool->color.origin, O::Environment);
  EXPECT_EQ(tool->config.value, "c.toml");
  EXPECT_EQ(tool->config.origin, O::CommandLine);
  const Shapes& shapes = std::get<Shapes>(tool->command);
  EXPECT_EQ(shapes.limit.value, 20u);
  EXPECT_EQ(shapes.limit.origin, O::Default);

  // Nothing given: an optional without a value has no origin.
  const std::vector<std::string_view> stop = {"tool", "stop", "1"};
  auto bare = root.try_parse(stop);
  ASSERT_TRUE(bare);
  auto plain = cmdline::take_record<Tool>(*bare);
  ASSERT_TRUE(plain);
  // `config` has no value and so reports None, while `color` and `verbose` still hold one and
  // report Default. Neither the source nor the environment variable takes part in this parse.
  EXPECT_EQ(plain->config.origin, O::None);
  EXPECT_EQ(plain->color.origin, O::Default);
  EXPECT_EQ(plain->verbose.origin, O::Default);
}

}  // namespace
