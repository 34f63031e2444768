# SPDX-License-Identifier: MIT
include_guard(GLOBAL)

# vesk_relative_source_paths(<target> [ROOT <dir>])
#
# Makes every source location the target's code records (std::source_location, and so
# the harness's case entries and failure reports, and __FILE__) relative to ROOT,
# which defaults to the calling project's source folder: a case then reports
# `tests/foo_test.cpp:12:3` instead of the build machine's absolute path, so reports
# read the same on every machine and can be compared or kept as golden files. The
# compiler does it (its macro prefix map), so nothing changes at run time. Only the
# recorded file names change; debug information keeps its full paths for debuggers.
function(vesk_relative_source_paths target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "ROOT" "")
  if(NOT arg_ROOT)
    set(arg_ROOT "${PROJECT_SOURCE_DIR}")
  endif()
  vesk_prefix_map_flag(flag "${arg_ROOT}")
  if(flag)
    target_compile_options(${target} PRIVATE "${flag}")
  endif()
endfunction()

# The compiler option that maps ROOT/ to nothing in recorded file names, in <out>.
# g++ and clang both understand it; other compilers get no option.
function(vesk_prefix_map_flag out root)
  set(flag "")
  if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
    cmake_path(ABSOLUTE_PATH root NORMALIZE OUTPUT_VARIABLE root)
    string(REGEX REPLACE "/+$" "" root "${root}")
    set(flag "-fmacro-prefix-map=${root}/=")
  endif()
  set(${out} "${flag}" PARENT_SCOPE)
endfunction()

# vesk_discover_cases(<target> [SHARDS n] [EXTRA_ARGS args...] [PROPERTIES name value...])
#
# Registers every case of a harness test executable as a CTest test of its own, named
# after the case, so `ctest -R parse_live` selects cases by name. The cases are found
# after each build by running `<target> --list --format terse`; each test runs
# `<target> --exact <name>` plus EXTRA_ARGS. PROPERTIES are set on every test.
#
# Discovery happens at ctest time through a script that CTest includes, like
# gtest_discover_tests, so adding a case needs no new CMake run.
#
# With SHARDS n, for suites too large for a test per case: n tests instead,
# `<target>/shard-<i>-of-<n>`, each running `<target> --shard <i>/<n>` plus EXTRA_ARGS.
# A case's shard depends on its name alone, and the shards together run every case once.
# --shard is an experimental option: the program turns the experimental options on in
# its RunnerSettings (or EXTRA_ARGS unlock them).
function(vesk_discover_cases target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "SHARDS" "EXTRA_ARGS;PROPERTIES")
  if(DEFINED arg_SHARDS)
    if(NOT arg_SHARDS MATCHES "^[1-9][0-9]*$")
      message(FATAL_ERROR "vesk_discover_cases(${target}): SHARDS must be a positive number, not '${arg_SHARDS}'")
    endif()
    math(EXPR last "${arg_SHARDS} - 1")
    foreach(i RANGE ${last})
      set(name "${target}/shard-${i}-of-${arg_SHARDS}")
      add_test(NAME "${name}" COMMAND ${target} --shard "${i}/${arg_SHARDS}" ${arg_EXTRA_ARGS})
      set_tests_properties("${name}" PROPERTIES LABELS "${target}" ${arg_PROPERTIES})
    endforeach()
    return()
  endif()
  set(list_file "${CMAKE_CURRENT_BINARY_DIR}/${target}_cases.txt")
  set(ctest_file "${CMAKE_CURRENT_BINARY_DIR}/${target}_cases.cmake")

  # The listing is refreshed after every link of the target. Named as a target, the
  # program runs through the emulator of a cross build (CMake puts it first).
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${target} --list --format terse > "${list_file}"
    BYPRODUCTS "${list_file}"
    COMMENT "Listing the cases of ${target}"
    VERBATIM)

  # The tests CTest reads from the script run the program through that emulator too.
  set(quoted_program "")
  if(CMAKE_CROSSCOMPILING)
    foreach(word IN LISTS CMAKE_CROSSCOMPILING_EMULATOR)
      string(APPEND quoted_program "[==[${word}]==] ")
    endforeach()
  endif()
  string(APPEND quoted_program "[==[$<TARGET_FILE:${target}>]==]")
  set(quoted_args "")
  foreach(a IN LISTS arg_EXTRA_ARGS)
    string(APPEND quoted_args " [==[${a}]==]")
  endforeach()
  set(quoted_props "")
  foreach(p IN LISTS arg_PROPERTIES)
    string(APPEND quoted_props " [==[${p}]==]")
  endforeach()

  file(GENERATE OUTPUT "${ctest_file}" CONTENT
"if(NOT EXISTS [==[${list_file}]==])
  add_test([==[${target}_NOT_BUILT]==] [==[${target}_NOT_BUILT]==])
  return()
endif()
file(STRINGS [==[${list_file}]==] harness_lines)
foreach(harness_line IN LISTS harness_lines)
  if(harness_line MATCHES \"^(.+): test$\")
    set(harness_name \"\${CMAKE_MATCH_1}\")
    add_test(\"\${harness_name}\" ${quoted_program} --exact \"\${harness_name}\"${quoted_args})
    set_tests_properties(\"\${harness_name}\" PROPERTIES LABELS [==[${target}]==]${quoted_props})
  endif()
endforeach()
")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${ctest_file}")
endfunction()

# The names of 5.x, kept through 6.x so a project can move at its own pace; each says
# once per call where it stands and what to write instead.
function(harness_relative_source_paths)
  message(DEPRECATION "harness_relative_source_paths() is deprecated: use vesk_relative_source_paths()")
  vesk_relative_source_paths(${ARGV})
endfunction()

function(harness_prefix_map_flag out root)
  message(DEPRECATION "harness_prefix_map_flag() is deprecated: use vesk_prefix_map_flag()")
  vesk_prefix_map_flag(flag "${root}")
  set(${out} "${flag}" PARENT_SCOPE)
endfunction()

function(harness_discover_cases)
  message(DEPRECATION "harness_discover_cases() is deprecated: use vesk_discover_cases()")
  vesk_discover_cases(${ARGV})
endfunction()
