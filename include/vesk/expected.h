// SPDX-License-Identifier: MIT
// File: vesk/expected.h
//
// vesk::expected<T, E>: a value, or the reason there is none. Every fallible call of vesk
// returns one, and a program's own ValueTraits return one too:
//
//   vesk::expected<Duration, vesk::cmdline::ReadError> read(std::string_view word) {
//     if (word.empty()) return vesk::unexpected(vesk::cmdline::ReadError("empty"));
//     ...
//   }
//
// It is one type for the library and for every program that uses it, chosen when vesk is
// built (<vesk/build_config.h>): std::expected itself where vesk was built with
// VESK_STD_EXPECTED (its users then compile as C++23), and otherwise the class below, which
// has std::expected's interface (monadic operations included) and compiles as C++20. A
// program compiled in a way the build does not serve stops here with the reason.
#pragma once

#include <vesk/build_config.h>

#if VESK_STD_EXPECTED

#if !defined(__cpp_lib_expected) || __cpp_lib_expected < 202202L
#error \
    "This vesk was built to use std::expected (VESK_STD_EXPECTED): compile this program as C++23 with a standard library that has <expected>, or build vesk with -DVESK_STD_EXPECTED=OFF, whose own vesk::expected serves C++20."
#endif
#include <expected>

namespace vesk {
using std::bad_expected_access;
using std::expected;
using std::unexpect;
using std::unexpect_t;
using std::unexpected;
}  // namespace vesk

#else

#include <exception>
#include <initializer_list>
#include <new>
#include <type_traits>
#include <utility>

namespace vesk {

// Defines a result type that holds either a value or an error in one piece of storage, with a flag
// telling which of the two is alive. An error travels as an unexpected<E> wrapper, so a function
// can return either outcome and the constructors can tell them apart. Assignment and swap that
// change the outcome end one alternative and build the other through shared helpers, and the flag
// is flipped after the new one exists. Chained operations come from a base class that hands the
// object, with its value category, to private implementations in the class. Checked access throws,
// while the dereference and error accessors trust the caller to have tested the state first.
template <class E>
class unexpected;
template <class T, class E>
class expected;

template <class E>
class bad_expected_access;

// The base shared by the exceptions for all error types: a handler for bad_expected_access<void>
// catches a failed value() whatever E is, and gives up access to the error itself.
template <>
class bad_expected_access<void> : public std::exception {
 public:
  [[nodiscard]] const char* what() const noexcept override {
    return "bad access to vesk::expected without expected value";
  }

 protected:
  // Construction and copying are protected so that an object of this base exists only as part of a
  // derived exception; outside code cannot create one or slice one out of a caught exception.
  bad_expected_access() noexcept = default;
  bad_expected_access(const bad_expected_access&) = default;
  bad_expected_access(bad_expected_access&&) = default;
  bad_expected_access& operator=(const bad_expected_access&) = default;
  bad_expected_access& operator=(bad_expected_access&&) = default;
  ~bad_expected_access() override = default;
};

template <class E>
class bad_expected_access : public bad_expected_access<void> {
 public:
  // Takes the error by value and moves it in, so the caller decides between a copy (from an
  // lvalue) and a move (from an rvalue).
  explicit bad_expected_access(E e) : error_(std::move(e)) {}
  [[nodiscard]] E& error() & noexcept { return error_; }
  [[nodiscard]] const E& error() const& noexcept { return error_; }
  [[nodiscard]] E&& error() && noexcept { return std::move(error_); }
  [[nodiscard]] const E&& error() const&& noexcept { return std::move(error_); }

