// SPDX-License-Identifier: MIT
// File: tests/cmdline/terminal_environment.h
//
// The environment variables the terminal tests set, put back as they were after each.
#pragma once

#include <cstdlib>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "environment.h"

namespace test_support {

// Sets environment variables for one test and puts the old values back after it.
class Environment {
 public:
  void set(const char* name, std::optional<std::string> value) {
    if (const char* old = std::getenv(name))
      saved_.push_back({name, std::string(old)});
    else
      saved_.push_back({name, std::nullopt});
    if (value)
      vesk_test::set_env(name, value->c_str());
    else
      vesk_test::unset_env(name);
  }
  // COLUMNS, NO_COLOR, CLICOLOR_FORCE and TERM as `settings` ("NAME=value ...") has
  // them, the others of the four unset.
  void set_only(std::string_view settings) {
    for (const char* name : {"COLUMNS", "NO_COLOR", "CLICOLOR_FORCE", "TERM"}) {
      std::optional<std::string> value;
      std::istringstream words{std::string(settings)};
      for (std::string setting; words >> setting;) {
        if (setting.starts_with(std::string(name) + '='))
          value = setting.substr(setting.find('=') + 1);
      }
      set(name, value);
    }
  }
  Environment() = default;
  Environment(const Environment&) = delete;
  Environment& operator=(const Environment&) = delete;
  ~Environment() {
    for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
      if (it->second)
        vesk_test::set_env(it->first.c_str(), it->second->c_str());
      else
        vesk_test::unset_env(it->first.c_str());
    }
  }

 private:
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

}  // namespace test_support
