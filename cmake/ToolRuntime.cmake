# VESK_STATIC_TOOL_RUNTIME: link our own programs (vesk-parse, vesk-docs) with the C++
# runtime and libgcc built in. Each Tab press starts vesk-parse afresh, and loading and
# relocating libstdc++.so is most of what that start costs beyond an empty C program.
# Only the tools get it, through vesk_tool_runtime(target): the libraries and a
# consumer's targets link whatever runtime their program chooses.
#
# Off in sanitizer and fuzz builds: their runtimes intercept and replace parts of the
# shared C++ runtime, and a second, static copy beside it is trouble.
include(CMakeDependentOption)
cmake_dependent_option(VESK_STATIC_TOOL_RUNTIME
  "Link vesk-parse and vesk-docs with -static-libstdc++ -static-libgcc (faster start)" ON
  "VESK_SANITIZE STREQUAL \"\";NOT VESK_BUILD_FUZZ" OFF)

set(VESK_TOOL_RUNTIME_STATIC OFF)
if(VESK_STATIC_TOOL_RUNTIME)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "^(GNU|Clang)$")
    message(STATUS "VESK_STATIC_TOOL_RUNTIME not applied: ${CMAKE_CXX_COMPILER_ID} is "
                   "neither g++ nor clang++")
  else()
    # The flags are the driver's; the check also finds a toolchain without libstdc++.a
    # (Debian ships it in libstdc++-<version>-dev).
    include(CheckCXXSourceCompiles)
    set(CMAKE_REQUIRED_LINK_OPTIONS -static-libstdc++ -static-libgcc)
    set(CMAKE_REQUIRED_QUIET ON)
    check_cxx_source_compiles(
      "#include <iostream>\nint main() { std::cout << 1; return 0; }"
      VESK_HAVE_STATIC_CXX_RUNTIME)
    unset(CMAKE_REQUIRED_LINK_OPTIONS)
    unset(CMAKE_REQUIRED_QUIET)
    if(VESK_HAVE_STATIC_CXX_RUNTIME)
      set(VESK_TOOL_RUNTIME_STATIC ON)
    else()
      message(STATUS "VESK_STATIC_TOOL_RUNTIME not applied: ${CMAKE_CXX_COMPILER} cannot "
                     "link -static-libstdc++ -static-libgcc (no libstdc++.a?)")
    endif()
  endif()
endif()

function(vesk_tool_runtime target)
  if(VESK_TOOL_RUNTIME_STATIC)
    target_link_options(${target} PRIVATE -static-libstdc++ -static-libgcc)
  endif()
endfunction()
