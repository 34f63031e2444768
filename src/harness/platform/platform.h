// SPDX-License-Identifier: MIT
// File: harness/platform/platform.h
//
// What the harness needs of the operating system, in one place: one implementation
// file per platform (platform_posix.cpp, platform_windows.cpp), chosen by the build.
// Text crosses this edge as UTF-8; everything above it is the same on every platform.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vesk::harness::platform {

// The runner's command line as UTF-8, program first. On Windows, when `argv` is the
// process's own, it is read again from the wide command line, since the narrow argv
// holds the text in the console's code page and loses what that cannot show.
std::vector<std::string> command_line(int argc, char** argv);

// Prepares the process's standard output and error for the runner: a closed pipe shows
// up as a write error rather than ending the process, and "\n" is written as "\n".
void prepare_standard_streams();

// Whether descriptor `fd` is a terminal that shows colour (on Windows, a console with
// its escape sequences turned on here).
bool colour_terminal(int fd);

// Writes all of `bytes` to `fd`; 0, or the errno value of the first error.
int write_all(int fd, std::string_view bytes);

// Opens `path` for writing (created, and emptied when `truncate`), not inherited by
// the processes this one starts; a descriptor, or -1 with errno set.
int open_for_writing(const std::string& path, bool truncate);
void close_file(int fd);

// Removes a variable from this process's environment.
void unset_variable(const char* name);

// The calling thread's id, as the system's tools show it.
std::uint64_t thread_id();

// Names the calling thread for debuggers (the first 15 bytes of `name`); best effort.
void name_thread(std::string_view name);

// Case threads. A stack is made once and handed from one thread to the next, each
// joined before the next starts on it.
struct CaseStack {
  void* mapping = nullptr;  // on POSIX the guard page and the stack; unused on Windows
  std::size_t mapping_size = 0;
};
using ThreadEntry = void* (*)(void*);
using ThreadHandle = std::uintptr_t;

// The stack size a thread started without attributes would get.
std::size_t default_stack_size();
// False, with the reason in `error`, when the stack could not be made.
bool make_stack(std::size_t size, CaseStack& stack, std::string& error);
void release_stack(CaseStack& stack);
// Starts `entry(arg)` on `stack` (of `size` bytes); false, with the reason in `error`,
// when no thread was started.
bool start_thread(ThreadEntry entry, void* arg, const CaseStack& stack, std::size_t size,
                  ThreadHandle& handle, std::string& error);
void join_thread(ThreadHandle handle);

// Puts up to `max` return addresses of the calling thread into `frames`, innermost
// first (the caller's own frame first); returns how many. 0 where the platform has no
// way to walk the stack.
int stack_frames(void** frames, int max);

// What is known of the call that `return_address` returns from: its function's mangled
// name and its module (each empty when not known), and the return address's offset
// into that module.
struct CodeLocation {
  std::string symbol;
  std::string module;
  std::uintptr_t offset = 0;
};
CodeLocation locate_code(void* return_address);

// A process that runs one case for a runner (--isolate).
//
// The pipe the runner handed it: descriptor `fd` on POSIX; on Windows, which hands on
// handles rather than descriptors, the handle whose value the variable
// `handle_variable` holds (the variable is then removed). Returns a descriptor that
// what the case starts does not inherit, or -1 when no runner's pipe is there.
int inherited_pipe(int fd, const char* handle_variable);
// Standard output written line by line, so a case that crashes loses none of its lines
// (a pipe would make it fully buffered); on Windows also no error dialog that nobody is
// there to close, and abort() ends the process with kAbortExitCode.
void prepare_case_process();
// On Windows, abort() would end the process with status 3, which exit(3) gives too; a
// case process ends with this one instead (STATUS_FATAL_APP_EXIT, Windows' own code for
// an application that ends itself for a fatal error), so the runner can tell them apart.
inline constexpr std::uint32_t kAbortExitCode = 0x40000015;

}  // namespace vesk::harness::platform
