// SPDX-License-Identifier: MIT
// The --help text, assembled from the option table: usage, two option sections, the
// environment settings, and how cases are selected and ordered.
#include <string>
#include <string_view>

#include <vesk/harness/options.h>
#include <vesk/text/wrap.h>
#include "detail/option_table.h"

namespace vesk::harness {
namespace {

// Builds the --help text by walking the option table twice, first for ordinary options and then
// for experimental ones, and adding fixed text on the environment and on test selection. add_entry
// lays out one table row and passes each line of its help to add_wrapped. The extended flag adds
// the extension rows, swaps in longer help where a row has it, and adds further paragraphs to the
// fixed text.
constexpr std::size_t kHelpColumn = 36;
constexpr std::size_t kWidth = 92;

// Appends `text` word-wrapped to kWidth, continuation lines starting at `indent`.
void add_wrapped(std::string& out, std::string_view text, std::size_t indent) {
  // The indent applies to continuation lines; the caller has already brought the first line to its
  // column.
  vesk::text::Wrapper(out, indent, {kWidth}).words(text);
  out += '\n';
}

// One entry: the option names left, the help text from kHelpColumn on, each further
// help line (the choices of a value) indented to the same column.
void add_entry(std::string& out, const detail::OptionEntry& entry, bool extended) {
  // Names are built in a separate string because their length decides the padding that follows.
  std::string names = "    ";
  if (entry.short_name != '\0') {
    names += '-';
    names += entry.short_name;
    if (!entry.long_name.empty()) names += ", ";
  } else {
    // Four spaces take the place of "-h, ", so long names start at column 8 with or without a
    // short one.
    names += "    ";
  }
  if (!entry.long_name.empty()) {
    names += "--";
    names += entry.long_name;
  }
  if (!entry.value_name.empty()) {
    names += ' ';
    names += entry.value_name;
  }
  out += names;
  // At least two spaces must separate names and help. "--color auto|always|never" ends at column
  // 33 and gets three spaces; "--format pretty|terse|json|junit" ends at 40, so its help starts on
  // the next line. This test also keeps the subtraction in the other branch from wrapping below
  // zero.
  if (names.size() + 2 > kHelpColumn) {
    out += '\n';
    out.append(kHelpColumn, ' ');
  } else {
    out.append(kHelpColumn - names.size(), ' ');
  }
  std::string_view help =
      extended && !entry.extended_help.empty() ? entry.extended_help : entry.help;
  bool first = true;
  // The line break that ends an entry comes from add_wrapped, so a row with empty help would run
  // into the next entry.
  while (!help.empty()) {
    const auto end = help.find('\n');
    // The first line starts at column 36 and the choices below it at 40, which sets them off from
    // the description.
    const std::size_t indent = first ? kHelpColumn : kHelpColumn + 4;
    // The first line needs no padding here, as the names or the line break above already brought
    // it to the column.
    if (!first) out.append(indent, ' ');
    add_wrapped(out, help.substr(0, end), indent);
    first = false;
    // The npos case needs its own branch: npos + 1 wraps to 0, so substr would return the whole
    // text again and the loop would not end.
    help = end == std::string_view::npos ? std::string_view() : help.substr(end + 1);
  }
}

}  // namespace

// The program name is inserted as given. With extended false, extension rows and the sharding, XML
// and --isolate paragraphs are all left out.
std::string help_text(std::string_view program, bool extended) {
  std::string out = "Usage: ";
  out += program;
  out += " [OPTIONS] [FILTERS...]\n\nOptions:\n";
  for (const auto& entry : detail::option_table()) {
    if (!entry.hidden && !entry.experimental) add_entry(out, entry, extended);
  }
  out +=
      "\nExperimental options (accepted only with -Z unstable-options, which only an\n"
      "experimental toolchain accepts):\n";
  for (const auto& entry : detail::option_table()) {
    // Extension rows are filtered here only, which works because the table marks each of them
    // experimental as well.
    if (!entry.hidden && entry.experimental && (extended || !entry.extension)) {
      add_entry(out, entry, extended);
    }
  }
  // The newline right after the opening parenthesis is part of the raw string and makes the blank
  // line before the heading.
  out += R"(
Environment:
    VESK_TEST_THREADS               Number of worker threads when --test-threads is not
                                    given; must be a positive integer
    VESK_TEST_NOCAPTURE             Anything but "0" acts as --no-capture
    VESK_TEST_BOOTSTRAP             "1" lets -Z unstable-options through
    VESK_BACKTRACE                  "1" adds a backtrace of the failing check to each
                                    failure report
  Read only with -Z unstable-options:
    VESK_TEST_SHUFFLE               Anything but "0" acts as --shuffle
    VESK_TEST_SHUFFLE_SEED          Seed for --shuffle (an unsigned integer)
    VESK_TEST_TIME_UNIT             WARN,CRITICAL limits in milliseconds of unit tests
                                    for --report-time and --ensure-time (default 50,100)
    VESK_TEST_TIME_INTEGRATION      The same for integration tests (default 500,1000)
)";
  if (extended) {
    // This text starts on the same line as its parenthesis so that it continues the environment
    // list without a blank line.
    out += R"(    TEST_TOTAL_SHARDS, TEST_SHARD_INDEX
                                    Run one shard, as --shard INDEX/COUNT does (Bazel)
    GTEST_TOTAL_SHARDS, GTEST_SHARD_INDEX
                                    The same (GoogleTest); --shard wins over both, and
                                    Bazel's over GoogleTest's
    TEST_SHARD_STATUS_FILE          A file each run touches, to say it shards
    XML_OUTPUT_FILE                 A file each run writes its JUnit report to
)";
  }
  out += R"(
The FILTERS select tests whose names contain any of them (with --exact: equal
one of them); without filters every test is selected. --skip removes the tests
whose names contain its text (with --exact: equal it). Tests start in the order
of their names, in byte order; with more than one thread their results are
printed in the order in which they finish. Each test runs on a thread of its own
named after it. What a test writes through harness::out() is captured and shown
only when it fails (or with --show-output).
)";
  if (extended) {
    out += R"(With --isolate each test runs in a child process of its own instead, and what
it writes through harness::out() reaches the runner as it is written.
)";
  }
  return out;
}

}  // namespace vesk::harness
