# SPDX-License-Identifier: MIT
# Debian packages from the build (`cpack -G DEB`, or `cmake --workflow --preset deb`,
# which configures for /usr): the two a distribution would ship.
#   libvesk-dev  headers, static libraries, the CMake package and the pkg-config files
#                (install component vesk_development);
#   vesk         vesk-parse and vesk-docs with their manual pages and completion scripts
#                (component vesk_runtime).
set(CPACK_PACKAGE_NAME vesk)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The vesk developers")
set(VESK_PACKAGE_MAINTAINER "The vesk developers <vesk-dev@lists.vesk.invalid>" CACHE STRING
    "The Maintainer field of the Debian packages (whoever builds them to ship)")
set(CPACK_PACKAGE_CONTACT "${VESK_PACKAGE_MAINTAINER}")
# The packages hold what `cmake --install` puts under the configured prefix, and only that.
set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})
if(NOT CMAKE_INSTALL_PREFIX STREQUAL "/usr")
  message(STATUS "Debian packages from this build would install under ${CMAKE_INSTALL_PREFIX}; "
                 "`cmake --workflow --preset deb` makes them for /usr")
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL vesk_development)
if(TARGET vesk-parse OR TARGET vesk-docs)
  list(APPEND CPACK_COMPONENTS_ALL vesk_runtime)
endif()
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)

set(CPACK_DEBIAN_VESK_DEVELOPMENT_PACKAGE_NAME libvesk-dev)
set(CPACK_DEBIAN_VESK_DEVELOPMENT_PACKAGE_SECTION libdevel)
# (The first line is the synopsis; dpkg's indentation of the rest is CPack's.)
set(CPACK_DEBIAN_VESK_DEVELOPMENT_DESCRIPTION
    "vesk command-line libraries: development files
Headers, static libraries, CMake package and pkg-config files of vesk::text (UTF-8,
escaping, decimal numbers, wrapping), vesk::cmdline (a declarative command-line parser
with help, completion, manual pages and a command-line description), vesk::cli (the
vesk grammar), vesk::harness (a unit-test harness and runner) and, where built,
vesk::config (TOML config files). The headers need ${VESK_USER_STANDARD_TEXT}.")
# Static archives compiled by g++ 12: a program links them with its libstdc++. Config
# files read TOML with toml++, which only programs using vesk::config need.
set(CPACK_DEBIAN_VESK_DEVELOPMENT_PACKAGE_DEPENDS "libstdc++-12-dev")
if(VESK_WITH_CONFIG)
  set(CPACK_DEBIAN_VESK_DEVELOPMENT_PACKAGE_RECOMMENDS "libtomlplusplus-dev")
endif()
set(CPACK_DEBIAN_VESK_DEVELOPMENT_PACKAGE_SUGGESTS "vesk, cmake | pkg-config")

set(CPACK_DEBIAN_VESK_RUNTIME_PACKAGE_NAME vesk)
set(CPACK_DEBIAN_VESK_RUNTIME_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_VESK_RUNTIME_DESCRIPTION
    "vesk command-line grammar tools
vesk-parse parses a command line with the vesk grammar and prints the record it becomes,
its help or its error, and completes in bash, zsh and fish. vesk-docs writes the manual
pages, the Markdown reference and the JSON description of a command line, and compares
two descriptions for changes that break a caller's command lines.")
# The tools' library dependencies as dpkg-shlibdeps reads them off the binaries.
set(CPACK_DEBIAN_VESK_RUNTIME_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_VESK_RUNTIME_PACKAGE_SUGGESTS "bash-completion | zsh | fish")

include(CPack)
