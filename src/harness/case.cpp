// SPDX-License-Identifier: MIT
#include <vesk/harness/case.h>

#include <string>
#include <type_traits>

namespace vesk::harness {
namespace {

// Builds a Case from a name, a function and a source position, and later runs it. Both make_case
// overloads share one template, and the function's type decides which variant alternative is
// stored; call_case reads that back to tell a plain case from one returning a status.
template <class Fn>
Case make(std::string_view name, Fn fn, std::source_location where) {
  Case c;
  c.name = name;
  c.source_file = where.file_name();
  c.start_line = where.line();
  c.start_column = where.column();
  c.end_line = where.line();
  // Counted in bytes of the name: a 5-byte name at column 3 ends at column 8.
  c.end_column = where.column() + static_cast<std::uint32_t>(name.size());
  c.function = fn;
  return c;
}

}  // namespace

Case make_case(std::string_view name, VoidCaseFn fn, std::source_location where) {
  return make(name, fn, where);
}

Case make_case(std::string_view name, StatusCaseFn fn, std::source_location where) {
  return make(name, fn, where);
}

std::optional<std::string> call_case(const Case& c) {
  if (const auto* fn = std::get_if<VoidCaseFn>(&c.function)) {
    // A null function counts as a pass.
    if (*fn != nullptr) (*fn)();
    return std::nullopt;
  }
  const auto fn = std::get<StatusCaseFn>(c.function);
  const int status = fn != nullptr ? fn() : 0;
  if (status == 0) return std::nullopt;
  return "the test returned a termination value with a non-zero status code (" +
         std::to_string(status) + ") which indicates a failure";
}

}  // namespace vesk::harness
