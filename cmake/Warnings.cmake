# One place for the warning policy. vesk_warnings(target) sets it on one of our own
# targets as a PRIVATE option, so it never reaches a project that links ours; -Werror
# only when we are the top-level project (VESK_WARNINGS_AS_ERRORS).
function(vesk_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic)
  if(VESK_WARNINGS_AS_ERRORS)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()
