# SPDX-License-Identifier: MIT
# Install rules and the CMake package `vesk`: find_package(vesk CONFIG REQUIRED) gives
# vesk::text, vesk::cmdline, vesk::cli and vesk::harness, vesk_discover_cases() and
# vesk_add_cli_docs(); the tool vesk::vesk-docs where it was installed; and vesk::config
# where it was built and toml++ is found.
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set(VESK_INSTALL_CMAKEDIR ${CMAKE_INSTALL_LIBDIR}/cmake/vesk CACHE STRING
    "Where the CMake package files are installed, relative to the prefix")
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
# The tools' pages and completion scripts are installed by vesk_add_cli_docs
# (cmake/CliDocs.cmake) in tools/*/CMakeLists.txt. The pages of the vesk grammar itself
# are not: no `vesk` command is installed (README, "Manual pages").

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
              ${PROJECT_SOURCE_DIR}/cmake/CliDocs.cmake
        DESTINATION ${VESK_INSTALL_CMAKEDIR}
        COMPONENT vesk_development)
# The same libraries for builds without CMake, through pkg-config.
include(${CMAKE_CURRENT_LIST_DIR}/PkgConfig.cmake)

include(${CMAKE_CURRENT_LIST_DIR}/Package.cmake)
