// SPDX-License-Identifier: MIT
// File: vesk/harness/render.h
//
// How a value becomes text in failure messages: harness::render_to(out, value)
// appends the rendering of `value` to `out`. For a type T the first of these applies:
//
//   1. an explicit specialisation harness::Render<T>, declared before first use;
//   2. a function render(std::string&, const T&) found by argument-dependent lookup,
//      i.e. declared in T's own namespace; it only has to be visible where the check
//      is written, so it may come after this header;
//   3. a debug_string() member (an error value, say): the text it returns;
//   4. for an enumeration, a to_string(value) found by argument-dependent lookup (the
//      name of an error kind, say);
//   5. the built-in renderings: texts (and chars and paths) quoted as every debug
//      rendering quotes them (text::append_debug_quoted), booleans as true/false,
//      integers in decimal, floating values in the shortest form that reads back as the
//      same value (so two values that differ never look alike), std::optional and
//      std::nullopt as None / Some(x), ranges as [a, b], anything else with
//      operator<<, and otherwise a placeholder.
//
// Nested values (optional contents, range elements) go through the same order.
// A user type is best served by the second form:
//   namespace my {
//   struct Point { int x, y; };
//   void render(std::string& out, const Point& p);
//   }
// The first remains for types whose namespace is not one's own (standard types):
//   template <> struct vesk::harness::Render<std::string> {
//     static void render(std::string& out, const std::string& s) { ... }
//   };
#pragma once

#include <charconv>
#include <concepts>
#include <cstddef>
#include <iomanip>
#include <limits>
#include <optional>
#include <ostream>
#include <ranges>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>

#include <vesk/text/debug_quote.h>

namespace vesk::harness {

template <class T>
struct Render;

// Appends the rendering of `value` through Render<T>, so user specialisations apply to
// nested values too.
template <class T>
void render_to(std::string& out, const T& value) {
  Render<std::remove_cvref_t<T>>::render(out, value);
}

template <class T>
[[nodiscard]] std::string to_rendered(const T& value) {
  std::string out;
  render_to(out, value);
  return out;
}

namespace detail {

template <class T>
concept Streamable = requires(std::ostream& os, const T& v) {
  os << v;
};

// Types that render themselves for debugging, e.g. an error value.
template <class T>
concept DebugStringable = requires(const T& v) {
  { v.debug_string() } -> std::convertible_to<std::string_view>;
};

template <class T>
concept TextLike = std::is_convertible_v<const T&, std::string_view> && !std::is_null_pointer_v<T>;

// A path of narrow text (POSIX), or of wide text shown through its UTF-8 form (Windows).
template <class T>
concept NarrowPath = requires(const T& v) {
  { v.native() } -> std::convertible_to<std::string_view>;
};
template <class T>
concept PathLike = requires(const T& v) {
  v.filename();
}
&&(NarrowPath<T> || requires(const T& v) {
  v.native();
  { v.u8string() } -> std::convertible_to<std::u8string_view>;
});

namespace adl {

// Ordinary lookup stops at this declaration, so only argument-dependent lookup can find
// a render for the value: nothing from an enclosing namespace is picked up by chance.
void render() = delete;

template <class T>
concept Renderable = requires(std::string& out, const T& v) {
  render(out, v);
};

template <class T>
void call_render(std::string& out, const T& value) {
  render(out, value);
}

void to_string() = delete;

template <class T>
concept NamedEnum = std::is_enum_v<T> && requires(const T& v) {
  { to_string(v) } -> std::convertible_to<std::string_view>;
};

template <class T>
std::string_view enum_name(const T& value) {
  return to_string(value);
}

}  // namespace adl

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};

// The shortest text that reads back as `value` (std::to_chars); long double, which not
// every standard library converts so, with all the digits it needs instead.
template <class Float>
void render_floating(std::string& out, Float value) {
  if constexpr (std::is_same_v<Float, long double>) {
    std::ostringstream os;
    os << std::setprecision(std::numeric_limits<Float>::max_digits10) << value;
    out += os.str();
  } else {
    char buffer[64];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    if (ec == std::errc()) out.append(buffer, end);
  }
}

}  // namespace detail

template <class T>
struct Render {
  static void render(std::string& out, const T& value) {
    if constexpr (detail::adl::Renderable<T>) {
      detail::adl::call_render(out, value);
    } else if constexpr (detail::DebugStringable<T>) {
      out += value.debug_string();
    } else if constexpr (detail::adl::NamedEnum<T>) {
      out += detail::adl::enum_name(value);
    } else if constexpr (std::is_same_v<T, bool>) {
      out += value ? "true" : "false";
    } else if constexpr (std::is_same_v<T, char>) {
      vesk::text::append_debug_quoted(out, std::string_view(&value, 1));
    } else if constexpr (std::is_integral_v<T>) {
      out += std::to_string(value);
    } else if constexpr (std::is_floating_point_v<T>) {
      detail::render_floating(out, value);
    } else if constexpr (detail::TextLike<T>) {
      vesk::text::append_debug_quoted(out, std::string_view(value));
    } else if constexpr (detail::PathLike<T>) {
      // A path is also a range of paths; render it as the text it holds.
      if constexpr (detail::NarrowPath<T>) {
        vesk::text::append_debug_quoted(out, std::string_view(value.native()));
      } else {
        const std::u8string text = value.u8string();
        vesk::text::append_debug_quoted(
            out, std::string_view(reinterpret_cast<const char*>(text.data()), text.size()));
      }
    } else if constexpr (std::is_same_v<T, std::nullopt_t>) {
      out += "None";
    } else if constexpr (detail::IsOptional<T>::value) {
      if (!value) {
        out += "None";
      } else {
        out += "Some(";
        render_to(out, *value);
        out += ')';
      }
    } else if constexpr (std::ranges::input_range<const T>) {
      out += '[';
      bool first = true;
      for (const auto& element : value) {
        if (!first) out += ", ";
        first = false;
        render_to(out, element);
      }
      out += ']';
    } else if constexpr (detail::Streamable<T>) {
      std::ostringstream os;
      os << value;
      out += os.str();
    } else {
      out += "<value of ";
      out += std::to_string(sizeof(T));
      out += " bytes>";
    }
  }
};

}  // namespace vesk::harness