 private:
  E error_;
};

// The explicit default constructor stops a bare {} from turning into this tag, which would
// otherwise make braced arguments match the error constructors.
struct unexpect_t {
  explicit unexpect_t() = default;
};
inline constexpr unexpect_t unexpect{};

// Light on purpose: no <memory> or <functional> (which bring <tuple>, streams and more
// into every header of the engine). So alternatives are switched with placement new, and a
// switch between a value and an error is not evaluated at compile time; everything else,
// and every operation on trivially copyable types, is.
namespace detail::expected_impl {

// std::addressof, which lives in <memory>.
template <class T>
constexpr T* address_of(T& x) noexcept {
  // The builtin ignores an operator& that T may overload and works in constant expressions, which
  // a cast through char& would not.
  return __builtin_addressof(x);
}

// Starts the lifetime of a T in raw storage. No live object may be at that place, or its
// destructor is skipped. The global ::new on a void* selects plain placement new even if T
// declares its own operator new.
template <class T, class... Args>
constexpr void construct(T* at, Args&&... args) {
  ::new (static_cast<void*>(at)) T(std::forward<Args>(args)...);
}

// Ends the lifetime but leaves the storage. For scalars such as int this is a pseudo-destructor
// call that does nothing, so callers need no special case.
template <class T>
constexpr void destroy(T* at) noexcept {
  at->~T();
}

// std::invoke for the one or no argument the monadic operations pass: a callable, or a
// pointer to a member of the value.
template <class Fn, class... Args>
constexpr decltype(auto) call(Fn&& f, Args&&... args) {
  // The lambda is called at once with the pack, which must hold exactly one argument here: the
  // object. Its value category is kept, so an &&-qualified member function is chosen for an
  // rvalue.
  if constexpr (std::is_member_function_pointer_v<std::remove_cvref_t<Fn> >) {
    return [&](auto&& object) -> decltype(auto) {
      return (std::forward<decltype(object)>(object).*f)();
    }(std::forward<Args>(args)...);
  } else if constexpr (std::is_member_object_pointer_v<std::remove_cvref_t<Fn> >) {
    // With decltype(auto) the result is a reference to the member inside the object, not a copy,
    // so it is valid only as long as that object.
    return [&](auto&& object) -> decltype(auto) {
      return std::forward<decltype(object)>(object).*f;
    }(std::forward<Args>(args)...);
  } else {
    return std::forward<Fn>(f)(std::forward<Args>(args)...);
  }
}

// Matches the bare type only: const expected<T, E> or a reference to one gives false. Code that
// tests a forwarded type strips references and cv-qualifiers first.
template <class T>
inline constexpr bool is_expected = false;
template <class T, class E>
inline constexpr bool is_expected<expected<T, E> > = true;

template <class T>
inline constexpr bool is_unexpected = false;
template <class E>
inline constexpr bool is_unexpected<unexpected<E> > = true;

// What unexpected<E> and expected<T, E> accept as an error type.
template <class E>
concept error_type = std::is_object_v<E> && !std::is_array_v<E> && !is_unexpected<E> &&
                     !std::is_const_v<E> && !std::is_volatile_v<E>;

// decay_t turns a const E& into E, so the handler sees bad_expected_access<E> for every reference
// form. An lvalue error is copied into the exception, a non-const rvalue is moved. Built without
// exceptions, the program terminates instead.
template <class E>
[[noreturn]] void throw_error(E&& e) {
#if defined(__cpp_exceptions)
  throw bad_expected_access<std::decay_t<E> >(std::forward<E>(e));
#else
  (void)e;
  std::terminate();
#endif
}

// Replaces the alternative `old` by a `New` made of args, keeping `old` when making the new
// one throws (the strong guarantee std::expected gives).
template <class New, class Old, class... Args>
constexpr void reinit(New* made, Old* old, Args&&... args) {
  // Both pointers name the same union storage, so the old object must end before the new one
  // starts. Nothing can throw here, hence no backup. The args must not refer into `old`: it is
  // gone by the time they are read.
  if constexpr (std::is_nothrow_constructible_v<New, Args...>) {
    detail::expected_impl::destroy(old);
    detail::expected_impl::construct(made, std::forward<Args>(args)...);
  } else if constexpr (std::is_nothrow_move_constructible_v<New>) {
    // The step that may throw runs while `old` is still untouched; what follows cannot throw.
    // Making a std::string from a const std::string& takes this path: the copy may run out of
    // memory, but moving the finished string into place cannot fail.
    New fresh(std::forward<Args>(args)...);
    detail::expected_impl::destroy(old);
    detail::expected_impl::construct(made, std::move(fresh));
  } else {
    // Last resort, when New may throw both on construction and on move. It relies on Old having a
    // move that does not throw, otherwise the backup could not be put back; the constraints of the
    // assignments and of swap demand that T or E moves without throwing.
    Old kept(std::move(*old));
    detail::expected_impl::destroy(old);
#if defined(__cpp_exceptions)
    try {
      detail::expected_impl::construct(made, std::forward<Args>(args)...);
    } catch (...) {
      // The failed constructor left the storage empty, so the old alternative is moved back before
      // rethrowing. The caller's flag has not changed yet and is therefore still right.
      detail::expected_impl::construct(old, std::move(kept));
      throw;
    }
#else
    detail::expected_impl::construct(made, std::forward<Args>(args)...);
#endif
  }
}

// Whether T could be made from an expected<U, G> some other way than by unwrapping it,
// which would make the converting constructor ambiguous (as in std::expected).
template <class T, class U, class G>
inline constexpr bool converts_from_expected =
    std::is_constructible_v<T, expected<U, G>&> || std::is_constructible_v<T, expected<U, G> > ||
    std::is_constructible_v<T, const expected<U, G>&> ||
    std::is_constructible_v<T, const expected<U, G> > ||
    std::is_convertible_v<expected<U, G>&, T> || std::is_convertible_v<expected<U, G>, T> ||
    std::is_convertible_v<const expected<U, G>&, T> ||
    std::is_convertible_v<const expected<U, G>, T>;

// True when unexpected<E> could swallow a whole expected<U, G> as its error, as with an E that can
// be built from anything. The converting constructors then step aside, so that the source is not
// silently unwrapped.
template <class E, class U, class G>
inline constexpr bool unexpected_from_expected =
    std::is_constructible_v<unexpected<E>, expected<U, G>&> ||
    std::is_constructible_v<unexpected<E>, expected<U, G> > ||
    std::is_constructible_v<unexpected<E>, const expected<U, G>&> ||
    std::is_constructible_v<unexpected<E>, const expected<U, G> >;

// The monadic operations, which read the same in expected<T, E> and expected<void, E>:
// each in its four reference forms, handing the object on as it was reached to the
// class's own implementation.
template <class Derived>
class monadic {
 public:
  // Chains a step that can itself fail: f gets the value and returns an expected, which becomes
  // the result as it is. On an error f is not called and the error is passed on.
  template <class Fn>
  constexpr auto and_then(Fn&& f) & {
    return Derived::and_then_impl(self(), std::forward<Fn>(f));
  }
  template <class Fn>
  constexpr auto and_then(Fn&& f) const& {
    return Derived::and_then_impl(self(), std::forward<Fn>(f));
  }
  template <class Fn>
  constexpr auto and_then(Fn&& f) && {
    // Inside an && member function *this is still an lvalue, so the std::move is what lets the
    // implementation move the value or error out instead of copying it.
    return Derived::and_then_impl(std::move(self()), std::forward<Fn>(f));
  }
  template <class Fn>
  constexpr auto and_then(Fn&& f) const&& {
    return Derived::and_then_impl(std::move(self()), std::forward<Fn>(f));
  }

  // The counterpart of and_then for the error side: f gets the error and returns an expected with
  // the same value type, for instance to recover with a substitute value. A value passes through
  // without calling f.
  template <class Fn>
  constexpr auto or_else(Fn&& f) & {
    return Derived::or_else_impl(self(), std::forward<Fn>(f));
  }
  template <class Fn>
  constexpr auto or_else(Fn&& f) const& {
    return Derived::or_else_impl(self(), std::forward<Fn>(f));
  }
  template <class Fn>
  constexpr auto or_else(Fn&& f) && {
    return Derived::or_else_impl(std::move(self()), std::forward<Fn>(f));
  }
  template <class Fn>
  constexpr auto or_else(Fn&& f) const&& {
    return Derived::or_else_impl(std::move(self()), std::forward<Fn>(f));
  }

  // For a step that cannot fail: f returns a plain result, which is wrapped as the new value. If f
  // returns an expected, transform nests it inside another, whereas and_then does not.
  template <class Fn>
  constexpr auto transform(Fn&& f) & {
    return Derived::transform_impl(self(), std::forward<Fn>(f));
  }
  template <class Fn>
  constexpr auto transform(Fn&& f) const& {
    return Derived::transform_impl(self(), std::forward<Fn>(f));
  }
  template <class Fn>
  constexpr auto transform(Fn&& f) && {
    return Derived::transform_impl(std::move(self()), std::forward<Fn>(f));
  }
  template <class Fn>
  constexpr auto transform(Fn&& f) const&& {
    return Derived::transform_impl(std::move(self()), std::forward<Fn>(f));
  }

  // Maps the error to another one, possibly of another type, for instance when passing a low-level
  // error up through a layer with its own error type. A value is carried over unchanged.
  template <class Fn>
  constexpr auto transform_error(Fn&& f) & {
    return Derived::transform_error_impl(self(), std::forward<Fn>(f));
  }
  template <class Fn>
  constexpr auto transform_error(Fn&& f) const& {
    return Derived::transform_error_impl(self(), std::forward<Fn>(f));
  }
  template <class Fn>
  constexpr auto transform_error(Fn&& f) && {
    return Derived::transform_error_impl(std::move(self()), std::forward<Fn>(f));
  }
  template <class Fn>
  constexpr auto transform_error(Fn&& f) const&& {
    return Derived::transform_error_impl(std::move(self()), std::forward<Fn>(f));
  }

 private:
  // The downcast is valid because the class passed as Derived inherits from monadic<Derived>.
  // Derived is incomplete while this base is being instantiated; that is fine as member function
  // bodies are instantiated only when used.
  constexpr Derived& self() noexcept { return static_cast<Derived&>(*this); }
  constexpr const Derived& self() const noexcept { return static_cast<const Derived&>(*this); }
};

}  // namespace detail::expected_impl

// Marks its content as an error. Without the wrapper, an expected<int, int> could not tell a 5
// meant as a value from a 5 meant as an error. There is no default constructor, so an error has to
// be given.
template <class E>
class unexpected {
  static_assert(detail::expected_impl::error_type<E>,
                "unexpected<E> needs a non-array, non-const object type E");

