# Project-wide warning flags, applied per target with bubble_warnings(target).
function(bubble_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wno-unused-parameter
    -Wshadow -Wnon-virtual-dtor -Wimplicit-fallthrough
    $<$<COMPILE_LANGUAGE:CXX>:-Wold-style-cast -Wsuggest-override -Woverloaded-virtual>)
  if(BUBBLE_WARNINGS_AS_ERRORS)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()
