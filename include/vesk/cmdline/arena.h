// SPDX-License-Identifier: MIT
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
// objects (views, pointers, numbers) go in, and std::pmr containers on the arena's
// memory resource (<vesk/cmdline/arena_resource.h>).
#pragma once

#include <cstddef>
#include <cstring>
#include <new>
#include <string_view>
#include <type_traits>
#include <utility>

#include <vesk/build_config.h>

namespace vesk::cmdline {

class Arena {
 public:
  // A whole tool grammar of ~45 commands (their arguments viewed from constant tables)
  // takes about 10 KiB, its parse result a few hundred bytes; the rest is room for long
  // command lines. Beyond this the arena spills to the heap. It lives on the caller's
  // stack: keep it well below a thread's stack size.
  static constexpr std::size_t kInlineBytes = 64 * 1024;

  Arena() noexcept = default;
  Arena(const Arena&) = delete;
  Arena& operator=(const Arena&) = delete;
  // Frees what spilled to the heap.
  ~Arena();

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
      place = spill(sizeof(T), alignof(T));
    }
    return ::new (place) T(std::forward<Args>(args)...);
  }

  // A copy of `text` that lives as long as the arena. Never a null view, an empty text
  // included: where a view marks a value as set, its copy does too.
  [[nodiscard]] std::string_view copy(std::string_view text) {
    char* chars = allocate<char>(text.size());
    if (!text.empty()) std::memcpy(chars, text.data(), text.size());
    return {chars, text.size()};
  }

  // Raw storage for `n` objects of type T (uninitialised).
  template <class T>
  [[nodiscard]] T* allocate(std::size_t n) {
    if (n > static_cast<std::size_t>(-1) / sizeof(T)) throw std::bad_alloc();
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
  friend class ArenaResource;

  // A tree is built from hundreds of small allocations per parse: bumping an offset
  // inline is all it takes. Only what does not fit the inline buffer goes to the heap.
  void* allocate_bytes(std::size_t size, std::size_t align) {
    if (align <= alignof(std::max_align_t)) {
      const std::size_t start = (used_ + align - 1) & ~(align - 1);
      if (start <= kInlineBytes && size <= kInlineBytes - start) {
        used_ = start + size;
        return buffer_ + start;
      }
    }
    return spill(size, align);
  }

  // Carves `size` bytes from the heap blocks, taking a new block (each at least twice the
  // last) when the current one has no room. Throws std::bad_alloc.
  void* spill(std::size_t size, std::size_t align);

  struct Block;

  alignas(std::max_align_t) std::byte buffer_[kInlineBytes];
  std::size_t used_ = 0;
  Block* blocks_ = nullptr;  // the newest first; their space is spill_next_..spill_end_
  std::byte* spill_next_ = nullptr;
  std::byte* spill_end_ = nullptr;
  std::size_t last_block_ = 0;  // bytes of the newest block
};

}  // namespace vesk::cmdline
