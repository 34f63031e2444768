// SPDX-License-Identifier: MIT
// run_child on Windows: CreateProcessW with a command line quoted the way
// CommandLineToArgvW splits it, and one thread per output pipe, so a child that fills
// one pipe while the other is read never stalls.
#define WIN32_LEAN_AND_MEAN
#define NOMINMAX
#include <windows.h>

#include <cwchar>
#include <functional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <vesk/text/command_line.h>

#include "child_process.h"

namespace test_support {
namespace {

std::wstring wide(const std::string& text) {
  if (text.empty()) return {};
  const int n =
      ::MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  std::wstring out(static_cast<std::size_t>(n), L'\0');
  ::MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), n);
  return out;
}

std::string narrow(const std::wstring& text) {
  if (text.empty()) return {};
  const int n = ::WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                      nullptr, 0, nullptr, nullptr);
  std::string out(static_cast<std::size_t>(n), '\0');
  ::WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), n,
                        nullptr, nullptr);
  return out;
}

bool dropped(const std::string& name, const std::map<std::string, std::string>& extra) {
  // As on POSIX: the runner sees only the variables the test gives it.
  return name.starts_with("VESK_") || name.starts_with("FIXTURE_") || name.starts_with("GTEST_") ||
         name == "TEST_TOTAL_SHARDS" || name == "TEST_SHARD_INDEX" ||
         name == "TEST_SHARD_STATUS_FILE" || name == "XML_OUTPUT_FILE" || name == "NO_COLOR" ||
         name == "CLICOLOR_FORCE" || extra.contains(name);
}

// The environment block: NAME=VALUE entries, each ending in a zero, and one zero more.
std::wstring environment_block(const std::map<std::string, std::string>& extra) {
  std::wstring block;
  wchar_t* strings = ::GetEnvironmentStringsW();
  for (const wchar_t* e = strings; *e != L'\0'; e += std::wcslen(e) + 1) {
    const std::wstring entry = e;
    // Names such as "=C:" (a drive's current folder) start with '='.
    const std::size_t eq = entry.find(L'=', 1);
    if (dropped(narrow(entry.substr(0, eq)), extra)) continue;
    block += entry;
    block += L'\0';
  }
  ::FreeEnvironmentStringsW(strings);
  for (const auto& [name, value] : extra) {
    block += wide(name + "=" + value);
    block += L'\0';
  }
  block += L'\0';
  return block;
}

[[noreturn]] void fail(const char* what) {
  throw std::runtime_error(std::string(what) + " failed (Windows error " +
                           std::to_string(::GetLastError()) + ")");
}

// A pipe whose writing end the child inherits; the reading end stays with us.
void make_pipe(HANDLE& read, HANDLE& write) {
  SECURITY_ATTRIBUTES sa{sizeof sa, nullptr, TRUE};
  if (::CreatePipe(&read, &write, &sa, 0) == 0) fail("CreatePipe");
  ::SetHandleInformation(read, HANDLE_FLAG_INHERIT, 0);
}

void drain(HANDLE pipe, std::string& into) {
  char buffer[4096];
  DWORD n = 0;
  while (::ReadFile(pipe, buffer, sizeof buffer, &n, nullptr) != 0 && n > 0) into.append(buffer, n);
  ::CloseHandle(pipe);
}

}  // namespace

ChildResult run_child(const std::string& program, const std::vector<std::string>& args,
                      const ChildOptions& options) {
  HANDLE out_read = nullptr;
  HANDLE out_write = nullptr;
  HANDLE err_read = nullptr;
  HANDLE err_write = nullptr;
  make_pipe(err_read, err_write);
  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  if (options.stdout_path) {
    out_write = ::CreateFileW(wide(*options.stdout_path).c_str(), GENERIC_WRITE,
                              FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (out_write == INVALID_HANDLE_VALUE) fail("CreateFileW");
  } else {
    make_pipe(out_read, out_write);
  }
  HANDLE in = ::CreateFileW(L"NUL", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit,
                            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);

  std::string words;
  vesk::text::append_windows_argument(words, program);
  for (const auto& a : args) {
    words += ' ';
    vesk::text::append_windows_argument(words, a);
  }
  std::wstring line = wide(words);
  std::wstring env = environment_block(options.env);
  const std::wstring application = wide(program);

  // Only these go to the child: tests run children side by side, and a pipe end
  // of another run's child would keep that run's pipe open until this child ends.
  std::vector<HANDLE> inherited{out_write, err_write};
  if (in != INVALID_HANDLE_VALUE) inherited.push_back(in);
  SIZE_T size = 0;
  ::InitializeProcThreadAttributeList(nullptr, 1, 0, &size);
  std::vector<char> attributes(size);
  auto* list = reinterpret_cast<LPPROC_THREAD_ATTRIBUTE_LIST>(attributes.data());
  if (::InitializeProcThreadAttributeList(list, 1, 0, &size) == 0 ||
      ::UpdateProcThreadAttribute(list, 0, PROC_THREAD_ATTRIBUTE_HANDLE_LIST, inherited.data(),
                                  inherited.size() * sizeof(HANDLE), nullptr, nullptr) == 0) {
    fail("UpdateProcThreadAttribute");
  }
  STARTUPINFOEXW si{};
  si.StartupInfo.cb = sizeof si;
  si.StartupInfo.dwFlags = STARTF_USESTDHANDLES;
  si.StartupInfo.hStdInput = in;
  si.StartupInfo.hStdOutput = out_write;
  si.StartupInfo.hStdError = err_write;
  si.lpAttributeList = list;
  PROCESS_INFORMATION pi{};
  const BOOL started = ::CreateProcessW(application.c_str(), line.data(), nullptr, nullptr, TRUE,
                                        CREATE_UNICODE_ENVIRONMENT | EXTENDED_STARTUPINFO_PRESENT,
                                        env.data(), nullptr, &si.StartupInfo, &pi);
  const DWORD start_error = ::GetLastError();
  ::DeleteProcThreadAttributeList(list);
  // Our copies of the child's ends: the pipes end when the child's copies close.
  ::CloseHandle(out_write);
  ::CloseHandle(err_write);
  if (in != INVALID_HANDLE_VALUE) ::CloseHandle(in);
  if (started == 0) {
    if (out_read != nullptr) ::CloseHandle(out_read);
    ::CloseHandle(err_read);
    ::SetLastError(start_error);
    fail("CreateProcessW");
  }
  ::CloseHandle(pi.hThread);
  if (options.close_stdout_early && out_read != nullptr) {
    ::CloseHandle(out_read);
    out_read = nullptr;
  }

  ChildResult result;
  std::thread out_reader;
  if (out_read != nullptr) out_reader = std::thread(drain, out_read, std::ref(result.out));
  drain(err_read, result.err);
  if (out_reader.joinable()) out_reader.join();
  ::WaitForSingleObject(pi.hProcess, INFINITE);
  DWORD code = 0;
  ::GetExitCodeProcess(pi.hProcess, &code);
  ::CloseHandle(pi.hProcess);
  result.status = static_cast<int>(code);
  return result;
}

ChildResult run_child_on_terminal(const std::string&, const std::vector<std::string>&,
                                  const ChildOptions&) {
  throw std::runtime_error("run_child_on_terminal: a pseudo-terminal is not available on Windows");
}

bool process_running(long pid) {
  HANDLE process = ::OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, static_cast<DWORD>(pid));
  if (process == nullptr) return false;
  DWORD code = 0;
  const bool running = ::GetExitCodeProcess(process, &code) != 0 && code == STILL_ACTIVE;
  ::CloseHandle(process);
  return running;
}

}  // namespace test_support
