# Project-wide warning flags, applied per target with bubble_warnings(target).
function(bubble_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wno-unused-parameter
    -Wshadow -Wnon-virtual-dtor -Wimplicit-fallthrough
    $<$<COMPILE_LANGUAGE:CXX>:-Wold-style-cast -Wsuggest-override -Woverloaded-virtual>)
  if(EMSCRIPTEN)
    # EM_ASM's JavaScript is not C++: its $0 arguments and its forms without arguments are its own.
    target_compile_options(${target} PRIVATE -Wno-dollar-in-identifier-extension -Wno-gnu-zero-variadic-macro-arguments)
  endif()
  if(BUBBLE_WARNINGS_AS_ERRORS)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()
