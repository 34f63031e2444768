// SPDX-License-Identifier: MIT
// Setting and clearing environment variables from a test, on POSIX and on Windows alike
// (where the C library has neither setenv nor unsetenv).
#pragma once

#include <cstdlib>
#include <string>

namespace vesk_test {

inline void set_env(const char* name, const char* value) {
#ifdef _WIN32
  ::_putenv_s(name, value);
#else
  ::setenv(name, value, 1);
#endif
}

// On Windows a variable set to "" is removed, which is what unsetting means there.
inline void unset_env(const char* name) {
#ifdef _WIN32
  ::_putenv_s(name, "");
#else
  ::unsetenv(name);
#endif
}

}  // namespace vesk_test