 public:
  constexpr unexpected(const unexpected&) = default;
  constexpr unexpected(unexpected&&) = default;

  // The exclusions keep this greedy template from taking over copies of unexpected itself and the
  // in_place_t forms below. The default Err = E lets a braced initializer stand for an E.
  template <class Err = E>
  requires(
      !std::is_same_v<std::remove_cvref_t<Err>, unexpected> &&
      !std::is_same_v<std::remove_cvref_t<Err>, std::in_place_t> &&
      std::is_constructible_v<
          E,
          Err>) constexpr explicit unexpected(Err&&
                                                  e) noexcept(std::is_nothrow_constructible_v<E,
                                                                                              Err>)
      : error_(std::forward<Err>(e)) {}

  template <class... Args>
  requires std::is_constructible_v<E, Args...>
  constexpr explicit unexpected(std::in_place_t, Args&&... args) noexcept(
      std::is_nothrow_constructible_v<E, Args...>)
      : error_(std::forward<Args>(args)...) {}

  // A separate form because a braced list cannot be deduced through Args. The list is passed on as
  // a named lvalue, which is why the constraint and the noexcept test initializer_list<U>&.
  template <class U, class... Args>
  requires std::is_constructible_v < E, std::initializer_list<U>
  &, Args... >
         constexpr explicit unexpected(
             std::in_place_t, std::initializer_list<U> list,
             Args&&... args) noexcept(std::is_nothrow_constructible_v<E, std::initializer_list<U>&,
                                                                      Args...>)
      : error_(list, std::forward<Args>(args)...) {}

  constexpr unexpected& operator=(const unexpected&) = default;
  constexpr unexpected& operator=(unexpected&&) = default;

  [[nodiscard]] constexpr const E& error() const& noexcept { return error_; }
  [[nodiscard]] constexpr E& error() & noexcept { return error_; }
  [[nodiscard]] constexpr const E&& error() const&& noexcept { return std::move(error_); }
  [[nodiscard]] constexpr E&& error() && noexcept { return std::move(error_); }

  constexpr void swap(unexpected& other) noexcept(std::is_nothrow_swappable_v<E>) {
    using std::swap;
    swap(error_, other.error_);
  }

  // The error types may differ as long as they compare. The other side is read through error()
  // because unexpected<E2> is a different class, whose private member is out of reach.
  template <class E2>
  [[nodiscard]] friend constexpr bool operator==(const unexpected& x, const unexpected<E2>& y) {
    return x.error_ == y.error();
  }

  friend constexpr void swap(unexpected& x, unexpected& y) noexcept(
      noexcept(x.swap(y))) requires std::is_swappable_v<E> {
    x.swap(y);
  }

 private:
  E error_;
};

// Takes its parameter by value, so arrays decay: unexpected("empty") is an unexpected<const
// char*>, which then converts to an expected<T, std::string> on return.
template <class E>
unexpected(E) -> unexpected<E>;

// Invariant between operations: has_value_ is true exactly when value_ is the live union member,
// and false exactly when error_ is. Any member that switches alternatives has to restore this even
// when a constructor throws.
template <class T, class E>
class expected : public detail::expected_impl::monadic<expected<T, E> > {
  // The tag types and unexpected<> are refused as T because a value of such a type could not be
  // told apart from the constructor arguments that select an alternative.
  static_assert(!std::is_reference_v<T> && !std::is_function_v<T> && !std::is_array_v<T> &&
                    !std::is_same_v<std::remove_cv_t<T>, std::in_place_t> &&
                    !std::is_same_v<std::remove_cv_t<T>, unexpect_t> &&
                    !detail::expected_impl::is_unexpected<std::remove_cv_t<T> >,
                "expected<T, E> needs T to be an object type (or void)");
  static_assert(detail::expected_impl::error_type<E>,
                "expected<T, E> needs E to be a non-array, non-const object type");

  // The converting constructors read has_value_, value_ and error_ of an expected with other type
  // arguments, which is a different class and needs this friendship.
  template <class U, class G>
  friend class expected;
  // Lets the base class reach the private and_then_impl and its siblings.
  friend class detail::expected_impl::monadic<expected>;

  // These constants choose between a defaulted special member and a hand-written one. Where T and
  // E are trivial, the defaulted ones keep expected<T, E> trivial too, so it can be copied as
  // plain bytes.
  static constexpr bool kTrivialCopy =
      std::is_trivially_copy_constructible_v<T> && std::is_trivially_copy_constructible_v<E>;
  static constexpr bool kTrivialMove =
      std::is_trivially_move_constructible_v<T> && std::is_trivially_move_constructible_v<E>;
  static constexpr bool kTrivialDestroy =
      std::is_trivially_destructible_v<T> && std::is_trivially_destructible_v<E>;
  // Trivial assignment may overwrite one alternative with the other bytewise, with no destructor
  // run. That is correct only if destruction and copy construction are trivial as well, not just
  // the assignment.
  static constexpr bool kTrivialCopyAssign = kTrivialCopy && kTrivialDestroy &&
                                             std::is_trivially_copy_assignable_v<T> &&
                                             std::is_trivially_copy_assignable_v<E>;
  static constexpr bool kTrivialMoveAssign = kTrivialMove && kTrivialDestroy &&
                                             std::is_trivially_move_assignable_v<T> &&
                                             std::is_trivially_move_assignable_v<E>;
  // Assignment needs both operations of each type: assign when the alternative stays the same,
  // construct when it changes. The last condition is what the backup path of reinit depends on.
  static constexpr bool kCopyAssignable =
      std::is_copy_assignable_v<T> && std::is_copy_constructible_v<T> &&
      std::is_copy_assignable_v<E> && std::is_copy_constructible_v<E> &&
      (std::is_nothrow_move_constructible_v<T> || std::is_nothrow_move_constructible_v<E>);
  static constexpr bool kMoveAssignable =
      std::is_move_assignable_v<T> && std::is_move_constructible_v<T> &&
      std::is_move_assignable_v<E> && std::is_move_constructible_v<E> &&
      (std::is_nothrow_move_constructible_v<T> || std::is_nothrow_move_constructible_v<E>);

  // UF and GF are U and G as the source hands them over: const references when copying, plain
  // types when moving. bool is exempt from the first test because every expected is explicitly
  // convertible to bool, so that test would refuse any conversion to expected<bool, E>.
  template <class U, class G, class UF, class GF>
  static constexpr bool kConvertsFrom =
      std::is_constructible_v<T, UF>&& std::is_constructible_v<E, GF> &&
      (std::is_same_v<std::remove_cv_t<T>, bool> ||
       !detail::expected_impl::converts_from_expected<
           T, U, G>)&&!detail::expected_impl::unexpected_from_expected<E, U, G>;

