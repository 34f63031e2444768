// A harness executable whose cases all pass, registered case by case with CTest.
#include <vesk/harness/harness.h>

HARNESS_CASE(passing_one) {
  HARNESS_ASSERT_EQ(1 + 1, 2);
}

HARNESS_CASE(passing_two) {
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
  return vesk::harness::test_main(argc, argv, vesk::harness::registered_cases());
}
