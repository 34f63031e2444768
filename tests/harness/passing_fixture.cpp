// A harness executable whose cases all pass, registered case by case with CTest.
#include <vesk/harness/harness.h>

HARNESS_CASE(passing_one) {
  HARNESS_ASSERT_EQ(1 + 1, 2);
}

HARNESS_CASE(passing_two) {
  harness::out() << "captured, not shown\n";
}

namespace {
int passing_status() {
  return 0;
}
const bool registered = harness::add_case(harness::make_case("passing_status", &passing_status));
}  // namespace

int main(int argc, char** argv) {
  return harness::test_main(argc, argv, harness::registered_cases());
}