 public:
  using value_type = T;
  using error_type = E;
  using unexpected_type = unexpected<E>;
  template <class U>
  using rebind = expected<U, error_type>;

  // The default state is success with a value-initialized T: an expected<int, E> holds 0.
  // config::run_record uses this when no settings file is named, returning a success that holds an
  // empty optional.
  constexpr expected() noexcept(
      std::is_nothrow_default_constructible_v<T>) requires std::is_default_constructible_v<T>
      : value_(), has_value_(true) {}

  // The constraints of this pair exclude each other, so at most one copy constructor is eligible.
  // When neither holds, as with a move-only T, the expected cannot be copied.
  constexpr expected(const expected&) requires kTrivialCopy = default;
  constexpr expected(const expected& other) noexcept(
      std::is_nothrow_copy_constructible_v<T>&&
          std::is_nothrow_copy_constructible_v<E>) requires(!kTrivialCopy &&
                                                            std::is_copy_constructible_v<T> &&
                                                            std::is_copy_constructible_v<E>)
      : has_value_(other.has_value_) {
    // The flag is already set and the union still empty at this point. If the constructor called
    // here throws, this object was never completed and its destructor does not run, so the flag is
    // not acted on.
    if (has_value_)
      detail::expected_impl::construct(detail::expected_impl::address_of(value_), other.value_);
    else
      detail::expected_impl::construct(detail::expected_impl::address_of(error_), other.error_);
  }

  constexpr expected(expected&&) requires kTrivialMove = default;
  constexpr expected(expected&& other) noexcept(
      std::is_nothrow_move_constructible_v<T>&&
          std::is_nothrow_move_constructible_v<E>) requires(!kTrivialMove &&
                                                            std::is_move_constructible_v<T> &&
                                                            std::is_move_constructible_v<E>)
      : has_value_(other.has_value_) {
    // The source keeps its flag: after the move it still holds the same alternative, in its
    // moved-from state, and destroys it as usual.
    if (has_value_)
      detail::expected_impl::construct(detail::expected_impl::address_of(value_),
                                       std::move(other).value_);
    else
      detail::expected_impl::construct(detail::expected_impl::address_of(error_),
                                       std::move(other).error_);
  }

  // Converts from an expected of other types, alternative by alternative. It is implicit only when
  // both the value and the error convert implicitly; one explicit conversion makes the whole
  // constructor explicit.
  template <class U, class G>
  requires kConvertsFrom<U, G, const U&, const G&>
  constexpr explicit(!std::is_convertible_v<const U&, T> || !std::is_convertible_v<const G&, E>)
      expected(const expected<U, G>& other)
      : has_value_(other.has_value_) {
    if (has_value_)
      detail::expected_impl::construct(detail::expected_impl::address_of(value_), other.value_);
    else
      detail::expected_impl::construct(detail::expected_impl::address_of(error_), other.error_);
  }

  template <class U, class G>
  requires kConvertsFrom<U, G, U, G>
  constexpr explicit(!std::is_convertible_v<U, T> || !std::is_convertible_v<G, E>)
      expected(expected<U, G>&& other)
      : has_value_(other.has_value_) {
    if (has_value_)
      detail::expected_impl::construct(detail::expected_impl::address_of(value_),
                                       std::move(other).value_);
    else
      detail::expected_impl::construct(detail::expected_impl::address_of(error_),
                                       std::move(other).error_);
  }

  // Allows `return value;` from a function returning an expected. For T = bool another expected is
  // refused here, since its operator bool would be stored in place of its value: an expected<int,
  // E> holding 0 would give true, while the converting constructor gives false.
  template <class U = T>
  requires(!std::is_same_v<std::remove_cvref_t<U>, expected> &&
           !std::is_same_v<std::remove_cvref_t<U>, std::in_place_t> &&
           !detail::expected_impl::is_unexpected<std::remove_cvref_t<U> > &&
           std::is_constructible_v<T, U> &&
           (!std::is_same_v<std::remove_cv_t<T>, bool> ||
            !detail::expected_impl::is_expected<
                std::remove_cvref_t<U> >)) constexpr explicit(!std::is_convertible_v<U, T>)
      expected(U&& value) noexcept(std::is_nothrow_constructible_v<T, U>)
      : value_(std::forward<U>(value)), has_value_(true) {}

  // Allows `return unexpected(...)`, implicitly wherever G converts implicitly to E. Even when G
  // also converts to T, the wrapper makes it an error.
  template <class G>
  requires std::is_constructible_v<E, const G&>
  constexpr explicit(!std::is_convertible_v<const G&, E>)
      expected(const unexpected<G>& e) noexcept(std::is_nothrow_constructible_v<E, const G&>)
      : error_(e.error()), has_value_(false) {}

  template <class G>
  requires std::is_constructible_v<E, G>
  constexpr explicit(!std::is_convertible_v<G, E>)
      expected(unexpected<G>&& e) noexcept(std::is_nothrow_constructible_v<E, G>)
      : error_(std::move(e).error()), has_value_(false) {}

  // Builds T directly from the arguments inside the union, so T needs neither a copy nor a move
  // constructor here.
  template <class... Args>
  requires std::is_constructible_v<T, Args...>
  constexpr explicit expected(std::in_place_t,
                              Args&&... args) noexcept(std::is_nothrow_constructible_v<T, Args...>)
      : value_(std::forward<Args>(args)...), has_value_(true) {}

  template <class U, class... Args>
  requires std::is_constructible_v < T, std::initializer_list<U>
  &,
      Args... >
          constexpr explicit expected(
              std::in_place_t, std::initializer_list<U> list,
              Args&&... args) noexcept(std::is_nothrow_constructible_v<T, std::initializer_list<U>&,
                                                                       Args...>)
      : value_(list, std::forward<Args>(args)...),
  has_value_(true) {}

  // Builds the error in place. The tag rather than the argument types selects the alternative, so
  // this is unambiguous even if T can be built from the same arguments.
  template <class... Args>
  requires std::is_constructible_v<E, Args...>
  constexpr explicit expected(unexpect_t,
                              Args&&... args) noexcept(std::is_nothrow_constructible_v<E, Args...>)
      : error_(std::forward<Args>(args)...), has_value_(false) {}

  template <class U, class... Args>
  requires std::is_constructible_v < E, std::initializer_list<U>
  &,
      Args... >
          constexpr explicit expected(
              unexpect_t, std::initializer_list<U> list,
              Args&&... args) noexcept(std::is_nothrow_constructible_v<E, std::initializer_list<U>&,
                                                                       Args...>)
      : error_(list, std::forward<Args>(args)...),
  has_value_(false) {}

  // Where both types are trivially destructible this version is chosen and the class itself stays
  // trivially destructible, as use in constant expressions requires of a literal type before C++23
  // relaxations aside.
  constexpr ~expected() requires kTrivialDestroy = default;
  constexpr ~expected() requires(!kTrivialDestroy) { destroy(); }

