// SPDX-License-Identifier: MIT
// Completion on the vesk tree: what a user gets on Tab at the places people press it.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include <vesk/cli/grammar.h>
#include <vesk/cmdline/complete.h>

namespace {

// Each row is a command line without the program name. The candidates are joined into one string
// and compared whole, so a missing, surplus or reordered candidate fails the row just as a wrong
// one does.
TEST(VeskCompletion, OffersTheGrammarsCommandsAndOptions) {
  const struct {
    std::vector<std::string_view> words;  // the last one is the word being completed
    std::string expected;
    // Stays false unless a row sets it, so the rows that leave it out also check that file names
    // are not asked for.
    bool files = false;
  } rows[] = {
      {{""},
       "setup poll send ring list whoami stop cleanup-session gsd-setup reboot session-resume "
       "plugin-session-start live new-alarm list-working doctor help"},
      {{"li"}, "list live list-working"},
      {{"live", ""},
       "start stop list commune pulse-wait list-psyches context-save psyche-download clear-psyche "
       "revive boot-spine signoff amend-signoff fork pick-spec help"},
      {{"help", "live", "l"}, "list list-psyches"},
      {{"--"}, "--help --version"},
      {{"poll", "--"},
       "--setup --live --psyche --timeout --session-id --pulse-interval --once --help"},
      {{"poll", "myid", "--once", "--timeout", "5", "--"},
       "--setup --live --psyche --session-id --pulse-interval --help"},
      {{"list", "--all", "--"}, "--here --help"},
      {{"live", "list", "--offline", "--"}, "--here --help"},
      {{"live", "signoff", "id", "-"}, "-m -h --message --help"},
      {{"live", "signoff", "id", "-m", "done", "-"}, "-h --help"},
      // Hidden aliases are never offered, but typed in full they lead to their command.
      {{"deliver", "--"}, "--reply-to --deferred --help"},
      {{"a"}, ""},
      {{"new-alarm", "--message-file", ""}, "", true},
      {{"new-alarm", "s", "1", "hello", "--"}, ""},
      {{"new-alarm", "s", "1", "hello", "--", ""}, ""},
  };
  for (const auto& row : rows) {
    std::string line;
    // The brackets keep empty words visible in the trace: {"live", ""} shows as [live][], which a
    // plain join would make look like {"live"}.
    for (std::string_view w : row.words) line += "[" + std::string(w) + "]";
    SCOPED_TRACE(line);
    vesk::cmdline::Arena arena;
    const vesk::cmdline::Command root = vesk::cli::build_root_command(arena);
    // The index is that of the last word, so a row needs at least one word: with none, the
    // subtraction would wrap around. A final "" stands for Tab pressed after a space.
    const auto c = vesk::cmdline::complete(root, row.words, row.words.size() - 1);
    ASSERT_TRUE(c.has_value());
    std::string got;
    for (const vesk::cmdline::Candidate& candidate : c->candidates) {
      // The space goes in front of every candidate but the first, so "list" and "live" give "list
      // live", and no candidates leave the empty string.
      got += (got.empty() ? "" : " ") + std::string(candidate.word);
    }
    EXPECT_EQ(got, row.expected);
    EXPECT_EQ(c->files, row.files);
  }
}

}  // namespace
