// SPDX-License-Identifier: MIT
// The harness on Windows (mingw-w64): the console API for colour, the wide command
// line, threads of the system's own with the stack size the runner asks for, and
// return addresses without names (a mingw program carries no symbols Windows can read).
#define WIN32_LEAN_AND_MEAN
#define NOMINMAX
#include <windows.h>

#include <fcntl.h>
#include <io.h>
#include <process.h>
#include <shellapi.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <system_error>
#include <thread>

#include "platform/platform.h"
#include "platform/windows_text.h"

namespace vesk::harness::platform {
namespace {

// What a thread gets when none is asked for; Windows programs usually reserve 1 MiB,
// which a deep parse with the sanitizers' frames could outgrow.
constexpr std::size_t kCaseStackSize = std::size_t{8} << 20;

struct ThreadStart {
  ThreadEntry entry;
  void* arg;
};

unsigned __stdcall thread_main(void* start) {
  const ThreadStart s = *static_cast<ThreadStart*>(start);
  delete static_cast<ThreadStart*>(start);
  s.entry(s.arg);
  return 0;
}

// The C runtime hands main a copy of __argv, so the two are compared by their text.
bool is_process_argv(int argc, char** argv) {
  if (argc != __argc || __argv == nullptr) return false;
  for (int i = 0; i < argc; ++i) {
    if (std::strcmp(argv[i], __argv[i]) != 0) return false;
  }
  return true;
}

}  // namespace

std::wstring wide(std::string_view text) {
  if (text.empty()) return {};
  const int n =
      ::MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  std::wstring out(static_cast<std::size_t>(n), L'\0');
  ::MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), n);
  return out;
}

std::string utf8(std::wstring_view text) {
  if (text.empty()) return {};
  const int n = ::WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                      nullptr, 0, nullptr, nullptr);
  std::string out(static_cast<std::size_t>(n), '\0');
  ::WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), n,
                        nullptr, nullptr);
  return out;
}

std::vector<std::string> command_line(int argc, char** argv) {
  // Another argv (a test handing the runner its own) is taken as it is, in UTF-8.
  if (is_process_argv(argc, argv)) {
    int count = 0;
    if (wchar_t** wide_args = ::CommandLineToArgvW(::GetCommandLineW(), &count)) {
      std::vector<std::string> args;
      args.reserve(static_cast<std::size_t>(count));
      for (int i = 0; i < count; ++i) args.push_back(utf8(wide_args[i]));
      ::LocalFree(wide_args);
      if (count == argc) return args;
    }
  }
  return std::vector<std::string>(argv, argv + argc);
}

void prepare_standard_streams() {
  // Windows has no SIGPIPE: a write to a closed pipe already fails with EPIPE. The C
  // runtime's text mode would write "\r\n" for "\n"; the runner's output stays the same
  // bytes on every platform, as the golden tests and the tools reading it expect.
  std::fflush(stdout);
  std::fflush(stderr);
  ::_setmode(_fileno(stdout), _O_BINARY);
  ::_setmode(_fileno(stderr), _O_BINARY);
}

bool colour_terminal(int fd) {
  // _isatty is true for any character device (NUL too): ask the console instead.
  const auto handle = reinterpret_cast<HANDLE>(::_get_osfhandle(fd));
  DWORD mode = 0;
  if (handle == INVALID_HANDLE_VALUE || ::GetConsoleMode(handle, &mode) == 0) return false;
  if ((mode & ENABLE_VIRTUAL_TERMINAL_PROCESSING) != 0) return true;
  // A console from before Windows 10 shows escape sequences as text: no colour there.
  return ::SetConsoleMode(handle, mode | ENABLE_VIRTUAL_TERMINAL_PROCESSING) != 0;
}

int write_all(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    // _write takes an unsigned int count.
    const auto chunk = static_cast<unsigned>(std::min<std::size_t>(bytes.size(), 1u << 30));
    const int n = ::_write(fd, bytes.data(), chunk);
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return 0;
}

int open_for_writing(const std::string& path, bool truncate) {
  std::wstring wide(
      static_cast<std::size_t>(::MultiByteToWideChar(CP_UTF8, 0, path.c_str(), -1, nullptr, 0)),
      L'\0');
  if (wide.empty() || ::MultiByteToWideChar(CP_UTF8, 0, path.c_str(), -1, wide.data(),
                                            static_cast<int>(wide.size())) == 0) {
    errno = EINVAL;
    return -1;
  }
  return ::_wopen(wide.c_str(),
                  _O_WRONLY | _O_CREAT | _O_NOINHERIT | _O_BINARY | (truncate ? _O_TRUNC : 0),
                  _S_IREAD | _S_IWRITE);
}

void close_file(int fd) {
  ::_close(fd);
}

void unset_variable(const char* name) {
  // An empty value removes the variable on Windows.
  ::_putenv_s(name, "");
}

std::uint64_t thread_id() {
  return ::GetCurrentThreadId();
}

