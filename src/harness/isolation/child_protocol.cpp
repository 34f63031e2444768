// SPDX-License-Identifier: MIT
#include "detail/child_protocol.h"

#include <cstdint>
#include <cstring>

namespace vesk::harness::detail {
namespace {

// Encodes and decodes the records a child process sends the runner over the result pipe: a type
// byte, a 32-bit payload length, then the payload. The encoders append fields and the decoders
// consume the same fields from the front of a view, so both sides must change together. Complete
// output records can be taken off as bytes arrive, and decode_child_messages reads what remains
// once the stream has ended. Integers are copied in host byte order, so both ends must run with
// the same one.
void put_u32(std::string& out, std::uint32_t n) {
  char bytes[4];
  std::memcpy(bytes, &n, sizeof n);
  out.append(bytes, sizeof bytes);
}

void put_text(std::string& out, std::string_view text) {
  put_u32(out, static_cast<std::uint32_t>(text.size()));
  out += text;
}

std::string record(char type, std::string_view payload) {
  std::string out(1, type);
  put_text(out, payload);
  return out;
}

// Reads from the front of `in`; false when it is too short.
bool take_u32(std::string_view& in, std::uint32_t& n) {
  if (in.size() < sizeof n) return false;
  std::memcpy(&n, in.data(), sizeof n);
  in.remove_prefix(sizeof n);
  return true;
}

bool take_text(std::string_view& in, std::string& text) {
  std::uint32_t n = 0;
  // When the text itself is cut short, the length has already been consumed, so a caller must give
  // up on false, not retry with the same view.
  if (!take_u32(in, n) || in.size() < n) return false;
  text.assign(in.substr(0, n));
  in.remove_prefix(n);
  return true;
}

std::optional<ChildReport> parse_result(std::string_view in) {
  ChildReport r;
  if (in.size() < 2 + sizeof(std::int64_t)) return std::nullopt;
  const auto outcome = static_cast<unsigned char>(in[0]);
  const auto flags = static_cast<unsigned char>(in[1]);
  // Checked before the cast; an outcome numbered above Ignored is refused here until this bound
  // moves.
  if (outcome > static_cast<unsigned char>(Outcome::Ignored)) return std::nullopt;
  r.outcome = static_cast<Outcome>(outcome);
  r.time_exceeded = (flags & 1) != 0;
  r.time_warning = (flags & 2) != 0;
  r.hint_due = (flags & 4) != 0;
  std::int64_t ns = 0;
  std::memcpy(&ns, in.data() + 2, sizeof ns);
  r.duration = std::chrono::nanoseconds(ns);
  in.remove_prefix(2 + sizeof ns);
  // Bytes left after the second text make the whole result unreadable, so a new field needs a
  // change here too.
  if (!take_text(in, r.message) || !take_text(in, r.report) || !in.empty()) return std::nullopt;
  return r;
}

}  // namespace

bool passed_to_child(std::string_view entry) {
  for (const std::string_view name : {kChildVariable, kResultHandleVariable}) {
    // The '=' must follow at once, so a variable whose name merely begins with one of these is
    // still passed on.
    if (entry.starts_with(name) && entry.substr(name.size()).starts_with('=')) return false;
  }
  return true;
}

std::string child_case_entry(std::string_view name) {
  return std::string(kChildVariable) + "=" + std::string(name);
}

std::string output_record(std::string_view text) {
  return record('o', text);
}

std::string result_record(const ChildReport& r) {
  std::string payload;
  payload += static_cast<char>(r.outcome);
  // The bits parse_result tests: time_exceeded with hint_due gives 1 | 4 = 5.
  payload += static_cast<char>((r.time_exceeded ? 1 : 0) | (r.time_warning ? 2 : 0) |
                               (r.hint_due ? 4 : 0));
  const std::int64_t ns = r.duration.count();
  char bytes[sizeof ns];
  std::memcpy(bytes, &ns, sizeof ns);
  payload.append(bytes, sizeof bytes);
  put_text(payload, r.message);
  put_text(payload, r.report);
  return record('r', payload);
}

ChildMessages decode_child_messages(std::string_view in) {
  ChildMessages m;
  while (!in.empty()) {
    const char type = in[0];
    in.remove_prefix(1);
    std::uint32_t n = 0;
    // A result is the last record: anything after it is not the child's runner.
    if (!take_u32(in, n) || in.size() < n || m.result || (type != 'o' && type != 'r')) {
      m.malformed = true;
      return m;
    }
    const std::string_view payload = in.substr(0, n);
    in.remove_prefix(n);
    if (type == 'o') {
      m.output += payload;
    } else if (!(m.result = parse_result(payload))) {
      m.malformed = true;
      return m;
    }
  }
  return m;
}

// Returns how many bytes were consumed, for the caller to erase: "o", a length of 2 and "hi" make
// 7, even if half a record follows.
std::size_t take_output_records(std::string_view bytes, std::string& output) {
  std::string_view in = bytes;
  while (!in.empty() && in[0] == 'o') {
    std::string_view rest = in.substr(1);
    std::uint32_t n = 0;
    // Only `rest` has advanced, so an incomplete record stays whole in `in`.
    if (!take_u32(rest, n) || rest.size() < n) break;
    output += rest.substr(0, n);
    in = rest.substr(n);
  }
  return bytes.size() - in.size();
}

}  // namespace vesk::harness::detail
