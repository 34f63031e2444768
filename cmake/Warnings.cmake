# SPDX-License-Identifier: MIT
# One place for the warning policy. vesk_warnings(target) sets it on one of our own
# targets as a PRIVATE option, so it never reaches a project that links ours; -Werror
# only when we are the top-level project (VESK_WARNINGS_AS_ERRORS).
function(vesk_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic)
  # g++ 12 at -O3 (a Release build) warns of overlapping copies inside std::string that
  # cannot happen (its -Wrestrict false positives, mended in g++ 13).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    target_compile_options(${target} PRIVATE -Wno-restrict)
  endif()
  if(VESK_WARNINGS_AS_ERRORS)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()
