# SPDX-License-Identifier: MIT
# VESK_STATIC_TOOL_RUNTIME: link our own programs (vesk-parse, vesk-docs) with their whole
# run time built in. Each Tab press starts vesk-parse afresh, and loading and relocating
# shared libraries is most of what that start costs beyond an empty C program: with
# libstdc++ and libgcc built in (-static-libstdc++ -static-libgcc) a round trip still took
# 1.5x an empty C program here, because of the dynamic loader's work on a 1.7 MB program
# and libm; as a static PIE (the C library built in too, addresses still randomised) it
# takes 1.05x. The tools use nothing of the C library that needs shared parts at run time
# (name services, dlopen), and --fatal-warnings keeps it so: the linker warns when a
# static program uses one. Where -static-pie cannot link, the C++ runtime alone is built
# in.
# Only the tools get it, through vesk_tool_runtime(target): the libraries and a
# consumer's targets link whatever runtime their program chooses.
#
# Off in sanitizer and fuzz builds: their runtimes intercept and replace parts of the
# shared runtime, and a second, static copy beside it is trouble.
#
# VESK_STATIC_TOOL_LIBC off keeps the C library shared (the second form only): what a
# distribution's package wants, whose C library gets security updates that a copy built
# into the tools would miss (the deb preset sets it).
include(CMakeDependentOption)
cmake_dependent_option(VESK_STATIC_TOOL_RUNTIME
  "Link vesk-parse and vesk-docs with their run time built in (faster start)" ON
  "VESK_SANITIZE STREQUAL \"\";NOT VESK_BUILD_FUZZ" OFF)
cmake_dependent_option(VESK_STATIC_TOOL_LIBC
  "With VESK_STATIC_TOOL_RUNTIME, build the C library into the tools too (-static-pie)" ON
  "VESK_STATIC_TOOL_RUNTIME" OFF)

# The options the tools link with; empty where the option is off or cannot apply.
set(VESK_TOOL_LINK_OPTIONS "")
if(VESK_STATIC_TOOL_RUNTIME)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "^(GNU|Clang)$")
    message(STATUS "VESK_STATIC_TOOL_RUNTIME not applied: ${CMAKE_CXX_COMPILER_ID} is "
                   "neither g++ nor clang++")
  else()
    # The flags are the driver's; the checks also find a toolchain without libstdc++.a or
    # libc.a (Debian ships them in libstdc++-<version>-dev and libc6-dev).
    include(CheckCXXSourceCompiles)
    set(CMAKE_REQUIRED_QUIET ON)
    string(CONCAT _program "#include <string>\n#include <stdexcept>\n"
                 "int main(int c, char**) { try { if (c > 5) throw std::runtime_error(\"x\"); }"
                 " catch (const std::exception& e) { return int(std::string(e.what()).size()); }"
                 " return 0; }")
    # The first way that links, best first.
    set(_ways "-static-libstdc++ -static-libgcc")
    if(VESK_STATIC_TOOL_LIBC)
      list(PREPEND _ways "-static-pie -Wl,--fatal-warnings")
    endif()
    foreach(_way IN LISTS _ways)
      separate_arguments(way UNIX_COMMAND "${_way}")
      string(MAKE_C_IDENTIFIER "VESK_LINKS${way}" result)
      set(CMAKE_REQUIRED_LINK_OPTIONS ${way})
      check_cxx_source_compiles("${_program}" ${result})
      if(${result})
        set(VESK_TOOL_LINK_OPTIONS ${way})
        break()
      endif()
    endforeach()
    unset(CMAKE_REQUIRED_LINK_OPTIONS)
    unset(CMAKE_REQUIRED_QUIET)
    if(NOT VESK_TOOL_LINK_OPTIONS)
      list(JOIN _ways "; " _tried)
      message(STATUS "VESK_STATIC_TOOL_RUNTIME not applied: ${CMAKE_CXX_COMPILER} can link "
                     "with none of: ${_tried}")
    endif()
  endif()
endif()

function(vesk_tool_runtime target)
  target_link_options(${target} PRIVATE ${VESK_TOOL_LINK_OPTIONS})
endfunction()
