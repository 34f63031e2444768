// SPDX-License-Identifier: MIT
// File: vesk/cmdline/record_render.h
//
// A one-line debug rendering of records (record.h) and of their field values, for test
// failures and logs: `Add { priority: 3, tags: ["home"], due: None }`. One loop over the
// fields; each value is rendered by the shape of its type and by its ValueTraits.
//
//   - a record: its name alone when it has no fields, else `Name { id: value, ... }`;
//   - a record set: the alternative it holds;
//   - std::optional: `None` or `Some(value)`; std::vector: `[a, b]`;
//   - a value: as its type writes it back, in double quotes when the type is a text
//     (ValueTraits<T>::quoted), with what could break the line or hide in it escaped.
//
// A text is quoted as every debug rendering of ours quotes one (text::append_debug_quoted).
//
// Example:
//   std::string s = cmdline::record_debug_string(Add{.priority = 3});
#pragma once

#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

#include <vesk/cmdline/record.h>
#include <vesk/cmdline/value_traits.h>
#include <vesk/text/debug_quote.h>

namespace vesk::cmdline {

// One value, by the shape of its type.
template <class T>
void render_value(std::string& out, const T& value) {
  if constexpr (RecordSet<T>) {
    std::visit([&](const auto& alternative) { render_value(out, alternative); }, value);
  } else if constexpr (Record<T>) {
    out += record_name<T>;
    bool first = true;
    for_each_field<T>([&](const auto& f) {
      out += first ? " { " : ", ";
      first = false;
      out += f.id;
      out += ": ";
      render_value(out, value.*f.member);
      return true;
    });
    if (!first) out += " }";
  } else if constexpr (is_origin_field<T>) {
    render_value(out, value.value);
  } else if constexpr (std::is_same_v<T, Count>) {
    render_value(out, value.times);
  } else if constexpr (is_optional_field<T>) {
    if (!value) {
      out += "None";
      return;
    }
    out += "Some(";
    render_value(out, *value);
    out += ')';
  } else if constexpr (is_list_field<T>) {
    out += '[';
    for (std::size_t i = 0; i < value.size(); ++i) {
      if (i != 0) out += ", ";
      render_value(out, value[i]);
    }
    out += ']';
  } else if constexpr (is_quoted_value<T> && std::is_convertible_v<const T&, std::string_view>) {
    text::append_debug_quoted(out, value);
  } else if constexpr (is_quoted_value<T>) {
    std::string word;
    ValueTraits<T>::write(word, value);
    text::append_debug_quoted(out, word);
  } else {
    ValueTraits<T>::write(out, value);
  }
}

template <class T>
[[nodiscard]] std::string record_debug_string(const T& value) {
  std::string out;
  render_value(out, value);
  return out;
}

}  // namespace vesk::cmdline
