# SPDX-License-Identifier: MIT
# Each function and each object of our libraries in a section of its own, so that a
# program linked with --gc-sections keeps only what it calls: without them a static
# library's object file comes in whole, every factory, help renderer and table with it.
# PRIVATE, on the libraries only: a consumer's own code is compiled as its build says.
# Whether the consumer's link drops sections is its own choice (-Wl,--gc-sections, see
# the README); we add no link option to the libraries' interface.
function(vesk_library_sections target)
  if(CMAKE_CXX_COMPILER_ID MATCHES "^(GNU|Clang)$")
    target_compile_options(${target} PRIVATE -ffunction-sections -fdata-sections)
  endif()
endfunction()
