# SPDX-License-Identifier: MIT
# Install rules and the CMake package `vesk`: find_package(vesk CONFIG REQUIRED) gives
# vesk::text, vesk::cmdline, vesk::cli and vesk::harness, and harness_discover_cases(); the
# tool vesk::vesk-docs where it was installed; and vesk::config where it was built and toml++
# is found.
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set(VESK_INSTALL_CMAKEDIR ${CMAKE_INSTALL_LIBDIR}/cmake/vesk CACHE STRING
    "Where the CMake package files are installed, relative to the prefix")
# zsh reads site-functions under /usr/local, but a distribution's own packages put
# completions in vendor-completions (Debian's zsh has no /usr/share/zsh/site-functions on
# its fpath).
if(CMAKE_INSTALL_PREFIX STREQUAL "/usr")
  set(_zsh_completions ${CMAKE_INSTALL_DATADIR}/zsh/vendor-completions)
else()
  set(_zsh_completions ${CMAKE_INSTALL_DATADIR}/zsh/site-functions)
endif()
set(VESK_INSTALL_ZSH_COMPLETIONS_DIR ${_zsh_completions} CACHE STRING
    "Where the zsh completion script is installed, relative to the prefix")

# Public headers only: private ones stand beside the sources and are never installed.
install(DIRECTORY ${PROJECT_SOURCE_DIR}/include/vesk
        DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}
        COMPONENT vesk_development)
install(FILES ${PROJECT_BINARY_DIR}/generated/include/vesk/version.h
              ${PROJECT_BINARY_DIR}/generated/include/vesk/build_config.h
        DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/vesk
        COMPONENT vesk_development)

install(TARGETS ${VESK_LIBRARY_TARGETS}
        EXPORT vesk-targets
        ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT vesk_development
        LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT vesk_runtime)
if(TARGET vesk-parse)
  install(TARGETS vesk-parse RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT vesk_runtime)
endif()
if(TARGET vesk-docs)
  # Its diff compares the command-line descriptions of any program on the engine: a
  # consumer's build runs it as vesk::vesk-docs, which the CMake package defines where it
  # finds the tool in its own prefix. No export file of the tool's: the tools and the
  # libraries may be packaged apart, and each package writes only its own files.
  install(TARGETS vesk-docs RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT vesk_runtime)
endif()
if(TARGET vesk_completion_scripts)
  # The completion scripts the build wrote, under the same share/ paths (zsh's as above).
  install(DIRECTORY ${PROJECT_BINARY_DIR}/share/bash-completion ${PROJECT_BINARY_DIR}/share/fish
          DESTINATION ${CMAKE_INSTALL_DATADIR}
          COMPONENT vesk_runtime)
  install(FILES ${PROJECT_BINARY_DIR}/share/zsh/site-functions/_vesk-parse
          DESTINATION ${VESK_INSTALL_ZSH_COMPLETIONS_DIR}
          COMPONENT vesk_runtime)
endif()
if(TARGET vesk_man_pages)
  install(DIRECTORY ${VESK_MAN_DIR}/ DESTINATION ${CMAKE_INSTALL_MANDIR}/man1
          COMPONENT vesk_runtime FILES_MATCHING PATTERN "*.1")
endif()

install(EXPORT vesk-targets
        NAMESPACE vesk::
        DESTINATION ${VESK_INSTALL_CMAKEDIR}
        COMPONENT vesk_development)
# vesk::config in an export set of its own: the package loads it only where toml++, which
# it links, is found (vesk-config.cmake.in).
if(VESK_WITH_CONFIG)
  install(TARGETS vesk_config
          EXPORT vesk-config-file-targets
          ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT vesk_development)
  install(EXPORT vesk-config-file-targets
          NAMESPACE vesk::
          DESTINATION ${VESK_INSTALL_CMAKEDIR}
          COMPONENT vesk_development)
endif()
configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/vesk-config.cmake.in
                              ${PROJECT_BINARY_DIR}/vesk-config.cmake
                              INSTALL_DESTINATION ${VESK_INSTALL_CMAKEDIR}
                              PATH_VARS CMAKE_INSTALL_BINDIR)
write_basic_package_version_file(${PROJECT_BINARY_DIR}/vesk-config-version.cmake
                                 VERSION ${PROJECT_VERSION}
                                 COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/vesk-config.cmake
              ${PROJECT_BINARY_DIR}/vesk-config-version.cmake
              ${PROJECT_SOURCE_DIR}/cmake/HarnessCases.cmake
        DESTINATION ${VESK_INSTALL_CMAKEDIR}
        COMPONENT vesk_development)
# The same libraries for builds without CMake, through pkg-config.
include(${CMAKE_CURRENT_LIST_DIR}/PkgConfig.cmake)

include(${CMAKE_CURRENT_LIST_DIR}/Package.cmake)
