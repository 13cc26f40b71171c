# Warnings for the project's own targets, when it is built on its own. They are private to each
# target, so nothing reaches a consumer; turning them into errors is left to the developer presets
# (CMAKE_COMPILE_WARNING_AS_ERROR), so that a newer compiler never breaks a user's build.
function(computations_warnings target)
  if(NOT PROJECT_IS_TOP_LEVEL)
    return()
  endif()
  target_compile_options(${target} PRIVATE
    $<$<CXX_COMPILER_ID:GNU,Clang,AppleClang>:
      -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wsign-conversion -Wold-style-cast
      -Wcast-align -Wnon-virtual-dtor -Woverloaded-virtual -Wnull-dereference -Wformat=2
      -Wimplicit-fallthrough -Wmissing-declarations -Wundef>
    $<$<CXX_COMPILER_ID:GNU>:
      -Wduplicated-cond -Wduplicated-branches -Wlogical-op -Wuseless-cast>)
endfunction()
