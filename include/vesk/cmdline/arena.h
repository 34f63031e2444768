// File: vesk/cmdline/arena.h
//
// The memory a command tree and its parse results live in. A tree is rebuilt for
// every parse, so building it must not touch the heap: every node, copied text and
// parse value is carved out of one monotonic buffer that starts on the caller's
// stack (spilling to the heap only when that is full) and is released all at once
// when the arena goes out of scope.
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
#include <limits>
#include <memory_resource>
#include <new>
#include <string_view>
#include <type_traits>
#include <utility>

namespace vesk::cmdline {

class Arena {
 public:
  // A whole tool grammar of ~45 commands (their arguments viewed from constant tables)
  // takes about 10 KiB, its parse result a few hundred bytes; the rest is room for long
  // command lines. Beyond this the arena spills to the heap. It lives on the caller's
  // stack: keep it well below a thread's stack size.
  static constexpr std::size_t kInlineBytes = 64 * 1024;

  Arena() noexcept : facade_(*this), spill_(std::pmr::new_delete_resource()) {}
  Arena(const Arena&) = delete;
  Arena& operator=(const Arena&) = delete;

  // The same storage as a memory resource, for std::pmr containers.
  std::pmr::memory_resource* resource() noexcept { return &facade_; }

  // Constructs a T in the arena. T must be trivially destructible: it is never destroyed.
  template <class T, class... Args>
  [[nodiscard]] T* make(Args&&... args) {
    static_assert(std::is_trivially_destructible_v<T>, "arena objects are never destroyed");
    static_assert(sizeof(T) <= kInlineBytes && alignof(T) <= alignof(std::max_align_t));
    // The size is a small constant, so one comparison settles the inline case (the
    // offset never exceeds the buffer, so the end cannot overflow).
    const std::size_t start = (used_ + alignof(T) - 1) & ~(alignof(T) - 1);
    void* place;
    if (start + sizeof(T) <= kInlineBytes) {
      used_ = start + sizeof(T);
      place = buffer_ + start;
    } else {
      place = spill_.allocate(sizeof(T), alignof(T));
    }
    return ::new (place) T(std::forward<Args>(args)...);
  }

  // Raw storage for `n` objects of type T (uninitialised).
  template <class T>
  [[nodiscard]] T* allocate(std::size_t n) {
    if (n > std::numeric_limits<std::size_t>::max() / sizeof(T)) throw std::bad_alloc();
    return static_cast<T*>(allocate_bytes(n * sizeof(T), alignof(T)));
  }

  // Grows the last block carved from the inline buffer, `block` of `old_size` bytes, to
  // `new_size` bytes where it is. False, and nothing changed, for any other block or when
  // the buffer has no room: then allocate anew.
  [[nodiscard]] bool extend(const void* block, std::size_t old_size,
                            std::size_t new_size) noexcept {
    const std::byte* end = static_cast<const std::byte*>(block) + old_size;
    if (end != buffer_ + used_ || new_size < old_size) return false;
    const std::size_t start = used_ - old_size;
    if (new_size > kInlineBytes - start) return false;
    used_ = start + new_size;
    return true;
  }

 private:
  // A tree is built from hundreds of small allocations per parse: bumping an offset
  // inline is far cheaper than a virtual call into the pmr resource. Only what does
  // not fit the inline buffer goes there.
  void* allocate_bytes(std::size_t size, std::size_t align) {
    if (align <= alignof(std::max_align_t)) {
      const std::size_t start = (used_ + align - 1) & ~(align - 1);
      if (start <= kInlineBytes && size <= kInlineBytes - start) {
        used_ = start + size;
        return buffer_ + start;
      }
    }
    return spill_.allocate(size, align);
  }

  class Facade final : public std::pmr::memory_resource {
   public:
    explicit Facade(Arena& arena) noexcept : arena_(arena) {}

   private:
    void* do_allocate(std::size_t bytes, std::size_t align) override {
      return arena_.allocate_bytes(bytes, align);
    }
    void do_deallocate(void*, std::size_t, std::size_t) override {}
    bool do_is_equal(const std::pmr::memory_resource& other) const noexcept override {
      return this == &other;
    }
    Arena& arena_;
  };

  alignas(std::max_align_t) std::byte buffer_[kInlineBytes];
  std::size_t used_ = 0;
  Facade facade_;
  std::pmr::monotonic_buffer_resource spill_;
};

}  // namespace vesk::cmdline