  constexpr expected& operator=(const expected&) requires kTrivialCopyAssign = default;
  constexpr expected& operator=(const expected& other) noexcept(
      std::is_nothrow_copy_constructible_v<T>&& std::is_nothrow_copy_assignable_v<T>&&
          std::is_nothrow_copy_constructible_v<E>&&
              std::is_nothrow_copy_assignable_v<E>) requires(!kTrivialCopyAssign &&
                                                             kCopyAssignable) {
    // Takes over the alternative of the source. On self-assignment the flags agree, so the work
    // falls to the assignment operator of T or E and nothing is destroyed before it is read.
    if (other.has_value_)
      assign_value(other.value_);
    else
      assign_error(other.error_);
    return *this;
  }

  constexpr expected& operator=(expected&&) requires kTrivialMoveAssign = default;
  constexpr expected& operator=(expected&& other) noexcept(
      std::is_nothrow_move_constructible_v<T>&& std::is_nothrow_move_assignable_v<T>&&
          std::is_nothrow_move_constructible_v<E>&&
              std::is_nothrow_move_assignable_v<E>) requires(!kTrivialMoveAssign &&
                                                             kMoveAssignable) {
    // The source's flag stays as it was; the source is left holding a moved-from value or error.
    if (other.has_value_)
      assign_value(std::move(other.value_));
    else
      assign_error(std::move(other.error_));
    return *this;
  }

  // Requires T to be both constructible and assignable from U, because the present state, known
  // only at run time, decides which of the two is used. The noexcept alternatives guarantee that
  // reinit can undo a failed switch.
  template <class U = T>
  requires(!std::is_same_v<expected, std::remove_cvref_t<U> > &&
           !detail::expected_impl::is_unexpected<std::remove_cvref_t<U> > &&
           std::is_constructible_v<T, U> && std::is_assignable_v<T&, U> &&
           (std::is_nothrow_constructible_v<T, U> || std::is_nothrow_move_constructible_v<T> ||
            std::is_nothrow_move_constructible_v<E>)) constexpr expected&
  operator=(U&& value) {
    assign_value(std::forward<U>(value));
    return *this;
  }

  template <class G>
  requires(std::is_constructible_v<E, const G&>&& std::is_assignable_v<E&, const G&> &&
           (std::is_nothrow_constructible_v<E, const G&> ||
            std::is_nothrow_move_constructible_v<T> ||
            std::is_nothrow_move_constructible_v<E>)) constexpr expected&
  operator=(const unexpected<G>& e) {
    assign_error(e.error());
    return *this;
  }

  template <class G>
  requires(std::is_constructible_v<E, G>&& std::is_assignable_v<E&, G> &&
           (std::is_nothrow_constructible_v<E, G> || std::is_nothrow_move_constructible_v<T> ||
            std::is_nothrow_move_constructible_v<E>)) constexpr expected&
  operator=(unexpected<G>&& e) {
    assign_error(std::move(e).error());
    return *this;
  }

  // Limited to constructions that cannot throw: the old content is destroyed first, and a failure
  // afterwards would leave the flag naming an object that is gone.
  template <class... Args>
  requires std::is_nothrow_constructible_v<T, Args...>
  constexpr T& emplace(Args&&... args) noexcept {
    // Runs even if a value is held, so the value is replaced rather than assigned. The arguments
    // must not refer to the present content.
    destroy();
    detail::expected_impl::construct(detail::expected_impl::address_of(value_),
                                     std::forward<Args>(args)...);
    has_value_ = true;
    return value_;
  }

  template <class U, class... Args>
  requires std::is_nothrow_constructible_v < T, std::initializer_list<U>
  &, Args... > constexpr T& emplace(std::initializer_list<U> list, Args&&... args) noexcept {
    destroy();
    detail::expected_impl::construct(detail::expected_impl::address_of(value_), list,
                                     std::forward<Args>(args)...);
    has_value_ = true;
    return value_;
  }

  constexpr void swap(expected& other) noexcept(
      std::is_nothrow_move_constructible_v<T>&& std::is_nothrow_swappable_v<T>&&
          std::is_nothrow_move_constructible_v<E>&& std::is_nothrow_swappable_v<
              E>) requires(std::is_swappable_v<T>&& std::is_swappable_v<E>&&
                               std::is_move_constructible_v<T>&& std::is_move_constructible_v<E> &&
                           (std::is_nothrow_move_constructible_v<T> ||
                            std::is_nothrow_move_constructible_v<E>)) {
    using std::swap;
    // When both sides hold the same kind, the flags already agree and only the contents trade
    // places.
    if (has_value_ && other.has_value_) {
      swap(value_, other.value_);
    } else if (!has_value_ && !other.has_value_) {
      swap(error_, other.error_);
    } else if (has_value_) {
      // Mirrors the call so that the mixed case is written once. It goes one level deep, since in
      // that call the object holding the error is the left one.
      other.swap(*this);
    } else {
      // This one holds an error, the other a value.
      E error(std::move(error_));
      // The error was moved to a local first because the value is about to occupy the same
      // storage.
      detail::expected_impl::reinit(detail::expected_impl::address_of(value_),
                                    detail::expected_impl::address_of(error_),
                                    std::move(other.value_));
      // Set as soon as the value is in place and before the next step, which may throw, so that
      // this object's flag is already right by then.
      has_value_ = true;
      detail::expected_impl::reinit(detail::expected_impl::address_of(other.error_),
                                    detail::expected_impl::address_of(other.value_),
                                    std::move(error));
      other.has_value_ = false;
    }
  }

  // Found by argument-dependent lookup, so generic code that calls swap(x, y) gets this one. The
  // requires-expression removes it where the member swap is not available.
  friend constexpr void swap(expected& x,
                             expected& y) noexcept(noexcept(x.swap(y))) requires requires {
    x.swap(y);
  }
  { x.swap(y); }

  // --- observers ---

  [[nodiscard]] constexpr const T* operator->() const noexcept {
    // Unchecked, like operator*: the caller must know that a value is held, as reading the union
    // member that is not alive is undefined behavior. value() is the checked way.
    return detail::expected_impl::address_of(value_);
  }
  [[nodiscard]] constexpr T* operator->() noexcept {
    return detail::expected_impl::address_of(value_);
  }
  [[nodiscard]] constexpr const T& operator*() const& noexcept { return value_; }
  [[nodiscard]] constexpr T& operator*() & noexcept { return value_; }
  [[nodiscard]] constexpr const T&& operator*() const&& noexcept { return std::move(value_); }
  [[nodiscard]] constexpr T&& operator*() && noexcept { return std::move(value_); }

  [[nodiscard]] constexpr explicit operator bool() const noexcept { return has_value_; }
  [[nodiscard]] constexpr bool has_value() const noexcept { return has_value_; }

