// SPDX-License-Identifier: MIT
// File: text/unicode/tablegen.cpp
//
// Build step: reads UnicodeData.txt and DerivedCoreProperties.txt and writes the two
// range tables the rendering needs, as C++ array initialisers:
//   - characters that are not printable: general category Cc, Cf, Cs, Co, Zl, Zp, Zs
//     other than U+0020, and Cn, which is every code point UnicodeData.txt does not
//     assign (the "<..., First>"/"<..., Last>" pairs assign whole ranges);
//   - characters with the property Grapheme_Extend.
// Usage: vesk_unicode_tablegen UnicodeData.txt DerivedCoreProperties.txt OUTPUT

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

constexpr std::uint32_t kCodePoints = 0x110000;

struct Range {
  std::uint32_t first;
  std::uint32_t last;
};

[[noreturn]] void die(const std::string& message) {
  std::cerr << "vesk_unicode_tablegen: " << message << '\n';
  std::exit(1);
}

std::uint32_t parse_hex(std::string_view text, const std::string& where) {
  if (text.empty() || text.size() > 6)
    die("bad code point '" + std::string(text) + "' in " + where);
  std::uint32_t value = 0;
  for (char c : text) {
    value <<= 4;
    if (c >= '0' && c <= '9')
      value |= static_cast<std::uint32_t>(c - '0');
    else if (c >= 'A' && c <= 'F')
      value |= static_cast<std::uint32_t>(c - 'A' + 10);
    else if (c >= 'a' && c <= 'f')
      value |= static_cast<std::uint32_t>(c - 'a' + 10);
    else
      die("bad code point '" + std::string(text) + "' in " + where);
  }
  if (value >= kCodePoints) die("code point out of range in " + where);
  return value;
}

std::string_view trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
    s.remove_suffix(1);
  return s;
}

std::vector<std::string_view> split(std::string_view line, char sep) {
  std::vector<std::string_view> out;
  std::size_t start = 0;
  for (std::size_t i = 0; i <= line.size(); ++i) {
    if (i == line.size() || line[i] == sep) {
      out.push_back(line.substr(start, i - start));
      start = i + 1;
    }
  }
  return out;
}

bool ends_with(std::string_view s, std::string_view suffix) {
  return s.size() >= suffix.size() && s.substr(s.size() - suffix.size()) == suffix;
}

// Marks, per code point, whether it is not printable.
std::vector<bool> read_not_printable(const std::string& path) {
  std::ifstream in(path);
  if (!in) die("cannot read " + path);
  std::vector<bool> assigned(kCodePoints, false);
  std::vector<bool> hidden(kCodePoints, false);
  std::string line;
  std::size_t number = 0;
  // Start of an open "<..., First>" range; kCodePoints while none is open.
  std::uint32_t range_first = kCodePoints;
  while (std::getline(in, line)) {
    ++number;
    const std::string where = path + ":" + std::to_string(number);
    if (trim(line).empty()) continue;
    const std::vector<std::string_view> fields = split(line, ';');
    if (fields.size() < 3) die("too few fields in " + where);
    const std::uint32_t cp = parse_hex(fields[0], where);
    const std::string_view name = fields[1];
    const std::string_view category = fields[2];
    std::uint32_t first = cp;
    if (ends_with(name, ", First>")) {
      range_first = cp;
      continue;
    }
    if (ends_with(name, ", Last>")) {
      if (range_first > cp) die("range end without its start in " + where);
      first = range_first;
      range_first = kCodePoints;
    }
    const bool not_printable = category == "Cc" || category == "Cf" || category == "Cs" ||
                               category == "Co" || category == "Zl" || category == "Zp" ||
                               (category == "Zs" && cp != 0x20);
    for (std::uint32_t c = first; c <= cp; ++c) {
      assigned[c] = true;
      hidden[c] = not_printable;
    }
  }
  if (range_first != kCodePoints) die("unterminated range in " + path);
  for (std::uint32_t c = 0; c < kCodePoints; ++c) {
    if (!assigned[c]) hidden[c] = true;  // Cn
  }
  return hidden;
}

