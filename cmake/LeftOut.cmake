# SPDX-License-Identifier: MIT
# One rule for what needs a program or library this machine lacks: it is left out at
# configure time with one line naming the Debian package that brings it, and the list is
# written to <build>/left-out.txt (empty when nothing was left out), which CI requires to
# be empty.

# vesk_leave_out(WHAT PACKAGE...): WHAT is left out; PACKAGE... would bring it.
function(vesk_leave_out what)
  list(JOIN ARGN ", " packages)
  message(STATUS "left out: ${what} (Debian package ${packages})")
  set_property(GLOBAL APPEND PROPERTY VESK_LEFT_OUT "${what} (Debian package ${packages})")
endfunction()

# vesk_leave_out_here(WHAT REASON): WHAT cannot run on this platform at all (a POSIX
# shell, a pseudo-terminal, the real shells under wine), whatever is installed; listed in
# the same file, marked so that CI can tell it from a missing package.
function(vesk_leave_out_here what reason)
  message(STATUS "left out: ${what} (not on ${CMAKE_SYSTEM_NAME}: ${reason})")
  set_property(GLOBAL APPEND PROPERTY VESK_LEFT_OUT "${what} (not on ${CMAKE_SYSTEM_NAME}: ${reason})")
endfunction()

# vesk_find_programs(MISSING_VAR PROGRAM:PACKAGE...): finds each program into
# VESK_<PROGRAM> (upper case, '-' as '_') and sets MISSING_VAR to the packages of those
# not found, each once.
function(vesk_find_programs missing_var)
  set(missing "")
  foreach(entry IN LISTS ARGN)
    string(REPLACE ":" ";" parts "${entry}")
    list(GET parts 0 program)
    list(GET parts 1 package)
    string(TOUPPER "VESK_${program}" var)
    string(REPLACE "-" "_" var "${var}")
    find_program(${var} ${program})
    if(NOT ${var})
      list(APPEND missing ${package})
    endif()
  endforeach()
  list(REMOVE_DUPLICATES missing)
  set(${missing_var} "${missing}" PARENT_SCOPE)
endfunction()

# Called once, at the end of the top-level CMakeLists.txt.
function(vesk_write_left_out)
  get_property(left_out GLOBAL PROPERTY VESK_LEFT_OUT)
  set(text "")
  foreach(line IN LISTS left_out)
    string(APPEND text "${line}\n")
  endforeach()
  file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/left-out.txt CONTENT "${text}")
endfunction()
