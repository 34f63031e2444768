# SPDX-License-Identifier: MIT
# Debian packages from the build (`cpack -G DEB`, or `cmake --workflow --preset deb`,
# which configures for /usr): the two a distribution would ship.
#   libvesk-dev  headers, static libraries, the CMake package and the pkg-config files
#                (install component vesk_development);
#   vesk         vesk-parse and vesk-docs with their manual pages and completion scripts
#                (component vesk_runtime).
# Both are built from the one source, whose files packaging/debian/ describes for Debian:
# each package gets its copyright file and changelogs in /usr/share/doc/<package>.
set(CPACK_PACKAGE_NAME vesk)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The vesk developers")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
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
set(CPACK_DEBIAN_PACKAGE_SOURCE vesk)
# The packaging's own version after the upstream one (7.0.0-1): a package rebuilt with
# other packaging gets a new revision, the libraries keep their version. The latest entry
# of packaging/debian/changelog must name it.
set(VESK_DEBIAN_REVISION 1 CACHE STRING "The Debian revision of the packages' version")
set(CPACK_DEBIAN_PACKAGE_RELEASE ${VESK_DEBIAN_REVISION})
# The tools without their symbol tables, as Debian ships programs (the archives keep
# theirs: CMake never strips a static library).
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_VESK_DEVELOPMENT_PACKAGE_NAME libvesk-dev)
set(CPACK_DEBIAN_VESK_DEVELOPMENT_PACKAGE_SECTION libdevel)
# (The first line is the synopsis; dpkg's indentation of the rest is CPack's.)
# (lintian takes no line of the extended description over 80 columns, dpkg's space
# included.)
set(CPACK_DEBIAN_VESK_DEVELOPMENT_DESCRIPTION
    "vesk command-line libraries: development files
Headers, static libraries, CMake package and pkg-config files of vesk::text
(UTF-8, escaping, decimal numbers, wrapping), vesk::cmdline (a declarative
command-line parser with help, completion, manual pages and a command-line
description), vesk::cli (the vesk grammar), vesk::harness (a unit-test
harness and runner) and, where built, vesk::config (TOML config files).
The headers need ${VESK_USER_STANDARD_TEXT}.")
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
    "tools for the vesk command-line grammar
vesk-parse parses a command line with the vesk grammar and prints the record
it becomes, its help or its error, and completes in bash, zsh and fish.
vesk-docs writes the manual pages, the Markdown reference and the JSON
description of a command line, and compares two descriptions for changes
that break a caller's command lines.")
# The tools' library dependencies as dpkg-shlibdeps reads them off the binaries.
set(CPACK_DEBIAN_VESK_RUNTIME_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_VESK_RUNTIME_PACKAGE_SUGGESTS "bash-completion | zsh | fish")

# /usr/share/doc/<package>: the copyright file (machine-readable, one for the whole
# source), the Debian changelog and the upstream one, compressed with -n so the packages
# stay reproducible. EXCLUDE_FROM_ALL: only the packages' per-component installs take
# them; `cmake --install` of a build leaves them out.
file(STRINGS ${PROJECT_SOURCE_DIR}/packaging/debian/changelog _vesk_debian_latest LIMIT_COUNT 1)
string(REGEX MATCH "^vesk \\(([^)]*)\\)" _vesk_debian_match "${_vesk_debian_latest}")
if(NOT CMAKE_MATCH_1 STREQUAL "${PROJECT_VERSION}-${VESK_DEBIAN_REVISION}")
  message(WARNING "packaging/debian/changelog: the latest entry is for '${CMAKE_MATCH_1}', "
                  "not for the packages' version ${PROJECT_VERSION}-${VESK_DEBIAN_REVISION}: "
                  "add one before making packages")
endif()
set(_vesk_debian_docs ${PROJECT_SOURCE_DIR}/packaging/debian/copyright)
find_program(VESK_GZIP gzip)
if(VESK_GZIP)
  set(_vesk_debian_sources packaging/debian/changelog CHANGELOG.md)
  set(_vesk_debian_changelogs ${PROJECT_BINARY_DIR}/debian/changelog.Debian.gz
                              ${PROJECT_BINARY_DIR}/debian/changelog.gz)
  foreach(source output IN ZIP_LISTS _vesk_debian_sources _vesk_debian_changelogs)
    add_custom_command(OUTPUT ${output}
                       COMMAND sh -c "\"$0\" -9n -c \"$1\" > \"$2\""
                               ${VESK_GZIP} ${PROJECT_SOURCE_DIR}/${source} ${output}
                       DEPENDS ${PROJECT_SOURCE_DIR}/${source}
                       VERBATIM)
  endforeach()
  add_custom_target(vesk_debian_changelogs ALL DEPENDS ${_vesk_debian_changelogs})
  list(APPEND _vesk_debian_docs ${_vesk_debian_changelogs})
else()
  message(WARNING "gzip not found: the Debian packages would have no changelogs")
endif()
foreach(component IN LISTS CPACK_COMPONENTS_ALL)
  string(TOUPPER ${component} _upper)
  set(_package ${CPACK_DEBIAN_${_upper}_PACKAGE_NAME})
  install(FILES ${_vesk_debian_docs}
          DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/${_package}
          COMPONENT ${component} EXCLUDE_FROM_ALL)
  # What lintian is told to take as it is, each with its reason in the file.
  install(FILES ${PROJECT_SOURCE_DIR}/packaging/debian/${_package}.lintian-overrides
          DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides
          RENAME ${_package}
          COMPONENT ${component} EXCLUDE_FROM_ALL)
endforeach()

include(CPack)
