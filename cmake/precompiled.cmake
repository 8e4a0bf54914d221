# Nearly all the text a file of ours compiles is the standard library, which every file used to
# read again. It is compiled once, into a precompiled header that our libraries, programs and
# tests share. It holds only the standard library and other projects' headers, never a layer's
# own: those stay behind the include roots (cmake/layers.cmake), so an include that points the
# wrong way still fails to build. -DCMAKE_DISABLE_PRECOMPILE_HEADERS=ON builds without it, which
# shows a file that uses a standard header it does not include.

set(VORSA_STD_HEADERS <algorithm> <array> <bitset> <cmath> <cstddef> <cstdint> <functional>
    <initializer_list> <map> <memory> <optional> <set> <span> <string> <string_view>
    <type_traits> <variant> <vector>)

# vorsa_precompiled_header(NAME LIBRARIES lib... HEADERS header...): a target that only compiles
# the header, for others to reuse. The compiler takes a precompiled header only into files
# compiled with the same macros, so it is compiled as our own code is and with what the given
# libraries ask of their users (the window library's -D_REENTRANT, say).
function(vorsa_precompiled_header name)
  cmake_parse_arguments(H "" "" "LIBRARIES;HEADERS" ${ARGN})
  set(empty ${CMAKE_BINARY_DIR}/${name}.cpp)
  if(NOT EXISTS ${empty})
    file(WRITE ${empty} "")
  endif()
  add_library(${name} OBJECT ${empty})
  target_link_libraries(${name} PRIVATE ${H_LIBRARIES})
  vorsa_strict(${name})
  target_precompile_headers(${name} PRIVATE ${H_HEADERS})
endfunction()

# For the game's layers and the tools above them, and for what also links the platform.
vorsa_precompiled_header(vorsa_std LIBRARIES fmt::fmt HEADERS ${VORSA_STD_HEADERS})
vorsa_precompiled_header(vorsa_std_platform LIBRARIES fmt::fmt PkgConfig::SDL2
                         HEADERS ${VORSA_STD_HEADERS})

# vorsa_precompiled(TARGET [FROM HEADER_TARGET]): the target's files are compiled against a
# shared header, vorsa_std unless another is named.
function(vorsa_precompiled target)
  cmake_parse_arguments(P "" "FROM" "" ${ARGN})
  if(NOT P_FROM)
    set(P_FROM vorsa_std)
  endif()
  target_precompile_headers(${target} REUSE_FROM ${P_FROM})
endfunction()
