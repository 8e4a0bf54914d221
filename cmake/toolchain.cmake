# Compiler settings shared by every target of the project.

find_program(CCACHE_PROGRAM ccache)
if(CCACHE_PROGRAM)
  # A file compiled against the precompiled header (cmake/precompiled.cmake) is cached only when
  # the cache may trust the header's macros and file times; without this every such file misses.
  set(launcher env CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
               ${CCACHE_PROGRAM})
  set(CMAKE_C_COMPILER_LAUNCHER ${launcher})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${launcher})
endif()

# The quick linker for builds that are rebuilt all day; a release is linked by the system's own,
# which packs the program's relative relocations (below).
find_program(MOLD_PROGRAM mold)
if(MOLD_PROGRAM)
  add_link_options($<$<NOT:$<CONFIG:Release>>:-fuse-ld=mold>)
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
    # It also forgets that the standard library read from a precompiled header is a system
    # header, and warns of copies out of bounds inside its string concatenation, where none can
    # happen. With the precompiled header those warnings are off; the sanitizer build checks
    # every access as it runs, and a build without the header warns as before.
    if(NOT CMAKE_DISABLE_PRECOMPILE_HEADERS)
      target_compile_options(${target} PRIVATE -Wno-array-bounds -Wno-stringop-overflow)
    endif()
  endif()
endfunction()

if(VORSA_CONSOLE)
  add_compile_definitions(VORSA_PLATFORM_CONSOLE=1)
endif()

# Of what a picture costs, most is the renderer's and the screen filters' work on its pixels,
# and those two files are built for speed (see the top CMakeLists.txt); of the rest of the game's
# code, every page that the start touches stays in memory: a release build is made for size, and
# drops what nothing calls.
if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
  set(CMAKE_CXX_FLAGS_RELEASE "-Os -DNDEBUG")
  set(CMAKE_C_FLAGS_RELEASE "-Os -DNDEBUG")
  add_compile_options($<$<CONFIG:Release>:-ffunction-sections> $<$<CONFIG:Release>:-fdata-sections>)
  add_link_options($<$<CONFIG:Release>:-Wl,--gc-sections>)
  # The loader reads the program's relocations whole at each start; packed, they are 50 KB
  # instead of 870, and that much less of the program is kept in memory.
  include(CheckLinkerFlag)
  check_linker_flag(CXX "-Wl,-z,pack-relative-relocs" VORSA_PACKED_RELOCATIONS)
  if(VORSA_PACKED_RELOCATIONS)
    add_link_options($<$<CONFIG:Release>:-Wl,-z,pack-relative-relocs>)
  endif()
endif()
