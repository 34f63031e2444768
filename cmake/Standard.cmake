# SPDX-License-Identifier: MIT
# The C++ standard, in one place: our sources are C++23; a program that uses vesk needs
# C++20, or C++23 where vesk::expected is std::expected. How this build was made is
# written into <vesk/build_config.h>, which every public header includes, so that a
# program compiled another way stops with the reason at its first #include.
#
# VESK_STD_EXPECTED: vesk::expected is std::expected (every user compiles as C++23), or,
# by default, vesk's own with the same interface, which serves C++20 and C++23 programs
# alike from one build (as a distribution's package must).
option(VESK_STD_EXPECTED "vesk::expected is std::expected (its users then need C++23)" OFF)

include(CheckCXXSourceCompiles)

function(_vesk_check_build_config)
  set(CMAKE_CXX_STANDARD 23)
  set(CMAKE_REQUIRED_QUIET ON)
  check_cxx_source_compiles("#include <version>
#ifndef _LIBCPP_VERSION
#error not libc++
#endif
int main() {}" VESK_STDLIB_IS_LIBCXX)
  # The same test as parse/value_traits.cpp makes to choose its floating-point reader.
  check_cxx_source_compiles("#include <version>
#if !defined(__cpp_lib_to_chars) || __cpp_lib_to_chars < 201611L
#error no floating-point from_chars
#endif
int main() {}" VESK_STDLIB_HAS_FLOAT_FROM_CHARS)
  if(VESK_STD_EXPECTED)
    check_cxx_source_compiles("#include <expected>
int main() { std::expected<int, int> e(1); return *e - 1; }" VESK_STDLIB_HAS_EXPECTED)
    if(NOT VESK_STDLIB_HAS_EXPECTED)
      message(FATAL_ERROR "VESK_STD_EXPECTED is ON, but this compiler's standard library has "
                          "no std::expected in C++23 mode; turn it OFF to use vesk's own.")
    endif()
  endif()
endfunction()
_vesk_check_build_config()

if(VESK_STD_EXPECTED)
  set(VESK_STD_EXPECTED_01 1)
  set(VESK_USER_STANDARD cxx_std_23)
  set(VESK_USER_STANDARD_TEXT "C++23")
else()
  set(VESK_STD_EXPECTED_01 0)
  set(VESK_USER_STANDARD cxx_std_20)
  set(VESK_USER_STANDARD_TEXT "C++20 or later")
endif()
if(VESK_STDLIB_IS_LIBCXX)
  set(VESK_BUILT_WITH_LIBCXX_01 1)
  set(VESK_STDLIB libc++)
else()
  set(VESK_BUILT_WITH_LIBCXX_01 0)
  set(VESK_STDLIB libstdc++)
endif()
configure_file(${CMAKE_CURRENT_LIST_DIR}/build_config.h.in
               ${PROJECT_BINARY_DIR}/generated/include/vesk/build_config.h @ONLY)

# For each of our libraries: compiled as C++23, and asking of its users only what its
# headers need.
function(vesk_library_standard target)
  target_compile_features(${target} PRIVATE cxx_std_23 INTERFACE ${VESK_USER_STANDARD})
endfunction()
