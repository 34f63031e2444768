// SPDX-License-Identifier: MIT
// File: vesk/cmdline/arena_resource.h
//
// An Arena as a std::pmr memory resource, for std::pmr containers whose memory is to
// be released with the arena (nothing is released before). A header of its own because
// <memory_resource> costs a build more than the rest of the engine's standard headers.
//
// Example:
//   cmdline::Arena arena;
//   cmdline::ArenaResource resource(arena);
//   std::pmr::vector<int> numbers(&resource);
#pragma once

#include <cstddef>
#include <memory_resource>

#include <vesk/cmdline/arena.h>

namespace vesk::cmdline {

class ArenaResource final : public std::pmr::memory_resource {
 public:
  // `arena` must outlive the resource and everything allocated through it.
  explicit ArenaResource(Arena& arena) noexcept : arena_(arena) {}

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

}  // namespace vesk::cmdline