std::vector<bool> read_property(const std::string& path, std::string_view property) {
  std::ifstream in(path);
  if (!in) die("cannot read " + path);
  std::vector<bool> has(kCodePoints, false);
  std::string line;
  std::size_t number = 0;
  std::size_t found = 0;
  while (std::getline(in, line)) {
    ++number;
    std::string_view body = line;
    if (const std::size_t hash = body.find('#'); hash != std::string_view::npos) {
      body = body.substr(0, hash);
    }
    if (trim(body).empty()) continue;
    const std::vector<std::string_view> fields = split(body, ';');
    if (fields.size() < 2 || trim(fields[1]) != property) continue;
    const std::string where = path + ":" + std::to_string(number);
    const std::string_view cps = trim(fields[0]);
    std::uint32_t first = 0;
    std::uint32_t last = 0;
    if (const std::size_t dots = cps.find(".."); dots != std::string_view::npos) {
      first = parse_hex(cps.substr(0, dots), where);
      last = parse_hex(cps.substr(dots + 2), where);
    } else {
      first = last = parse_hex(cps, where);
    }
    if (first > last) die("reversed range in " + where);
    for (std::uint32_t c = first; c <= last; ++c) has[c] = true;
    ++found;
  }
  if (found == 0) die("no " + std::string(property) + " entries in " + path);
  return has;
}

std::vector<Range> to_ranges(const std::vector<bool>& set) {
  std::vector<Range> out;
  for (std::uint32_t c = 0; c < kCodePoints; ++c) {
    if (!set[c]) continue;
    if (!out.empty() && out.back().last + 1 == c)
      out.back().last = c;
    else
      out.push_back({c, c});
  }
  return out;
}

// "# DerivedCoreProperties-15.0.0.txt" -> "15.0.0"
std::string read_version(const std::string& path) {
  std::ifstream in(path);
  std::string line;
  if (!std::getline(in, line)) return "unknown";
  const std::size_t dash = line.rfind('-');
  const std::size_t dot_txt = line.rfind(".txt");
  if (dash == std::string::npos || dot_txt == std::string::npos || dot_txt <= dash) {
    return "unknown";
  }
  return line.substr(dash + 1, dot_txt - dash - 1);
}

void write_table(std::ostream& out, std::string_view name, const std::vector<Range>& ranges) {
  out << "inline constexpr Range " << name << "[] = {\n";
  char buffer[48];
  for (const Range& r : ranges) {
    std::snprintf(buffer, sizeof buffer, "    {0x%04X, 0x%04X},\n", r.first, r.last);
    out << buffer;
  }
  out << "};\n\n";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4)
    die("usage: vesk_unicode_tablegen UnicodeData.txt DerivedCoreProperties.txt OUTPUT");
  const std::vector<Range> not_printable = to_ranges(read_not_printable(argv[1]));
  const std::vector<Range> grapheme_extend = to_ranges(read_property(argv[2], "Grapheme_Extend"));

  std::ostringstream out;
  // File names only: the committed table must not depend on where the data was read.
  // The tables are derived from the Unicode Character Database, under its own licence.
  out << "// SPDX-License-Identifier: MIT AND Unicode-DFS-2016\n"
         "// Generated by vesk_unicode_tablegen from UnicodeData.txt and\n"
         "// DerivedCoreProperties.txt. Do not edit; regenerate with the target\n"
         "// vesk_unicode_tables_update.\n\n";
  out << "inline constexpr std::string_view kUnicodeVersion = \"" << read_version(argv[2])
      << "\";\n\n";
  write_table(out, "kNotPrintable", not_printable);
  write_table(out, "kGraphemeExtend", grapheme_extend);

  std::ofstream file(argv[3], std::ios::binary | std::ios::trunc);
  file << out.str();
  file.close();
  if (!file) die(std::string("cannot write ") + argv[3]);
  return 0;
}
