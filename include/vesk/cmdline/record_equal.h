// SPDX-License-Identifier: MIT
// File: vesk/cmdline/record_equal.h
//
// Whether two records (record.h) hold the same values, field by field as their traits
// list them: a record needs no operator== of its own to be compared in a test or a
// fuzzer. A record set compares the alternative it holds; a value compares by its own ==
// (a WithOrigin field by its value and its origin).
#pragma once

#include <variant>

#include <vesk/cmdline/record.h>

namespace vesk::cmdline {

template <class T>
[[nodiscard]] constexpr bool record_equal(const T& a, const T& b) {
  if constexpr (RecordSet<T>) {
    return std::visit(
        [&]<class R>(const R& alternative) {
          const R* other = std::get_if<R>(&b);
          return other != nullptr && record_equal(alternative, *other);
        },
        a);
  } else if constexpr (Record<T>) {
    return for_each_field<T>([&](const auto& f) { return record_equal(a.*f.member, b.*f.member); });
  } else if constexpr (is_origin_field<T>) {
    return a.origin == b.origin && record_equal(a.value, b.value);
  } else {
    return a == b;
  }
}

}  // namespace vesk::cmdline
