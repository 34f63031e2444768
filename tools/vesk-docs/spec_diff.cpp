// SPDX-License-Identifier: MIT
// File: tools/vesk-docs/spec_diff.cpp
#include "spec_diff.h"

#include "description_file.h"
#include "messages.h"

#include <charconv>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <vesk/cmdline/description.h>
#include <vesk/cmdline/description_diff.h>
#include <vesk/text/escape.h>

namespace vesk_docs {
namespace {

namespace cmdline = vesk::cmdline;

// Every failure of a diff is status 2: 1 says a change breaks.
int fail(const std::string& message) {
  // The qualified name is needed: this one-argument function hides the two-argument one from an
  // unqualified call.
  return vesk_docs::fail(message, 2);
}

// The leading number of a version ("1" of "1.10.11"); none without one.
std::optional<unsigned long long> major_of(std::string_view version) {
  unsigned long long major = 0;
  // from_chars stops at the first character that is not a digit and skips no prefix: "2.0" gives
  // 2, while "v2" and an empty version give none.
  const auto [end, ec] = std::from_chars(version.data(), version.data() + version.size(), major);
  if (ec != std::errc() || end == version.data()) return std::nullopt;
  return major;
}

std::string json_string(std::string_view text) {
  std::string out = "\"";
  vesk::text::append_escaped(out, text, vesk::text::kJsonString);
  return out + "\"";
}

std::string as_text(const std::vector<cmdline::DescriptionChange>& changes,
                    const std::string& verdict) {
  std::string out;
  std::size_t counts[3] = {};
  for (const cmdline::DescriptionChange& change : changes) {
    // The kind's numeric value is the index, and the summary below reads 0 as breaking, 1 as
    // compatible and 2 as metadata. A change to the enum's order or size must be matched here.
    ++counts[static_cast<int>(change.kind)];
    out += std::string(cmdline::to_string(change.kind)) + ": " + change.command + ": ";
    if (!change.subject.empty()) out += change.subject + ": ";
    out += change.message + "\n";
  }
  if (changes.empty()) {
    out += "no changes\n";
  } else {
    // Two breaking changes and one of metadata give "3 changes: 2 breaking, 0 compatible, 1
    // metadata".
    out += std::to_string(changes.size()) + (changes.size() == 1 ? " change: " : " changes: ") +
           std::to_string(counts[0]) + " breaking, " + std::to_string(counts[1]) + " compatible, " +
           std::to_string(counts[2]) + " metadata\n";
  }
  if (!verdict.empty()) out += verdict + "\n";
  return out;
}

std::string as_json(const std::vector<cmdline::DescriptionChange>& changes, bool breaking,
                    bool allowed) {
  std::string out = "{\n  \"breaking\": ";
  out += breaking ? "true" : "false";
  out += ",\n  \"allowed_by_major_version\": ";
  out += allowed ? "true" : "false";
  out += ",\n  \"changes\": [";
  for (std::size_t i = 0; i < changes.size(); ++i) {
    const cmdline::DescriptionChange& c = changes[i];
    // The separator goes before each entry, so no comma trails the last one; with no changes the
    // list closes at once as "[]".
    out += i == 0 ? "\n" : ",\n";
    out += "    {\"kind\": " + json_string(cmdline::to_string(c.kind)) +
           ", \"command\": " + json_string(c.command) + ", \"subject\": " + json_string(c.subject) +
           ", \"message\": " + json_string(c.message) + "}";
  }
  out += changes.empty() ? "]\n}\n" : "\n  ]\n}\n";
  return out;
}

}  // namespace

// Loads the old description first, so when both files are bad only the old one is reported. The
// whole output is built in memory before any of it is written.
int run_diff(const DiffRequest& request) {
  int status = 0;
  const auto before = load_description(request.before_path, status);
  if (!before) return status;
  const auto after = load_description(request.after_path, status);
  if (!after) return status;
  const auto changes = cmdline::diff_descriptions(*before, *after);
  if (!changes) return fail("cannot compare the descriptions: " + changes.error().message());

  const bool breaking = cmdline::has_breaking(*changes);
  bool allowed = false;
  std::string verdict;
  // Without a breaking change, or without the request to allow one, the versions are not looked at
  // and the verdict stays empty, which leaves its line out of the text.
  if (breaking && request.allow_with_major_bump) {
    const auto old_major = major_of(before->root.version);
    const auto new_major = major_of(after->root.version);
    // Both versions need a leading number and the new one must be strictly greater: 1.10.11 to
    // 2.0.0 is allowed, 1.9 to 1.10 is not. The order of the tests also guards the dereferences.
    allowed = old_major && new_major && *new_major > *old_major;
    verdict = allowed ? "the breaking changes are allowed: the major version went from " +
                            std::to_string(*old_major) + " to " + std::to_string(*new_major)
                      : "the breaking changes need a new major version (" +
                            shown(before->root.version) + " -> " + shown(after->root.version) + ")";
  }
  // JSON carries the outcome as the allowed flag; the worded verdict appears only in the text
  // form.
  const std::string out = request.format == DiffFormat::Json ? as_json(*changes, breaking, allowed)
                                                             : as_text(*changes, verdict);
  if (std::fwrite(out.data(), 1, out.size(), stdout) != out.size() || std::fflush(stdout) != 0)
    return fail("cannot write to standard output");
  // Reached only once the output is written, so a failed write gives 2 even when a change breaks.
  return breaking && !allowed ? 1 : 0;
}

}  // namespace vesk_docs
