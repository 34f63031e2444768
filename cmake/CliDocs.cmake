# SPDX-License-Identifier: MIT
# vesk_add_cli_docs(): the manual pages and the bash, zsh and fish completion scripts of a
# program on the vesk::cmdline engine, made at build time from the program itself and
# installed where man and each shell look for them.
#
#   vesk_add_cli_docs(TARGET todo
#                     COMPLETE_ENV TODO_COMPLETE     # the variable complete_from_env reads
#                     DESCRIBE_ENV TODO_DESCRIBE     # the variable describe_from_env reads
#                     [DESCRIBE_TARGET target]       # the program that answers DESCRIBE_ENV,
#                                                    # when not TARGET itself
#                     [DATE YYYY-MM-DD]              # the pages' date (default: from
#                                                    # SOURCE_DATE_EPOCH, else the day built)
#                     [COMPONENT component]          # of the install rules
#                     [OUTPUT_DIR dir]               # default: <binary dir>/cli-docs/<name>
#                     [NO_INSTALL])
#
# With DESCRIBE_ENV the program is run with that variable set to "json", and vesk-docs
# (vesk::vesk-docs) writes one page per visible command from the description it prints,
# each compressed with `gzip -9n` (no name or time inside, so a build is reproducible) as
# share/man/man1/<page>.1.gz under OUTPUT_DIR; the description itself is kept there as
# <name>.json, for `vesk-docs diff`. With COMPLETE_ENV the program is run with it set to
# each shell's name, for its script:
#   share/bash-completion/completions/<name>   bash-completion loads it on first use
#   share/zsh/site-functions/_<name>           zsh autoloads it from its fpath
#   share/fish/vendor_completions.d/<name>.fish
# OUTPUT_DIR/share is laid out as an install is, so XDG_DATA_DIRS and MANPATH can point
# into the build. The install puts the same files under the prefix's share/ (the zsh
# script in zsh/vendor-completions for a prefix of /usr, where Debian's zsh looks). The
# name is the program's file name (the target's OUTPUT_NAME, else the target's name),
# which is also the name each script registers.
#
# The programs are run through CMAKE_CROSSCOMPILING_EMULATOR where it is set; a cross
# build without one makes nothing (and installs nothing of this), with a status message.
# Without vesk::vesk-docs (a vesk installed without its tools) or gzip there are no pages.
include_guard(GLOBAL)

