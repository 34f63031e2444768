// Parsing runs once per command line and must stay cheap: the tree lives in a stack
// arena, so building it allocates nothing, and a parse allocates only what the record
// itself keeps (here: nothing for short texts, one block for a list).

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdlib>
#include <new>

#include <vesk/cli/cli.h>
#include <vesk/cli/grammar.h>
#include <vesk/cmdline/arena.h>

namespace {

// Counted only on the thread that asked, so other threads' allocations do not leak in.
thread_local bool counting = false;
thread_local std::size_t allocations = 0;

void* allocate(std::size_t size, std::size_t alignment) {
  if (counting) ++allocations;
  void* p = alignment > alignof(std::max_align_t)
                ? std::aligned_alloc(alignment, (size + alignment - 1) / alignment * alignment)
                : std::malloc(size == 0 ? 1 : size);
  if (p == nullptr) throw std::bad_alloc();
  return p;
}

template <class Fn>
std::size_t count_allocations(Fn&& fn) {
  allocations = 0;
  counting = true;
  fn();
  counting = false;
  return allocations;
}

}  // namespace

void* operator new(std::size_t size) {
  return allocate(size, alignof(std::max_align_t));
}
void* operator new(std::size_t size, std::align_val_t al) {
  return allocate(size, static_cast<std::size_t>(al));
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
  std::free(p);
}

namespace {

TEST(Allocation, BuildingTheWholeTreeAllocatesNothing) {
  cmdline::Arena arena;
  const std::size_t n = count_allocations([&] { (void)cli::build_root_command(arena); });
  EXPECT_EQ(n, 0u);
}

TEST(Allocation, ParsingAllocatesOnlyWhatTheRecordKeeps) {
  struct Row {
    std::initializer_list<std::string_view> argv;
    std::size_t allocations;
  };
  const Row rows[] = {
      {{"vesk", "setup", "testid"}, 0},
      {{"vesk", "poll", "myid", "--timeout", "250", "--session-id", "abc", "--once"}, 0},
      {{"vesk", "live", "signoff", "myid", "yes", "-m", "done"}, 0},
      // The list's own block; its words fit in their strings.
      {{"vesk", "live", "amend-signoff", "dovrin", "extra", "work", "done"}, 1},
      // One text longer than a string holds inline.
      {{"vesk", "setup", "an-identifier-longer-than-fifteen-bytes"}, 1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(*(row.argv.begin() + 1));
    const std::size_t n = count_allocations([&] {
      auto parsed = cli::Cli::parse_args(row.argv);
      EXPECT_TRUE(parsed.has_value());
    });
    EXPECT_EQ(n, row.allocations);
  }
}

}  // namespace
