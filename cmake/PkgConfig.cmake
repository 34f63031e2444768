# SPDX-License-Identifier: MIT
# pkg-config files, one per library (vesk-text.pc, vesk-cmdline.pc, vesk-cli.pc,
# vesk-harness.pc, and vesk-config.pc where vesk::config was built), for builds that do not
# use CMake:
#   PKG_CONFIG_PATH=<prefix>/lib/pkgconfig pkg-config --static --cflags --libs vesk-cli
# The libraries are static archives, so what each one links goes in Requires.private and
# Libs.private, read from the targets' own link dependencies below: a dependency added to
# a library reaches its .pc file, or stops the configure until it has a pkg-config name.
# Included from Install.cmake, after GNUInstallDirs.

set(VESK_INSTALL_PKGCONFIGDIR ${CMAKE_INSTALL_LIBDIR}/pkgconfig)

# The prefix is found from where the .pc file is, as the CMake package finds its own:
# an install that is moved or copied elsewhere keeps working, and so does
# `cmake --install --prefix`, whatever the configured prefix was.
if(IS_ABSOLUTE "${VESK_INSTALL_PKGCONFIGDIR}")
  set(VESK_PC_PREFIX "${CMAKE_INSTALL_PREFIX}")
else()
  cmake_path(SET vesk_pc_dir NORMALIZE "/${VESK_INSTALL_PKGCONFIGDIR}")
  file(RELATIVE_PATH vesk_pc_up "${vesk_pc_dir}" "/")
  string(REGEX REPLACE "/$" "" vesk_pc_up "${vesk_pc_up}")
  set(VESK_PC_PREFIX "\${pcfiledir}/${vesk_pc_up}")
endif()
# A directory relative to the prefix, or an absolute one as given.
foreach(kind LIBDIR INCLUDEDIR)
  if(IS_ABSOLUTE "${CMAKE_INSTALL_${kind}}")
    set(VESK_PC_${kind} "${CMAKE_INSTALL_${kind}}")
  else()
    set(VESK_PC_${kind} "\${prefix}/${CMAKE_INSTALL_${kind}}")
  endif()
endforeach()

set(vesk_pc_description_vesk_text
    "vesk text primitives: UTF-8, escaping, decimal numbers, word wrapping (${VESK_USER_STANDARD_TEXT})")
set(vesk_pc_description_vesk_cmdline "vesk command-line parser engine (${VESK_USER_STANDARD_TEXT})")
set(vesk_pc_description_vesk_cli "The vesk command-line grammar, on the vesk engine (${VESK_USER_STANDARD_TEXT})")
set(vesk_pc_description_vesk_config
    "TOML config files as a value source for the vesk engine (${VESK_USER_STANDARD_TEXT})")
set(vesk_pc_description_vesk_harness
    "vesk unit-test harness and its console runner (${VESK_USER_STANDARD_TEXT}, Linux with glibc)")

set(vesk_pc_targets ${VESK_LIBRARY_TARGETS})
if(VESK_WITH_CONFIG)
  list(APPEND vesk_pc_targets vesk_config)
endif()

foreach(target IN LISTS vesk_pc_targets)
  string(REPLACE "_" "-" name "${target}")
  if(NOT DEFINED vesk_pc_description_${target})
    message(FATAL_ERROR "PkgConfig.cmake: no Description for ${target}")
  endif()
  # Every header is under the one include folder; a library that asked its users for
  # definitions or options would need them in Cflags.
  foreach(property INTERFACE_COMPILE_DEFINITIONS INTERFACE_COMPILE_OPTIONS)
    get_target_property(value ${target} ${property})
    if(value)
      message(FATAL_ERROR "PkgConfig.cmake: ${target} has ${property} (${value}), "
                          "which its .pc file does not give")
    endif()
  endforeach()

  set(requires "")
  set(libs_private "")
  get_target_property(dependencies ${target} INTERFACE_LINK_LIBRARIES)
  if(NOT dependencies)
    set(dependencies "")
  endif()
  foreach(dependency IN LISTS dependencies)
    # A static library lists its private dependencies as $<LINK_ONLY:...>: for an
    # archive they are link dependencies like the others.
    string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" dependency "${dependency}")
    if(TARGET ${dependency})
      get_target_property(aliased ${dependency} ALIASED_TARGET)
      if(aliased)
        set(dependency ${aliased})
      endif()
    endif()
    if(dependency IN_LIST vesk_pc_targets)
      # Archives of one build belong together.
      string(REPLACE "_" "-" required "${dependency}")
      list(APPEND requires "${required} = ${PROJECT_VERSION}")
    elseif(dependency STREQUAL "tomlplusplus::tomlplusplus")
      list(APPEND requires tomlplusplus)  # Debian's libtomlplusplus-dev has tomlplusplus.pc
    elseif(dependency STREQUAL "Threads::Threads")
      # The compiler's own spelling: right whether threads are in libc or in libpthread.
      list(APPEND libs_private -pthread)
    elseif(NOT TARGET ${dependency} AND dependency MATCHES "^[A-Za-z0-9_.+-]+$")
      list(APPEND libs_private -l${dependency})  # a system library such as dl
    else()
      message(FATAL_ERROR "PkgConfig.cmake: ${target} links ${dependency}, "
                          "which has no pkg-config form here")
    endif()
  endforeach()
  # Options every executable linking the library needs (the harness's -rdynamic).
  get_target_property(link_options ${target} INTERFACE_LINK_OPTIONS)
  if(NOT link_options)
    set(link_options "")
  endif()

  set(VESK_PC_NAME ${name})
  set(VESK_PC_DESCRIPTION "${vesk_pc_description_${target}}")
  set(VESK_PC_LIBS_EXTRA "")
  foreach(option IN LISTS link_options)
    if(option MATCHES "\\$<")
      message(FATAL_ERROR "PkgConfig.cmake: ${target} has the link option ${option}, "
                          "which has no pkg-config form here")
    endif()
    string(APPEND VESK_PC_LIBS_EXTRA " ${option}")
  endforeach()
  # The lines after Libs, each led by its line break: a library with none ends there.
  set(VESK_PC_PRIVATE "")
  if(requires)
    list(JOIN requires ", " requires)
    string(APPEND VESK_PC_PRIVATE "\nRequires.private: ${requires}")
  endif()
  if(libs_private)
    list(JOIN libs_private " " libs_private)
    string(APPEND VESK_PC_PRIVATE "\nLibs.private: ${libs_private}")
  endif()
  # The archive's file name as the build writes it (OUTPUT_NAME, a per-configuration
  # postfix) is known only at generate time: the template goes through file(GENERATE) too.
  set(VESK_PC_ARCHIVE "$<TARGET_FILE_NAME:${target}>")
  configure_file(${CMAKE_CURRENT_LIST_DIR}/vesk-library.pc.in
                 ${PROJECT_BINARY_DIR}/pkgconfig/${name}.pc.in @ONLY)
  file(GENERATE OUTPUT ${PROJECT_BINARY_DIR}/pkgconfig/$<CONFIG>/${name}.pc
       INPUT ${PROJECT_BINARY_DIR}/pkgconfig/${name}.pc.in)
  install(FILES ${PROJECT_BINARY_DIR}/pkgconfig/$<CONFIG>/${name}.pc
          DESTINATION ${VESK_INSTALL_PKGCONFIGDIR}
          COMPONENT vesk_development)
endforeach()
