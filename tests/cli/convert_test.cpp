// SPDX-License-Identifier: MIT
// Conversions straight on parse results of small trees, including results that the vesk
// grammar itself can never produce, since these guard against drifting definitions.

#include <gtest/gtest.h>

#include <string_view>
#include <vector>

#include <vesk/cli/convert.h>
#include <vesk/cli/render.h>
#include <vesk/cmdline/arena.h>
#include <vesk/cmdline/arg.h>
#include <vesk/cmdline/command.h>
#include <vesk/cmdline/matches.h>

namespace {

using vesk::cmdline::Arena;
using vesk::cmdline::Arg;
using vesk::cmdline::Command;
using vesk::cmdline::ErrorKind;
using vesk::cmdline::Matches;

// A tree named "t" whose subcommands the test adds, parsed with one vector.
class ConvertTest : public ::testing::Test {
 protected:
  Matches parse(std::vector<std::string_view> argv) {
    words_ = std::move(argv);
    auto matches = root_.try_parse(words_);
    EXPECT_TRUE(matches.has_value()) << matches.error().debug_string();
    return *matches;
  }

  Arena arena_;
  Command root_{arena_, "t"};
  std::vector<std::string_view> words_;
};

TEST_F(ConvertTest, UnknownSubcommandNameIsQuotedVerbatim) {
  root_.subcommand(Command(arena_, "foobar"));
  Matches matches = parse({"t", "foobar"});
  const auto converted = vesk::cli::convert_commands(matches);
  ASSERT_FALSE(converted.has_value());
  EXPECT_EQ(converted.error().kind(), ErrorKind::InvalidSubcommand);
  EXPECT_EQ(converted.error().message(), "unrecognized subcommand 'foobar'");
  EXPECT_EQ(converted.error().subject(), "foobar");
}

TEST_F(ConvertTest, NoSubcommandIsAnErrorForBothSets) {
  Matches matches = parse({"t"});
  for (const auto& error : {vesk::cli::convert_commands(matches).error(),
                            vesk::cli::convert_live_commands(matches).error()}) {
    EXPECT_EQ(error.kind(), ErrorKind::MissingSubcommand);
    EXPECT_EQ(error.message(), "'t' requires a subcommand but one was not provided");
    EXPECT_EQ(error.subject(), "t");
  }
}

// `mode` is defined with a type the conversion cannot take: reaching it would turn the
// error into a definition defect, so the missing `id` must stop the conversion first.
TEST_F(ConvertTest, FirstMissingFieldStopsTheConversion) {
  Command setup(arena_, "setup");
  setup.arg(Arg("id").value_name("ID"))
      .arg(Arg("mode").value_name("MODE").value_type<std::uint64_t>().default_value("1"));
  root_.subcommand(setup);
  Matches matches = parse({"t", "setup"});
  const auto converted = vesk::cli::convert_commands(matches);
  ASSERT_FALSE(converted.has_value());
  EXPECT_EQ(converted.error().kind(), ErrorKind::MissingRequiredArgument);
  EXPECT_EQ(converted.error().message(), "the following required argument was not provided: id");
}

TEST_F(ConvertTest, MissingFlagAndMissingIntegerAreReportedByTheirIds) {
  Command doctor(arena_, "doctor");
  Command pulse(arena_, "pulse-wait");
  // Without SetTrue the flag holds no value when absent; without `required` neither
  // does the positional.
  doctor.arg(Arg("fix").value_name("FIX").long_name("fix").value_type<bool>());
  pulse.arg(Arg("seconds").value_name("SECONDS").value_type<std::uint64_t>());
  Command live(arena_, "live");
  live.subcommand(pulse);
  root_.subcommand(doctor).subcommand(live);

  Matches first = parse({"t", "doctor"});
  const auto doctor_error = vesk::cli::convert_commands(first).error();
  EXPECT_EQ(doctor_error.message(), "the following required argument was not provided: fix");

  Matches second = parse({"t", "live", "pulse-wait"});
  const auto pulse_error = vesk::cli::convert_commands(second).error();
  EXPECT_EQ(pulse_error.kind(), ErrorKind::MissingRequiredArgument);
  EXPECT_EQ(pulse_error.message(), "the following required argument was not provided: seconds");
}

TEST_F(ConvertTest, LiveWithoutSubcommandFailsInsideTheNestedConversion) {
  root_.subcommand(Command(arena_, "live"));
  Matches matches = parse({"t", "live"});
  const auto converted = vesk::cli::convert_commands(matches);
  ASSERT_FALSE(converted.has_value());
  EXPECT_EQ(converted.error().kind(), ErrorKind::MissingSubcommand);
}

TEST_F(ConvertTest, TypeMismatchIsADefinitionDefectNamingTheId) {
  Command ring(arena_, "ring");
  ring.arg(Arg("target").value_name("TARGET").value_type<std::uint64_t>().required());
  root_.subcommand(ring);
  Matches matches = parse({"t", "ring", "7"});
  const auto converted = vesk::cli::convert_commands(matches);
  ASSERT_FALSE(converted.has_value());
  EXPECT_EQ(converted.error().kind(), ErrorKind::DefinitionDefect);
  EXPECT_NE(converted.error().message().find("target"), std::string::npos)
      << converted.error().message();
}

// Taking consumes: the subcommand is gone after the first conversion, and values
// nobody asked for (here `extra`) are dropped without a report.
TEST_F(ConvertTest, ConversionConsumesTheSubcommand) {
  Command reboot(arena_, "reboot");
  reboot.arg(Arg("id").value_name("ID")).arg(Arg("extra").value_name("EXTRA").long_name("extra"));
  root_.subcommand(reboot);
  Matches matches = parse({"t", "reboot", "r1", "--extra", "x"});
  const auto first = vesk::cli::convert_commands(matches);
  ASSERT_TRUE(first.has_value()) << first.error().debug_string();
  EXPECT_EQ(vesk::cli::to_debug_string(*first), R"(Reboot { id: Some("r1") })");
  EXPECT_EQ(vesk::cli::convert_commands(matches).error().kind(), ErrorKind::MissingSubcommand);
}

TEST(TopLevelNames, ExactBytesOnly) {
  EXPECT_TRUE(vesk::cli::is_top_level_name("setup"));
  EXPECT_TRUE(vesk::cli::is_top_level_name("_echo-commune"));
  EXPECT_FALSE(vesk::cli::is_top_level_name("deliver"));
  EXPECT_FALSE(vesk::cli::is_top_level_name("Setup"));
  EXPECT_FALSE(vesk::cli::is_top_level_name("setu"));
  EXPECT_FALSE(vesk::cli::is_top_level_name("start"));
}

}  // namespace