  constexpr const T& value() const& {
    // The exception carries its own copy of the error, so it stays usable after this object is
    // gone.
    if (!has_value_) detail::expected_impl::throw_error(error_);
    return value_;
  }
  constexpr T& value() & {
    // as_const makes the exception copy the error as a const E&; this object keeps its error and
    // can still be inspected by the handler.
    if (!has_value_) detail::expected_impl::throw_error(std::as_const(error_));
    return value_;
  }
  constexpr const T&& value() const&& {
    if (!has_value_) detail::expected_impl::throw_error(std::move(error_));
    return std::move(value_);
  }
  constexpr T&& value() && {
    // On an rvalue the error is moved into the exception. The object then still counts as holding
    // an error, a moved-from one.
    if (!has_value_) detail::expected_impl::throw_error(std::move(error_));
    return std::move(value_);
  }

  // Unchecked as well: call it only after has_value() returned false.
  [[nodiscard]] constexpr const E& error() const& noexcept { return error_; }
  [[nodiscard]] constexpr E& error() & noexcept { return error_; }
  [[nodiscard]] constexpr const E&& error() const&& noexcept { return std::move(error_); }
  [[nodiscard]] constexpr E&& error() && noexcept { return std::move(error_); }

  // Returns a T by value. The fallback expression is evaluated by the caller in any case, but it
  // is converted to T only when there is no value.
  template <class U>
  [[nodiscard]] constexpr T value_or(U&& fallback) const& {
    return has_value_ ? value_ : static_cast<T>(std::forward<U>(fallback));
  }
  template <class U>
  [[nodiscard]] constexpr T value_or(U&& fallback) && {
    return has_value_ ? std::move(value_) : static_cast<T>(std::forward<U>(fallback));
  }

  // The reverse of value_or: the fallback is returned when this holds a value, which lets a caller
  // map success to a neutral error such as a zero code.
  template <class G = E>
  [[nodiscard]] constexpr E error_or(G&& fallback) const& {
    return has_value_ ? std::forward<G>(fallback) : error_;
  }
  template <class G = E>
  [[nodiscard]] constexpr E error_or(G&& fallback) && {
    return has_value_ ? std::forward<G>(fallback) : std::move(error_);
  }

  // --- equality ---

  template <class T2, class E2>
  requires(!std::is_void_v<T2>) [[nodiscard]] friend constexpr bool operator==(
      const expected& x, const expected<T2, E2>& y) {
    // A value and an error are unequal whatever they contain, and checking this first means that
    // the alive members on both sides are of the same kind below.
    if (x.has_value() != y.has_value()) return false;
    return x.has_value() ? static_cast<bool>(*x == *y) : static_cast<bool>(x.error() == y.error());
  }

  // Comparison with a plain value; an expected holding an error equals none. Excluding expected
  // and unexpected leaves those to their own overloads.
  template <class T2>
  requires(!detail::expected_impl::is_expected<T2> && !detail::expected_impl::is_unexpected<T2>)
      [[nodiscard]] friend constexpr bool
      operator==(const expected& x, const T2& value) {
    return x.has_value() && static_cast<bool>(*x == value);
  }

  template <class E2>
  [[nodiscard]] friend constexpr bool operator==(const expected& x, const unexpected<E2>& e) {
    return !x.has_value() && static_cast<bool>(x.error() == e.error());
  }

 private:
  // Ends the live alternative but leaves has_value_ as it was, so outside the destructor the
  // caller has to construct a new alternative and set the flag right after.
  constexpr void destroy() noexcept {
    if constexpr (!kTrivialDestroy) {
      if (has_value_)
        detail::expected_impl::destroy(detail::expected_impl::address_of(value_));
      else
        detail::expected_impl::destroy(detail::expected_impl::address_of(error_));
    }
  }

  // Shared by the assignments that end in a value. For an expected<std::string, int> holding error
  // 7 and assigned a const std::string&, reinit copies the string first; if that throws, error 7
  // is still there and has_value_ is still false.
  template <class U>
  constexpr void assign_value(U&& value) {
    if (has_value_) {
      value_ = std::forward<U>(value);
    } else {
      detail::expected_impl::reinit(detail::expected_impl::address_of(value_),
                                    detail::expected_impl::address_of(error_),
                                    std::forward<U>(value));
      // Flipped only once reinit has returned; when it throws, the restored error and the old flag
      // still agree.
      has_value_ = true;
    }
  }

  // The mirror image of assign_value. Replacing one error by another uses E's own assignment, and
  // only a change from value to error goes through reinit.
  template <class G>
  constexpr void assign_error(G&& error) {
    if (!has_value_) {
      error_ = std::forward<G>(error);
    } else {
      detail::expected_impl::reinit(detail::expected_impl::address_of(error_),
                                    detail::expected_impl::address_of(value_),
                                    std::forward<G>(error));
      has_value_ = false;
    }
  }

  // Self is expected, const expected, or either as an rvalue: the value and the error are
  // passed on as they are reached through it.
  template <class Self, class Fn>
  static constexpr auto and_then_impl(Self&& self, Fn&& f) {
    using Result =
        std::remove_cvref_t<std::invoke_result_t<Fn, decltype(*std::forward<Self>(self))> >;
    static_assert(detail::expected_impl::is_expected<Result>,
                  "and_then: the function must return an expected");
    // The error types must match because on failure the present error is moved or copied straight
    // into the function's result type.
    static_assert(std::is_same_v<typename Result::error_type, E>,
                  "and_then: the function's expected must have the same error type");
    if (self.has_value())
      return detail::expected_impl::call(std::forward<Fn>(f), *std::forward<Self>(self));
    // Rebuilt rather than returned as it is, since Result may have a different value type from
    // this expected.
    return Result(unexpect, std::forward<Self>(self).error());
  }

  // Takes the function's result type from a call with the error. Its value type must be T, so that
  // a value already held can be passed on in the same type.
  template <class Self, class Fn>
  static constexpr auto or_else_impl(Self&& self, Fn&& f) {
    using Result =
        std::remove_cvref_t<std::invoke_result_t<Fn, decltype(std::forward<Self>(self).error())> >;
    static_assert(detail::expected_impl::is_expected<Result>,
                  "or_else: the function must return an expected");
    static_assert(std::is_same_v<typename Result::value_type, T>,
                  "or_else: the function's expected must have the same value type");
    if (self.has_value()) return Result(std::in_place, *std::forward<Self>(self));
    return detail::expected_impl::call(std::forward<Fn>(f), std::forward<Self>(self).error());
  }

  template <class Self, class Fn>
  static constexpr auto transform_impl(Self&& self, Fn&& f) {
    using U = std::remove_cv_t<std::invoke_result_t<Fn, decltype(*std::forward<Self>(self))> >;
    using Result = expected<U, E>;
    // The error leaves before f is looked at, so f runs only with a live value.
    if (!self.has_value()) return Result(unexpect, std::forward<Self>(self).error());
    // A function returning void has no result to store, so it is called for its effect and success
    // is reported as expected<void, E>.
    if constexpr (std::is_void_v<U>) {
      detail::expected_impl::call(std::forward<Fn>(f), *std::forward<Self>(self));
      return Result();
    } else {
      // The in_place tag makes the result the value no matter what it is; even if f returns an
      // expected, it is stored whole and not unwrapped.
      return Result(std::in_place,
                    detail::expected_impl::call(std::forward<Fn>(f), *std::forward<Self>(self)));
    }
  }

