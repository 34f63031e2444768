// SPDX-License-Identifier: MIT
// Random records for the round-trip fuzzers, and whether a refusal to write one as a
// command line is borne out by the record. One filler by the shape of a field (a record
// set, a record, std::optional, std::vector, a value), as the engine walks records, so a
// new field or record needs nothing here. A value is made by ValueMaker<T>: the built-in
// types below, an enum of EnumWords by its words (and one past them, which no argument
// accepts), and a program's own type by a specialisation beside its fuzzer.
#pragma once

#include <fuzzer/FuzzedDataProvider.h>

#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include <vesk/cmdline/command.h>
#include <vesk/cmdline/path_value.h>
#include <vesk/cmdline/record.h>
#include <vesk/cmdline/record_args.h>
#include <vesk/cmdline/value_traits.h>
#include <vesk/text/utf8.h>
#include "hostile_words.h"

namespace fuzz {

class RecordMaker;

// Makes a value of type T; specialised for every value type a record holds.
template <class T>
struct ValueMaker;

class RecordMaker {
 public:
  explicit RecordMaker(FuzzedDataProvider& in) : in_(in) {}

  FuzzedDataProvider& in() { return in_; }

  template <class F>
  void fill(F& f) {
    if constexpr (vesk::cmdline::RecordSet<F>) {
      f = pick<F>(std::make_index_sequence<std::variant_size_v<F>>{});
    } else if constexpr (vesk::cmdline::Record<F>) {
      vesk::cmdline::for_each_field<F>([&](const auto& field) {
        fill(f.*field.member);
        return true;
      });
    } else if constexpr (vesk::cmdline::is_origin_field<F>) {
      fill(f.value);
    } else if constexpr (std::is_same_v<F, vesk::cmdline::Count>) {
      fill(f.times);
    } else if constexpr (vesk::cmdline::is_optional_field<F>) {
      if (in_.ConsumeBool())
        fill(f.emplace());
      else
        f.reset();
    } else if constexpr (vesk::cmdline::is_list_field<F>) {
      f.resize(in_.ConsumeIntegralInRange<std::size_t>(0, 6));
      for (auto& v : f) fill(v);
    } else {
      f = ValueMaker<F>::make(*this);
    }
  }

  template <class F>
  F make() {
    F f{};
    fill(f);
    return f;
  }

  // A plain word, a hostile one, a hostile one with random bytes after it, or random bytes.
  std::string text() {
    static constexpr std::string_view kPlain[] = {"abc", "myid",  "perch-7", "listen",
                                                  "500", "start", "setup",   "x"};
    switch (in_.ConsumeIntegralInRange(0, 3)) {
      case 0:
        return std::string(in_.PickValueInArray(kPlain));
      case 1:
        return std::string(in_.PickValueInArray(vesk_test::kHostileWords));
      case 2:
        return std::string(in_.PickValueInArray(vesk_test::kHostileWords)) +
               in_.ConsumeRandomLengthString(16);
      default:
        return in_.ConsumeRandomLengthString(32);
    }
  }

  // An edge of T's range or any value.
  template <class T>
  T number() {
    constexpr T kEdges[] = {0,
                            1,
                            500,
                            std::numeric_limits<T>::max(),
                            std::numeric_limits<T>::min(),
                            static_cast<T>(-1)};
    // An unsigned type's minimum and -1 repeat 0 and the maximum: only four are drawn.
    constexpr std::size_t kCount = std::is_signed_v<T> ? 6 : 4;
    return in_.ConsumeBool() ? kEdges[in_.ConsumeIntegralInRange<std::size_t>(0, kCount - 1)]
                             : in_.ConsumeIntegral<T>();
  }

 private:
  template <class Set, std::size_t... I>
  Set pick(std::index_sequence<I...>) {
    using Make = Set (*)(RecordMaker&);
    static constexpr Make makers[] = {
        [](RecordMaker& m) -> Set { return m.make<std::variant_alternative_t<I, Set>>(); }...};
    return makers[in_.ConsumeIntegralInRange<std::size_t>(0, sizeof...(I) - 1)](*this);
  }

