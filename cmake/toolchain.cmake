# Compiler settings shared by every target of the project.

find_program(CCACHE_PROGRAM ccache)
if(CCACHE_PROGRAM)
  set(CMAKE_C_COMPILER_LAUNCHER ${CCACHE_PROGRAM})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${CCACHE_PROGRAM})
endif()

find_program(MOLD_PROGRAM mold)
if(MOLD_PROGRAM)
  add_link_options(-fuse-ld=mold)
endif()

# Our own code builds without a warning; vorsa_strict() is applied to each of our targets.
function(vorsa_strict target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor
                         -Wold-style-cast -Wcast-align -Wnull-dereference -Wdouble-promotion
                         -Wformat=2 -Wimplicit-fallthrough -Werror)
  # GCC 12 at -O3 warns of overlapping copies inside the standard library's own string
  # concatenation, where none can happen; the warning stays, only it does not stop the build.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    target_compile_options(${target} PRIVATE -Wno-error=restrict)
  endif()
endfunction()

if(VORSA_CONSOLE)
  add_compile_definitions(VORSA_PLATFORM_CONSOLE=1)
endif()
