// SPDX-License-Identifier: MIT
// File: tests/support/alloc_counter.cpp
//
// Replacements for all global operator new/delete forms (plain, array, nothrow,
// aligned, sized). A thread-local plain counter keeps the cost per allocation to one
// increment, so counting barely slows the allocation-heavy code a benchmark measures.
#include "alloc_counter.h"

#include <cstddef>
#include <cstdlib>
#include <new>

namespace {

// Windows has no aligned_alloc: its aligned blocks come from _aligned_malloc and must go
// back through _aligned_free.
#ifdef _WIN32
void* aligned_block(std::size_t alignment, std::size_t size) noexcept {
  // _aligned_malloc takes the size first, the reverse of aligned_alloc's order.
  return ::_aligned_malloc(size, alignment);
}
void free_aligned(void* p) noexcept {
  ::_aligned_free(p);
}
#else
void* aligned_block(std::size_t alignment, std::size_t size) noexcept {
  return std::aligned_alloc(alignment, size);
}
void free_aligned(void* p) noexcept {
  std::free(p);
}
#endif

// Constant-initialised, so counting already works for allocations made while other globals are
// being constructed.
thread_local std::uint64_t allocations = 0;
thread_local bool refusing = false;

// The unaligned path shared by the throwing and nothrow forms; failure is a null return, and
// allocate_or_throw turns that into std::bad_alloc where the form needs it.
void* allocate(std::size_t size) noexcept {
  ++allocations;
  if (refusing) return nullptr;
  // malloc(0) may return null, which callers would take for a failure; asking for one byte gives a
  // zero-size new a real block.
  return std::malloc(size == 0 ? 1 : size);
}

void* allocate_aligned(std::size_t size, std::align_val_t align) noexcept {
  ++allocations;
  if (refusing) return nullptr;
  const auto alignment = static_cast<std::size_t>(align);
  // aligned_alloc wants a size that is a multiple of the alignment.
  const std::size_t rounded = (size + alignment - 1) / alignment * alignment;
  // Rounding takes 20 bytes at alignment 16 to (20 + 15) / 16 * 16 = 32. A size of 0 stays 0, so
  // one whole alignment unit is requested instead.
  return aligned_block(alignment, rounded == 0 ? alignment : rounded);
}

void* allocate_or_throw(std::size_t size) {
  if (void* p = allocate(size)) return p;
  throw std::bad_alloc();
}

void* allocate_aligned_or_throw(std::size_t size, std::align_val_t align) {
  if (void* p = allocate_aligned(size, align)) return p;
  throw std::bad_alloc();
}

}  // namespace

namespace vesk::test_support {

// A running total for the calling thread that is never reset; callers subtract two readings.
std::uint64_t allocation_count() noexcept {
  return allocations;
}

// Stays in force on this thread until called with false; freeing is unaffected.
void refuse_allocations(bool refuse) noexcept {
  refusing = refuse;
}

}  // namespace vesk::test_support

void* operator new(std::size_t size) {
  return allocate_or_throw(size);
}
// Goes to the helper once, so new[] adds one to the count however many elements it holds.
void* operator new[](std::size_t size) {
  return allocate_or_throw(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  return allocate(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  return allocate(size);
}
void* operator new(std::size_t size, std::align_val_t align) {
  return allocate_aligned_or_throw(size, align);
}
void* operator new[](std::size_t size, std::align_val_t align) {
  return allocate_aligned_or_throw(size, align);
}
void* operator new(std::size_t size, std::align_val_t align, const std::nothrow_t&) noexcept {
  return allocate_aligned(size, align);
}
void* operator new[](std::size_t size, std::align_val_t align, const std::nothrow_t&) noexcept {
  return allocate_aligned(size, align);
}

// Blocks from the unaligned forms come from malloc, so free is the match; it accepts null, as
// delete must.
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete[](void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
  std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
  std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
  std::free(p);
}
// Aligned blocks go back through free_aligned, since plain free does not match _aligned_malloc on
// Windows.
void operator delete(void* p, std::align_val_t) noexcept {
  free_aligned(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
  free_aligned(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
  free_aligned(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
  free_aligned(p);
}
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept {
  free_aligned(p);
}
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept {
  free_aligned(p);
}