if(VESK_CLI_DOCS_STEP)
  # The build step, run as `cmake -P` by the rule below.
  # run_to_file(VAR VALUE OUTPUT): runs the program with VAR=VALUE, its output to OUTPUT.
  function(run_to_file variable value output)
    set(ENV{${variable}} "${value}")
    execute_process(COMMAND ${EMULATOR} ${PROGRAM_${STEP_WHO}}
                    OUTPUT_FILE "${output}" RESULT_VARIABLE status ERROR_VARIABLE errors)
    unset(ENV{${variable}})
    if(NOT status EQUAL 0)
      message(FATAL_ERROR "${variable}=${value} ${PROGRAM_${STEP_WHO}}: status ${status}\n${errors}")
    endif()
  endfunction()

  # Written into a fresh folder that then replaces the last one whole: a page of a command
  # that is gone does not linger, and a step that fails leaves no partial set behind.
  set(next "${OUT}.new")
  file(REMOVE_RECURSE "${next}")
  file(MAKE_DIRECTORY "${next}/share")
  if(DESCRIBE_ENV)
    set(STEP_WHO DESCRIBE)
    run_to_file(${DESCRIBE_ENV} json "${next}/${NAME}.json")
    set(pages "${next}/pages")
    set(date_args "")
    if(DATE)
      set(date_args --date "${DATE}")
    endif()
    execute_process(COMMAND ${DOCS} man ${date_args} --description "${next}/${NAME}.json" "${pages}"
                    RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
      message(FATAL_ERROR "vesk-docs could not write the pages of ${NAME}: status ${status}")
    endif()
    file(MAKE_DIRECTORY "${next}/share/man/man1")
    file(GLOB written RELATIVE "${pages}" "${pages}/*.1")
    foreach(page IN LISTS written)
      execute_process(COMMAND "${GZIP}" -9n -c "${pages}/${page}"
                      OUTPUT_FILE "${next}/share/man/man1/${page}.gz" RESULT_VARIABLE status)
      if(NOT status EQUAL 0)
        message(FATAL_ERROR "gzip could not compress ${page}: status ${status}")
      endif()
    endforeach()
    file(REMOVE_RECURSE "${pages}")
  endif()
  if(COMPLETE_ENV)
    set(STEP_WHO COMPLETE)
    file(MAKE_DIRECTORY "${next}/share/bash-completion/completions"
         "${next}/share/zsh/site-functions" "${next}/share/fish/vendor_completions.d")
    run_to_file(${COMPLETE_ENV} bash "${next}/share/bash-completion/completions/${NAME}")
    run_to_file(${COMPLETE_ENV} zsh "${next}/share/zsh/site-functions/_${NAME}")
    run_to_file(${COMPLETE_ENV} fish "${next}/share/fish/vendor_completions.d/${NAME}.fish")
  endif()
  file(REMOVE_RECURSE "${OUT}")
  file(RENAME "${next}" "${OUT}")
  return()
endif()

include(GNUInstallDirs)
# zsh reads site-functions under /usr/local, but a distribution's own packages put
# completions in vendor-completions (Debian's zsh has no /usr/share/zsh/site-functions on
# its fpath).
if(CMAKE_INSTALL_PREFIX STREQUAL "/usr")
  set(_vesk_zsh_completions ${CMAKE_INSTALL_DATADIR}/zsh/vendor-completions)
else()
  set(_vesk_zsh_completions ${CMAKE_INSTALL_DATADIR}/zsh/site-functions)
endif()
set(VESK_INSTALL_ZSH_COMPLETIONS_DIR ${_vesk_zsh_completions} CACHE STRING
    "Where zsh completion scripts are installed, relative to the prefix")
unset(_vesk_zsh_completions)
find_program(VESK_GZIP gzip)
mark_as_advanced(VESK_GZIP)

function(vesk_add_cli_docs)
  cmake_parse_arguments(PARSE_ARGV 0 arg "NO_INSTALL"
                        "TARGET;COMPLETE_ENV;DESCRIBE_ENV;DESCRIBE_TARGET;DATE;COMPONENT;OUTPUT_DIR" "")
  if(arg_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "vesk_add_cli_docs: unknown arguments: ${arg_UNPARSED_ARGUMENTS}")
  endif()
  if(NOT arg_TARGET OR NOT TARGET ${arg_TARGET})
    message(FATAL_ERROR "vesk_add_cli_docs: TARGET must name an executable target")
  endif()
  if(NOT arg_COMPLETE_ENV AND NOT arg_DESCRIBE_ENV)
    message(FATAL_ERROR "vesk_add_cli_docs(${arg_TARGET}): give COMPLETE_ENV, DESCRIBE_ENV or both")
  endif()
  if(NOT arg_DESCRIBE_TARGET)
    set(arg_DESCRIBE_TARGET ${arg_TARGET})
  endif()
  get_target_property(name ${arg_TARGET} OUTPUT_NAME)
  if(NOT name)
    set(name ${arg_TARGET})
  endif()
  if(NOT arg_OUTPUT_DIR)
    set(arg_OUTPUT_DIR ${CMAKE_CURRENT_BINARY_DIR}/cli-docs/${name})
  endif()
  if(CMAKE_CROSSCOMPILING AND NOT CMAKE_CROSSCOMPILING_EMULATOR)
    message(STATUS "${name}: cross-compiling without an emulator, its pages and completion "
                   "scripts are not made")
    return()
  endif()
  set(emulator "")
  if(CMAKE_CROSSCOMPILING)
    set(emulator ${CMAKE_CROSSCOMPILING_EMULATOR})
  endif()

  set(describe_env "")
  set(docs "")
  set(depends ${arg_TARGET} ${arg_DESCRIBE_TARGET})
  if(arg_DESCRIBE_ENV)
    if(NOT TARGET vesk::vesk-docs)
      message(STATUS "${name}: vesk::vesk-docs not found (a vesk without its tools), no pages")
    elseif(NOT VESK_GZIP)
      message(STATUS "${name}: gzip not found, no pages")
    else()
      set(describe_env ${arg_DESCRIBE_ENV})
      # Ours, built here (for the target, so run as the programs are), or an installed one.
      get_target_property(docs_target vesk::vesk-docs ALIASED_TARGET)
      if(docs_target)
        set(docs ${emulator} $<TARGET_FILE:${docs_target}>)
        list(APPEND depends ${docs_target})
      else()
        set(docs $<TARGET_FILE:vesk::vesk-docs>)
        list(APPEND depends $<TARGET_FILE:vesk::vesk-docs>)
      endif()
    endif()
  endif()
  if(NOT describe_env AND NOT arg_COMPLETE_ENV)
    return()
  endif()

  set(stamp ${arg_OUTPUT_DIR}.stamp)
  add_custom_command(
    OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -DVESK_CLI_DOCS_STEP=ON -DOUT=${arg_OUTPUT_DIR} -DNAME=${name}
            "-DEMULATOR=${emulator}"
            -DPROGRAM_COMPLETE=$<TARGET_FILE:${arg_TARGET}>
            -DPROGRAM_DESCRIBE=$<TARGET_FILE:${arg_DESCRIBE_TARGET}>
            -DCOMPLETE_ENV=${arg_COMPLETE_ENV} -DDESCRIBE_ENV=${describe_env}
            "-DDOCS=${docs}" -DGZIP=${VESK_GZIP} -DDATE=${arg_DATE}
            -P ${CMAKE_CURRENT_FUNCTION_LIST_FILE}
    COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
    DEPENDS ${depends} ${CMAKE_CURRENT_FUNCTION_LIST_FILE}
    COMMENT "Writing the pages and completion scripts of ${name}"
    VERBATIM)
  add_custom_target(${arg_TARGET}_cli_docs ALL DEPENDS ${stamp})

  if(arg_NO_INSTALL)
    return()
  endif()
  set(component "")
  if(arg_COMPONENT)
    set(component COMPONENT ${arg_COMPONENT})
  endif()
  set(share ${arg_OUTPUT_DIR}/share)
  if(describe_env)
    install(DIRECTORY ${share}/man/man1/ DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 ${component}
            FILES_MATCHING PATTERN "*.1.gz")
  endif()
  if(arg_COMPLETE_ENV)
    install(FILES ${share}/bash-completion/completions/${name}
            DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions ${component})
    install(FILES ${share}/zsh/site-functions/_${name}
            DESTINATION ${VESK_INSTALL_ZSH_COMPLETIONS_DIR} ${component})
    install(FILES ${share}/fish/vendor_completions.d/${name}.fish
            DESTINATION ${CMAKE_INSTALL_DATADIR}/fish/vendor_completions.d ${component})
  endif()
endfunction()
