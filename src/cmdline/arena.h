// File: cmdline/arena.h
//
// The memory a command tree and its parse results live in. A tree is rebuilt for
// every parse, so building it must not touch the heap: every node, copied text and
// parse value is carved out of one monotonic buffer that starts on the caller's
// stack and is released all at once when the arena goes out of scope.
//
// Example:
//   cmdline::Arena arena;
//   cmdline::Command root(arena, "tool");
//   auto matches = root.try_parse(argv);   // matches live as long as `arena`
//
// Nothing allocated here is ever destroyed one by one: only trivially destructible
// objects (views, pointers, numbers) and std::pmr containers on this resource go in.
#pragma once

#include <cstddef>
#include <memory_resource>
#include <new>
#include <string_view>
#include <type_traits>
#include <utility>

namespace cmdline {

class Arena {
 public:
  // A whole tool grammar of ~45 commands and ~130 arguments takes about 19 KiB, its
  // parse result a few hundred bytes; the rest is room for long command lines. Beyond
  // this the arena spills to the heap. It lives on the caller's stack: keep it well
  // below a thread's stack size.
  static constexpr std::size_t kInlineBytes = 64 * 1024;

  Arena() noexcept : resource_(buffer_, sizeof buffer_, std::pmr::new_delete_resource()) {}
  Arena(const Arena&) = delete;
  Arena& operator=(const Arena&) = delete;

  std::pmr::memory_resource* resource() noexcept { return &resource_; }

  // Constructs a T in the arena. T must be trivially destructible: it is never destroyed.
  template <class T, class... Args>
  T* make(Args&&... args) {
    static_assert(std::is_trivially_destructible_v<T>, "arena objects are never destroyed");
    void* p = resource_.allocate(sizeof(T), alignof(T));
    return ::new (p) T(std::forward<Args>(args)...);
  }

  // Raw storage for `n` objects of type T (uninitialised).
  template <class T>
  T* allocate(std::size_t n) {
    return static_cast<T*>(resource_.allocate(n * sizeof(T), alignof(T)));
  }

 private:
  alignas(std::max_align_t) std::byte buffer_[kInlineBytes];
  std::pmr::monotonic_buffer_resource resource_;
};

}  // namespace cmdline