void name_thread(std::string_view name) {
  // SetThreadDescription is looked up: it came with Windows 10 1607, and wine may lack it.
  using SetDescription = HRESULT(WINAPI*)(HANDLE, PCWSTR);
  static const auto set_description = reinterpret_cast<SetDescription>(reinterpret_cast<void*>(
      ::GetProcAddress(::GetModuleHandleW(L"kernel32.dll"), "SetThreadDescription")));
  if (set_description == nullptr) return;
  const std::string text(name.substr(0, 15));
  wchar_t wide[16] = {};
  if (::MultiByteToWideChar(CP_UTF8, 0, text.c_str(), -1, wide, 16) == 0) return;
  set_description(::GetCurrentThread(), wide);
}

std::size_t default_stack_size() {
  return kCaseStackSize;
}

// A Windows thread stack is reserved by the system with its guard page already; there
// is nothing to keep from one thread to the next.
bool make_stack(std::size_t, CaseStack&, std::string&) {
  return true;
}

void release_stack(CaseStack&) {}

bool start_thread(ThreadEntry entry, void* arg, const CaseStack&, std::size_t size,
                  ThreadHandle& handle, std::string& error) {
  auto* start = new ThreadStart{entry, arg};
  // The size reserved, not committed: pages are committed as the case touches them.
  const std::uintptr_t thread = ::_beginthreadex(nullptr, static_cast<unsigned>(size), &thread_main,
                                                 start, STACK_SIZE_PARAM_IS_A_RESERVATION, nullptr);
  if (thread == 0) {
    error = std::generic_category().message(errno);
    delete start;
    return false;
  }
  handle = thread;
  return true;
}

void join_thread(ThreadHandle handle) {
  const auto thread = reinterpret_cast<HANDLE>(handle);
  ::WaitForSingleObject(thread, INFINITE);
  ::CloseHandle(thread);
}

[[gnu::noinline]] int stack_frames(void** frames, int max) {
  // One frame skipped: this function's own.
  return ::CaptureStackBackTrace(1, static_cast<DWORD>(max), frames, nullptr);
}

CodeLocation locate_code(void* return_address) {
  CodeLocation where;
  HMODULE module = nullptr;
  // Return addresses point after the call; one byte back lands inside it.
  if (::GetModuleHandleExW(
          GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
          static_cast<LPCWSTR>(static_cast<void*>(static_cast<char*>(return_address) - 1)),
          &module) == 0) {
    return where;
  }
  wchar_t path[MAX_PATH + 1] = {};
  if (::GetModuleFileNameW(module, path, MAX_PATH) == 0) return where;
  where.module = utf8(path);
  where.offset =
      reinterpret_cast<std::uintptr_t>(return_address) - reinterpret_cast<std::uintptr_t>(module);
  return where;
}

int inherited_pipe(int, const char* handle_variable) {
  const char* value = std::getenv(handle_variable);
  if (value == nullptr) return -1;
  char* end = nullptr;
  const auto handle =
      reinterpret_cast<HANDLE>(static_cast<std::uintptr_t>(std::strtoull(value, &end, 10)));
  const bool whole = *end == '\0';
  // Which frees `value`: a process the case starts is no child of the runner.
  unset_variable(handle_variable);
  if (!whole || ::GetFileType(handle) != FILE_TYPE_PIPE) return -1;
  // Whatever the case starts must not hold the runner's pipe open.
  ::SetHandleInformation(handle, HANDLE_FLAG_INHERIT, 0);
  return ::_open_osfhandle(reinterpret_cast<std::intptr_t>(handle), _O_WRONLY | _O_BINARY);
}

namespace {

constexpr auto kFlushInterval = std::chrono::milliseconds(10);

// A process that ends on a crash or an abort first hands on what its standard output
// holds, and ends with the crash's own code: no dialog box (nobody is there to close it)
// and no debugger of the system's (wine's starts one) between the crash and the runner.
LONG WINAPI end_for_exception(EXCEPTION_POINTERS* exception) {
  std::fflush(stdout);
  ::TerminateProcess(::GetCurrentProcess(), exception->ExceptionRecord->ExceptionCode);
  return EXCEPTION_CONTINUE_SEARCH;
}

void end_for_abort(int) {
  std::fflush(stdout);
  ::TerminateProcess(::GetCurrentProcess(), kAbortExitCode);
}

}  // namespace

void prepare_case_process() {
  // Windows' C runtime has no line buffering (it buffers a line-buffered stream fully),
  // and unbuffered, mingw's printf writes a byte at a time. Fully buffered then, and
  // handed on often by a thread of its own, and at a crash and an abort below: a case
  // that hangs or crashes keeps its lines; one that ends by an exit that flushes nothing
  // (_Exit) may lose the last moment's.
  std::setvbuf(stdout, nullptr, _IOFBF, std::size_t{1} << 16);
  std::thread([] {
    while (true) {
      std::this_thread::sleep_for(kFlushInterval);
      std::fflush(stdout);
    }
  }).detach();
  ::SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX | SEM_NOOPENFILEERRORBOX);
  ::SetUnhandledExceptionFilter(end_for_exception);
  std::signal(SIGABRT, end_for_abort);
}

}  // namespace vesk::harness::platform