  // G is whatever f returns for the error, stripped of const. The value type stays T, and the
  // value is copied or moved according to how the object was reached.
  template <class Self, class Fn>
  static constexpr auto transform_error_impl(Self&& self, Fn&& f) {
    using G =
        std::remove_cv_t<std::invoke_result_t<Fn, decltype(std::forward<Self>(self).error())> >;
    using Result = expected<T, G>;
    if (self.has_value()) return Result(std::in_place, *std::forward<Self>(self));
    return Result(unexpect, detail::expected_impl::call(std::forward<Fn>(f),
                                                        std::forward<Self>(self).error()));
  }

  // An anonymous union constructs and destroys neither member by itself, which is why the
  // constructors, the destructor and the switches do it by hand.
  union {
    T value_;
    E error_;
  };
  bool has_value_;
};

// expected<void, E>: success carries nothing.
template <class T, class E>
requires std::is_void_v<T>
class expected<T, E> : public detail::expected_impl::monadic<expected<T, E> > {
  // In this specialization the success state has no live object at all: error_ exists exactly
  // while has_value_ is false, so T places no demands on copying or moving.
  static_assert(detail::expected_impl::error_type<E>,
                "expected<void, E> needs E to be a non-array, non-const object type");

  template <class U, class G>
  friend class expected;
  friend class detail::expected_impl::monadic<expected>;

  static constexpr bool kTrivialCopy = std::is_trivially_copy_constructible_v<E>;
  static constexpr bool kTrivialMove = std::is_trivially_move_constructible_v<E>;
  static constexpr bool kTrivialDestroy = std::is_trivially_destructible_v<E>;
  static constexpr bool kTrivialCopyAssign =
      kTrivialCopy && kTrivialDestroy && std::is_trivially_copy_assignable_v<E>;
  static constexpr bool kTrivialMoveAssign =
      kTrivialMove && kTrivialDestroy && std::is_trivially_move_assignable_v<E>;

 public:
  using value_type = T;
  using error_type = E;
  using unexpected_type = unexpected<E>;
  template <class U>
  using rebind = expected<U, error_type>;

  // Leaves the union empty, so E need not be default constructible.
  constexpr expected() noexcept : has_value_(true) {}

  constexpr expected(const expected&) requires kTrivialCopy = default;
  constexpr expected(const expected& other) noexcept(
      std::is_nothrow_copy_constructible_v<E>) requires(!kTrivialCopy &&
                                                        std::is_copy_constructible_v<E>)
      : has_value_(other.has_value_) {
    if (!has_value_)
      detail::expected_impl::construct(detail::expected_impl::address_of(error_), other.error_);
  }

  constexpr expected(expected&&) requires kTrivialMove = default;
  constexpr expected(expected&& other) noexcept(std::is_nothrow_move_constructible_v<E>) requires(
      !kTrivialMove && std::is_move_constructible_v<E>)
      : has_value_(other.has_value_) {
    if (!has_value_)
      detail::expected_impl::construct(detail::expected_impl::address_of(error_),
                                       std::move(other).error_);
  }

  // Accepts only another void expected. An expected<int, E> does not turn into expected<void, E>
  // by itself; a transform with a function returning void drops the value explicitly.
  template <class U, class G>
  requires(std::is_void_v<U>&& std::is_constructible_v<E, const G&> &&
           !detail::expected_impl::unexpected_from_expected<
               E, U, G>) constexpr explicit(!std::is_convertible_v<const G&, E>)
      expected(const expected<U, G>& other)
      : has_value_(other.has_value_) {
    if (!has_value_)
      detail::expected_impl::construct(detail::expected_impl::address_of(error_), other.error_);
  }

  template <class U, class G>
  requires(std::is_void_v<U>&& std::is_constructible_v<E, G> &&
           !detail::expected_impl::unexpected_from_expected<
               E, U, G>) constexpr explicit(!std::is_convertible_v<G, E>)
      expected(expected<U, G>&& other)
      : has_value_(other.has_value_) {
    if (!has_value_)
      detail::expected_impl::construct(detail::expected_impl::address_of(error_),
                                       std::move(other).error_);
  }

  template <class G>
  requires std::is_constructible_v<E, const G&>
  constexpr explicit(!std::is_convertible_v<const G&, E>)
      expected(const unexpected<G>& e) noexcept(std::is_nothrow_constructible_v<E, const G&>)
      : error_(e.error()), has_value_(false) {}

  template <class G>
  requires std::is_constructible_v<E, G>
  constexpr explicit(!std::is_convertible_v<G, E>)
      expected(unexpected<G>&& e) noexcept(std::is_nothrow_constructible_v<E, G>)
      : error_(std::move(e).error()), has_value_(false) {}

  // Same as the default constructor; it lets generic code that writes std::in_place for success
  // work for void too.
  constexpr explicit expected(std::in_place_t) noexcept : has_value_(true) {}

  template <class... Args>
  requires std::is_constructible_v<E, Args...>
  constexpr explicit expected(unexpect_t,
                              Args&&... args) noexcept(std::is_nothrow_constructible_v<E, Args...>)
      : error_(std::forward<Args>(args)...), has_value_(false) {}

  template <class U, class... Args>
  requires std::is_constructible_v < E, std::initializer_list<U>
  &,
      Args... >
          constexpr explicit expected(
              unexpect_t, std::initializer_list<U> list,
              Args&&... args) noexcept(std::is_nothrow_constructible_v<E, std::initializer_list<U>&,
                                                                       Args...>)
      : error_(list, std::forward<Args>(args)...),
  has_value_(false) {}

  constexpr ~expected() requires kTrivialDestroy = default;
  constexpr ~expected() requires(!kTrivialDestroy) {
    // Success has nothing to destroy, and calling the destructor then would run it on storage that
    // holds no E.
    if (!has_value_) detail::expected_impl::destroy(detail::expected_impl::address_of(error_));
  }

  constexpr expected& operator=(const expected&) requires kTrivialCopyAssign = default;
  constexpr expected& operator=(const expected& other) noexcept(
      std::is_nothrow_copy_constructible_v<E>&&
          std::is_nothrow_copy_assignable_v<E>) requires(!kTrivialCopyAssign &&
                                                         std::is_copy_assignable_v<E> &&
                                                         std::is_copy_constructible_v<E>) {
    // emplace() ends an error held here and does nothing if this is already a success, so both
    // starting states are covered.
    if (other.has_value_)
      emplace();
    else
      assign_error(other.error_);
    return *this;
  }

