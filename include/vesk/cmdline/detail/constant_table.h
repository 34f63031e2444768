// SPDX-License-Identifier: MIT
// File: vesk/cmdline/detail/constant_table.h
//
// What a definition may view rather than copy: a constant array of static storage
// duration. Taken as a reference template argument (which the compiler accepts only for
// an object of static storage duration), it must also be a const built-in array or
// std::array of exactly `Element`: not a container whose storage can move, not a span
// that may view anything, not an array that can still be written.
#pragma once

#include <array>
#include <cstddef>
#include <type_traits>

#include <vesk/build_config.h>

namespace vesk::cmdline::detail {

template <class T, class Element>
inline constexpr bool is_array_of = false;
template <class Element, std::size_t N>
inline constexpr bool is_array_of<Element[N], Element> = true;
template <class Element, std::size_t N>
inline constexpr bool is_array_of<std::array<Element, N>, Element> = true;

template <class Ref, class Element>
concept ConstantTable =
    std::is_lvalue_reference_v<Ref> && std::is_const_v<std::remove_reference_t<Ref>> &&
    is_array_of<std::remove_cv_t<std::remove_reference_t<Ref>>, Element>;

}  // namespace vesk::cmdline::detail