  FuzzedDataProvider& in_;
};

template <>
struct ValueMaker<std::string> {
  static std::string make(RecordMaker& m) { return m.text(); }
};
template <>
struct ValueMaker<bool> {
  static bool make(RecordMaker& m) { return m.in().ConsumeBool(); }
};
template <class T>
requires(std::is_integral_v<T> && !std::is_same_v<T, bool>) struct ValueMaker<T> {
  static T make(RecordMaker& m) { return m.number<T>(); }
};
// Finite values only (a NaN equals nothing, so no record holding one comes back equal):
// the edges of the type (zeros of both signs, the smallest denormal and normal, the
// largest), round numbers that ranges end on with their neighbours just inside and
// outside, and any bit pattern that is finite.
template <>
struct ValueMaker<double> {
  static double make(RecordMaker& m) {
    constexpr double kMax = std::numeric_limits<double>::max();
    static constexpr double kEdges[] = {0.0,
                                        -0.0,
                                        std::numeric_limits<double>::denorm_min(),
                                        -std::numeric_limits<double>::denorm_min(),
                                        std::numeric_limits<double>::min(),
                                        1e308,
                                        kMax,
                                        -kMax,
                                        0.1,
                                        2.5};
    static constexpr double kRound[] = {0, 1, 10, 100, 1000, -1, -10, -100};
    switch (m.in().ConsumeIntegralInRange(0, 2)) {
      case 0:
        return m.in().PickValueInArray(kEdges);
      case 1: {
        const double round = m.in().PickValueInArray(kRound);
        switch (m.in().ConsumeIntegralInRange(0, 2)) {
          case 0:
            return round;
          case 1:
            return std::nextafter(round, kMax);
          default:
            return std::nextafter(round, -kMax);
        }
      }
      default: {
        const double any = std::bit_cast<double>(m.in().ConsumeIntegral<std::uint64_t>());
        return std::isfinite(any) ? any : 0.0;
      }
    }
  }
};
// Often a text (hostile words included), else raw bytes: a path need not be UTF-8.
template <>
struct ValueMaker<std::filesystem::path> {
  static std::filesystem::path make(RecordMaker& m) {
    return m.in().ConsumeBool() ? m.text() : m.in().ConsumeRandomLengthString(32);
  }
};
// One of the words, or the enumerator just past them.
template <class E>
requires std::is_enum_v<E> && requires {
  vesk::cmdline::ValueTraits<E>::words;
}
struct ValueMaker<E> {
  static E make(RecordMaker& m) {
    const std::size_t n = vesk::cmdline::ValueTraits<E>::words.size();
    return static_cast<E>(m.in().ConsumeIntegralInRange<std::size_t>(0, n));
  }
};

// --- whether a refusal of record_to_args is borne out by the record ---

// The words a field holds, as its type writes them.
struct FieldWords {
  bool found = false;
  bool set = false;      // has a value (a flag: is true; a list: is not empty)
  bool refused = false;  // a word its own type does not read back
  std::vector<std::string> words;
  std::vector<long double> numbers;  // the values of a number field, for its range
};

template <class F>
void collect(FieldWords& out, const F& v) {
  if constexpr (std::is_same_v<F, bool>) {
    out.set = v;
  } else if constexpr (vesk::cmdline::is_origin_field<F>) {
    collect(out, v.value);
  } else if constexpr (std::is_same_v<F, vesk::cmdline::Count>) {
    collect(out, v.times);
  } else if constexpr (vesk::cmdline::is_optional_field<F>) {
    if (v) collect(out, *v);
  } else if constexpr (vesk::cmdline::is_list_field<F>) {
    for (const auto& each : v) collect(out, each);
    out.set = !v.empty();
  } else {
    out.set = true;
    if constexpr (std::is_arithmetic_v<F>) out.numbers.push_back(static_cast<long double>(v));
    std::string word;
    vesk::cmdline::ValueTraits<F>::write(word, v);
    out.refused = out.refused || !vesk::cmdline::ValueTraits<F>::read(word);
    out.words.push_back(std::move(word));
  }
}

template <vesk::cmdline::RecordSet Set>
FieldWords field_words(const Set& set, std::string_view path, std::string_view name);

// The field `name` of the command at `path` (subcommand names separated by blanks, empty
// for the record's own command) under `record`.
template <vesk::cmdline::Record R>
FieldWords field_words(const R& record, std::string_view path, std::string_view name) {
  FieldWords out;
  vesk::cmdline::for_each_field<R>([&](const auto& field) {
    using Member = std::decay_t<decltype(record.*field.member)>;
    if constexpr (vesk::cmdline::RecordSet<Member>) {
      if (!path.empty()) out = field_words(record.*field.member, path, name);
      return !out.found;
    } else {
      if (!path.empty() || field.id != name) return true;
      out.found = true;
      collect(out, record.*field.member);
      return false;
    }
  });
  return out;
}

// The same for a set: the first name of `path` picks the alternative.
template <vesk::cmdline::RecordSet Set>
FieldWords field_words(const Set& set, std::string_view path, std::string_view name) {
  const std::size_t blank = path.find(' ');
  const std::string_view head = path.substr(0, blank);
  const std::string_view rest = blank == std::string_view::npos ? "" : path.substr(blank + 1);
  return std::visit(
      [&]<class R>(const R& record) {
        if (vesk::cmdline::subcommand_name<R> != head) return FieldWords{};
        return field_words(record, rest, name);
      },
      set);
}

// The argument `id` of the command at `path` under `root`, or null.
inline const vesk::cmdline::Arg* find_arg(vesk::cmdline::Command root, std::string_view path,
                                          std::string_view id) {
  std::optional<vesk::cmdline::Command> cmd = root;
  while (!path.empty() && cmd) {
    const std::size_t blank = path.find(' ');
    cmd = cmd->find_subcommand(path.substr(0, blank));
    path = blank == std::string_view::npos ? "" : path.substr(blank + 1);
  }
  return cmd ? cmd->find_arg(id) : nullptr;
}

// The entry of `kind` in the error's context, or "".
inline std::string_view context_of(const vesk::cmdline::Error& error,
                                   vesk::cmdline::ContextKind kind) {
  for (const vesk::cmdline::ContextEntry& entry : error.context()) {
    if (entry.kind == kind) return entry.value;
  }
  return {};
}

// `root`, when given, is the tree the line was written for: a number outside its
// argument's range is then a reason too (the record maker knows no ranges).
template <class T>
requires vesk::cmdline::Record<T> || vesk::cmdline::RecordSet<T>
bool justified(const T& record, const vesk::cmdline::Error& error,
               std::optional<vesk::cmdline::Command> root = std::nullopt) {
  using vesk::cmdline::ContextKind;
  using vesk::cmdline::ErrorKind;
  // The subject is the field; the context holds the subcommand path and the other field.
  const std::string_view command = context_of(error, ContextKind::Command);
  const std::string_view other = context_of(error, ContextKind::PriorArg);
  const FieldWords field = field_words(record, command, error.subject());
  if (error.kind() == ErrorKind::RequiredUnset) {
    if (!field.found) return false;
    if (other.empty()) return !field.set;
    // A relation: the other field is unset, and this one is set (it requires the other)
    // or unset (it is required unless the other is set).
    const FieldWords partner = field_words(record, command, other);
    return partner.found && !partner.set;
  }
  if (!field.found || !field.set) return false;
  const auto any = [&](auto&& test) {
    for (const auto& w : field.words) {
      if (test(w)) return true;
    }
    return false;
  };
  switch (error.kind()) {
    case ErrorKind::InvalidUtf8:
      return any([](const std::string& w) { return !vesk::text::is_valid_utf8(w); });
    case ErrorKind::ZeroByte:
      return any([](const std::string& w) { return w.find('\0') != std::string::npos; });
    case ErrorKind::InvalidValue:
      // An empty path, or any other word the type does not read back, or a number
      // outside its argument's range.
      if (field.refused) return true;
      if (root) {
        const vesk::cmdline::Arg* arg = find_arg(*root, command, error.subject());
        if (arg != nullptr && arg->has_range()) {
          for (const long double n : field.numbers) {
            if (n < arg->range_min() || n > arg->range_max()) return true;
          }
        }
      }
      return false;
    case ErrorKind::ArgumentConflict:
      return field_words(record, command, other).set;
    case ErrorKind::PositionalGap: {
      const FieldWords before = field_words(record, command, other);
      return before.found && !before.set;
    }
    default:
      // OutOfMemory, a field or command the grammar lacks (DefinitionDefect): never.
      return false;
  }
}

}  // namespace fuzz
