# One place for the warning policy: every target of ours links vesk::warnings.
add_library(vesk_warnings INTERFACE)
add_library(vesk::warnings ALIAS vesk_warnings)
target_compile_options(vesk_warnings INTERFACE -Wall -Wextra -Wpedantic -Werror)