  constexpr expected& operator=(expected&&) requires kTrivialMoveAssign = default;
  constexpr expected& operator=(expected&& other) noexcept(
      std::is_nothrow_move_constructible_v<E>&&
          std::is_nothrow_move_assignable_v<E>) requires(!kTrivialMoveAssign &&
                                                         std::is_move_assignable_v<E> &&
                                                         std::is_move_constructible_v<E>) {
    if (other.has_value_)
      emplace();
    else
      assign_error(std::move(other.error_));
    return *this;
  }

  template <class G>
  requires(
      std::is_constructible_v<E, const G&>&& std::is_assignable_v<E&, const G&>) constexpr expected&
  operator=(const unexpected<G>& e) {
    assign_error(e.error());
    return *this;
  }

  template <class G>
  requires(std::is_constructible_v<E, G>&& std::is_assignable_v<E&, G>) constexpr expected&
  operator=(unexpected<G>&& e) {
    assign_error(std::move(e).error());
    return *this;
  }

  // Switches to success. Calling it again is harmless: the flag guards against destroying the
  // error twice.
  constexpr void emplace() noexcept {
    if (!has_value_) {
      detail::expected_impl::destroy(detail::expected_impl::address_of(error_));
      has_value_ = true;
    }
  }

  constexpr void swap(expected& other) noexcept(
      std::is_nothrow_move_constructible_v<E>&& std::is_nothrow_swappable_v<
          E>) requires(std::is_swappable_v<E>&& std::is_move_constructible_v<E>) {
    using std::swap;
    if (has_value_ && other.has_value_) return;
    if (!has_value_ && !other.has_value_) {
      swap(error_, other.error_);
    } else if (has_value_) {
      // The error is moved over before anything is destroyed and before either flag changes. If
      // the move throws, this object is still a success and the other still owns an error; with no
      // value to save, reinit is not needed.
      detail::expected_impl::construct(detail::expected_impl::address_of(error_),
                                       std::move(other.error_));
      detail::expected_impl::destroy(detail::expected_impl::address_of(other.error_));
      has_value_ = false;
      other.has_value_ = true;
    } else {
      // The mirrored call lands in the branch above, with the success on the left.
      other.swap(*this);
    }
  }

  friend constexpr void swap(expected& x,
                             expected& y) noexcept(noexcept(x.swap(y))) requires requires {
    x.swap(y);
  }
  { x.swap(y); }

  [[nodiscard]] constexpr explicit operator bool() const noexcept { return has_value_; }
  [[nodiscard]] constexpr bool has_value() const noexcept { return has_value_; }
  // Yields nothing and checks nothing; it exists so that generic code can write *e for any
  // expected.
  constexpr void operator*() const noexcept {}

  constexpr void value() const& {
    // Has no value to return, so its whole effect is to throw when an error is held.
    if (!has_value_) detail::expected_impl::throw_error(error_);
  }
  constexpr void value() && {
    if (!has_value_) detail::expected_impl::throw_error(std::move(error_));
  }

  [[nodiscard]] constexpr const E& error() const& noexcept { return error_; }
  [[nodiscard]] constexpr E& error() & noexcept { return error_; }
  [[nodiscard]] constexpr const E&& error() const&& noexcept { return std::move(error_); }
  [[nodiscard]] constexpr E&& error() && noexcept { return std::move(error_); }

  template <class G = E>
  [[nodiscard]] constexpr E error_or(G&& fallback) const& {
    return has_value_ ? std::forward<G>(fallback) : error_;
  }
  template <class G = E>
  [[nodiscard]] constexpr E error_or(G&& fallback) && {
    return has_value_ ? std::forward<G>(fallback) : std::move(error_);
  }

  template <class T2, class E2>
  requires std::is_void_v<T2>
  [[nodiscard]] friend constexpr bool operator==(const expected& x, const expected<T2, E2>& y) {
    if (x.has_value() != y.has_value()) return false;
    // Two successes are equal without looking further; the errors are compared only when both
    // sides hold one.
    return x.has_value() || static_cast<bool>(x.error() == y.error());
  }

  template <class E2>
  [[nodiscard]] friend constexpr bool operator==(const expected& x, const unexpected<E2>& e) {
    return !x.has_value() && static_cast<bool>(x.error() == e.error());
  }

 private:
  template <class G>
  constexpr void assign_error(G&& error) {
    if (!has_value_) {
      error_ = std::forward<G>(error);
    } else {
      // No backup is needed here: a success has no object to lose, and if the construction throws,
      // has_value_ is still true and still correct.
      detail::expected_impl::construct(detail::expected_impl::address_of(error_),
                                       std::forward<G>(error));
      has_value_ = false;
    }
  }

  template <class Self, class Fn>
  static constexpr auto and_then_impl(Self&& self, Fn&& f) {
    using Result = std::remove_cvref_t<std::invoke_result_t<Fn> >;
    static_assert(detail::expected_impl::is_expected<Result>,
                  "and_then: the function must return an expected");
    static_assert(std::is_same_v<typename Result::error_type, E>,
                  "and_then: the function's expected must have the same error type");
    if (self.has_value()) return detail::expected_impl::call(std::forward<Fn>(f));
    return Result(unexpect, std::forward<Self>(self).error());
  }

  template <class Self, class Fn>
  static constexpr auto or_else_impl(Self&& self, Fn&& f) {
    using Result =
        std::remove_cvref_t<std::invoke_result_t<Fn, decltype(std::forward<Self>(self).error())> >;
    static_assert(detail::expected_impl::is_expected<Result>,
                  "or_else: the function must return an expected");
    static_assert(std::is_void_v<typename Result::value_type>,
                  "or_else: the function's expected must have the same value type");
    // A success passes through as a fresh success, since there is no value to hand over.
    if (self.has_value()) return Result();
    return detail::expected_impl::call(std::forward<Fn>(f), std::forward<Self>(self).error());
  }

  template <class Self, class Fn>
  static constexpr auto transform_impl(Self&& self, Fn&& f) {
    using U = std::remove_cv_t<std::invoke_result_t<Fn> >;
    using Result = expected<U, E>;
    if (!self.has_value()) return Result(unexpect, std::forward<Self>(self).error());
    // The function may still produce a value from a success, giving expected<U, E>; a void one is
    // run and success reported.
    if constexpr (std::is_void_v<U>) {
      detail::expected_impl::call(std::forward<Fn>(f));
      return Result();
    } else {
      return Result(std::in_place, detail::expected_impl::call(std::forward<Fn>(f)));
    }
  }

  template <class Self, class Fn>
  static constexpr auto transform_error_impl(Self&& self, Fn&& f) {
    using G =
        std::remove_cv_t<std::invoke_result_t<Fn, decltype(std::forward<Self>(self).error())> >;
    using Result = expected<T, G>;
    // The new type differs in its error type, so the success is built anew; f is not called.
    if (self.has_value()) return Result();
    return Result(unexpect, detail::expected_impl::call(std::forward<Fn>(f),
                                                        std::forward<Self>(self).error()));
  }

  // The union around a single member stops E from being constructed and destroyed automatically,
  // so that the success state can exist without an E.
  union {
    E error_;
  };
  bool has_value_;
};

}  // namespace vesk

#endif
