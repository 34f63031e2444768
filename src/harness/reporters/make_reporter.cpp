// SPDX-License-Identifier: MIT
#include "detail/reporter.h"

namespace vesk::harness::detail {

// Maps the chosen format to its reporter, which the caller then owns. Pretty leaves the switch for
// the final return, so a value that matches no case also gets that reporter.
std::unique_ptr<Reporter> make_reporter(Format format, Console& console,
                                        const ReporterSettings& settings) {
  switch (format) {
    case Format::Terse:
      return make_terse_reporter(console, settings);
    case Format::Json:
      return make_json_reporter(console, settings);
    case Format::JUnit:
      return make_junit_reporter(console, settings);
    case Format::Pretty:
      break;
  }
  return make_pretty_reporter(console, settings);
}

}  // namespace vesk::harness::detail
