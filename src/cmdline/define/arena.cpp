// SPDX-License-Identifier: MIT
#include <vesk/cmdline/arena.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <new>

namespace vesk::cmdline {

// A heap block's header; its space follows it, aligned for any object.
struct Arena::Block {
  Block* next;
};

Arena::~Arena() {
  for (Block* block = blocks_; block != nullptr;) {
    Block* next = block->next;
    ::operator delete(block);
    block = next;
  }
}

void* Arena::spill(std::size_t size, std::size_t align) {
  constexpr std::size_t kHeader =
      (sizeof(Block) + alignof(std::max_align_t) - 1) & ~(alignof(std::max_align_t) - 1);
  // `align` is a power of two (the language's alignments, or a memory resource's).
  const auto carve = [&]() -> void* {
    if (spill_next_ == nullptr) return nullptr;
    const auto at = reinterpret_cast<std::uintptr_t>(spill_next_);
    const std::size_t pad = (align - at % align) % align;
    const auto room = static_cast<std::size_t>(spill_end_ - spill_next_);
    if (pad > room || size > room - pad) return nullptr;
    std::byte* place = spill_next_ + pad;
    spill_next_ = place + size;
    return place;
  };
  if (void* place = carve()) return place;

  // Each block at least doubles the last, so a long line costs few allocations; one
  // that asks for more gets a block of its own size (with room to align it).
  constexpr std::size_t kMax = std::numeric_limits<std::size_t>::max();
  if (size > kMax - kHeader - align) throw std::bad_alloc();
  std::size_t bytes =
      last_block_ > (kMax - kHeader) / 2 ? size + align : std::max(last_block_ * 2, kInlineBytes);
  bytes = std::max(bytes, size + align);
  void* raw = ::operator new(kHeader + bytes);
  blocks_ = ::new (raw) Block{blocks_};
  last_block_ = bytes;
  spill_next_ = static_cast<std::byte*>(raw) + kHeader;
  spill_end_ = spill_next_ + bytes;
  return carve();
}

}  // namespace vesk::cmdline
