// SPDX-License-Identifier: MIT
// A harness executable whose cases all pass, registered with CTest case by case and
// as two shards (which needs the experimental options its runner settings turn on).
#include <vesk/harness/harness.h>

VESK_CASE(passing_one) {
  VESK_ASSERT_EQ(1 + 1, 2);
}

VESK_CASE(passing_two) {
  vesk::harness::out() << "captured, not shown\n";
}

namespace {
int passing_status() {
  return 0;
}
const bool registered =
    vesk::harness::add_case(vesk::harness::make_case("passing_status", &passing_status));
}  // namespace

int main(int argc, char** argv) {
  vesk::harness::RunnerSettings settings;
  settings.experimental_options = true;
  return vesk::harness::test_main(argc, argv, vesk::harness::registered_cases(), settings);
}
