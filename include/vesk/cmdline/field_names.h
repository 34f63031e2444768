// SPDX-License-Identifier: MIT
// File: vesk/cmdline/field_names.h
//
// The names of a declared field (record_field.h) in the form its help shows them, read
// as the program compiles:
//
//   "-p, --priority <N>"   short -p, long --priority, value name N; id "priority"
//   "--[no-]color"         long --color, turned off by --no-color; id "color"
//   "title <TITLE>"        a positional: no option name, id "title", value name TITLE
//
// Words are separated by blanks or commas, each at most once: "-x" (one character), "--name"
// or "--[no-]name", "<VALUE>", and a bare word, the argument's id (by default the long
// name; a positional has none, so it must name its id). A malformed text does not
// compile: the error points into one of the functions below, whose name says why.
#pragma once

#include <cstddef>
#include <string_view>

namespace vesk::cmdline {

namespace detail {
// Not constexpr: reaching one of these while the names are read stops the compilation.
void field_names_word_is_not_a_name_a_value_name_or_an_id();
void field_names_give_a_name_twice();
void field_names_of_a_positional_need_its_id();
}  // namespace detail

class FieldNames {
 public:
  template <std::size_t N>
  consteval FieldNames(const char (&text)[N]) {  // NOLINT: converts from its literal
    read(std::string_view(text, N - 1));
  }

  constexpr std::string_view id() const noexcept { return id_.empty() ? long_ : id_; }
  constexpr std::string_view long_name() const noexcept { return long_; }
  constexpr char short_name() const noexcept { return short_; }
  constexpr std::string_view value_name() const noexcept { return value_name_; }
  constexpr bool is_negatable() const noexcept { return negatable_; }

 private:
  consteval void read(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
      if (text[i] == ' ' || text[i] == ',') {
        ++i;
        continue;
      }
      std::size_t end = i;
      while (end < text.size() && text[end] != ' ' && text[end] != ',') ++end;
      take(text.substr(i, end - i));
      i = end;
    }
    if (long_.empty() && short_ == '\0' && id_.empty())
      detail::field_names_of_a_positional_need_its_id();
  }
  consteval void take(std::string_view word) {
    constexpr std::string_view kNegatable = "--[no-]";
    if (word.starts_with(kNegatable) && word.size() > kNegatable.size()) {
      set(long_, word.substr(kNegatable.size()));
      negatable_ = true;
    } else if (word.starts_with("--") && word.size() > 2) {
      set(long_, word.substr(2));
    } else if (word.size() == 2 && word[0] == '-' && word[1] != '-') {
      if (short_ != '\0') detail::field_names_give_a_name_twice();
      short_ = word[1];
    } else if (word.size() > 2 && word.front() == '<' && word.back() == '>') {
      set(value_name_, word.substr(1, word.size() - 2));
    } else if (!word.empty() && word[0] != '-' && word[0] != '<') {
      set(id_, word);
    } else {
      detail::field_names_word_is_not_a_name_a_value_name_or_an_id();
    }
  }
  static consteval void set(std::string_view& slot, std::string_view word) {
    if (!slot.empty()) detail::field_names_give_a_name_twice();
    slot = word;
  }

  std::string_view id_;
  std::string_view long_;
  std::string_view value_name_;
  char short_ = '\0';
  bool negatable_ = false;
};

}  // namespace vesk::cmdline
