#include "detail/reporter.h"

namespace vesk::harness::detail {

std::unique_ptr<Reporter> make_reporter(Format format, Console& console,
                                        const ReporterSettings& settings) {
  switch (format) {
    case Format::terse:
      return make_terse_reporter(console, settings);
    case Format::json:
      return make_json_reporter(console, settings);
    case Format::junit:
      return make_junit_reporter(console, settings);
    case Format::pretty:
      break;
  }
  return make_pretty_reporter(console, settings);
}

}  // namespace vesk::harness::detail
