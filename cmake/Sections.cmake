# SPDX-License-Identifier: MIT
# How our libraries are compiled for the programs that link them, in one place.
#
# vesk_library_sections(target): each function and each object of the library in a
# section of its own, so that a program linked with --gc-sections keeps only what it
# calls; without them a static library's object file comes in whole, every factory,
# help renderer and table with it. PRIVATE, on the libraries only: a consumer's own code
# is compiled as its build says. Whether the consumer's link drops sections is its own
# choice (-Wl,--gc-sections, see the README); we add no link option to the libraries'
# interface.
function(vesk_library_sections target)
  if(CMAKE_CXX_COMPILER_ID MATCHES "^(GNU|Clang)$")
    target_compile_options(${target} PRIVATE -ffunction-sections -fdata-sections)
  endif()
endfunction()

# vesk_size_over_speed(target source...): these sources of the library compiled for size
# (-Os) in an optimised build. For the parts a program runs at most once, outside the
# parse: answering one Tab press, writing its description or pages, reading its config
# file, checking its definitions. At -O2 their inlined string and vector code is a third
# to a half of a small program on the engine, for no time anyone could see. The parse,
# help, usage and errors stay at the build's own level. Debug builds keep theirs.
function(vesk_size_over_speed target)
  if(CMAKE_CXX_COMPILER_ID MATCHES "^(GNU|Clang)$")
    list(TRANSFORM ARGN PREPEND "${CMAKE_CURRENT_SOURCE_DIR}/")
    set_property(SOURCE ${ARGN} TARGET_DIRECTORY ${target} APPEND PROPERTY COMPILE_OPTIONS
                 "$<$<NOT:$<CONFIG:Debug>>:-Os>")
  endif()
endfunction()
