# One CMake library per top-level folder of the game.
#
# Each library sees only the folders it depends on: for every library an include root is made
# under the build folder holding links to its own folder and to those of its dependencies, so
# `#include "chapter1/..."` from shell/ does not compile. Includes are written from that root
# ("engine/world.hpp"), never with "..".

set(VORSA_GEN_DIR ${CMAKE_BINARY_DIR}/gen)

function(vorsa_layer name)
  cmake_parse_arguments(L "ASSETS" "" "DEPENDS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${name}/*.cpp)
  if(NOT sources)
    # A layer whose code has not been written yet still links.
    set(sources ${CMAKE_BINARY_DIR}/empty-layer.cpp)
    file(WRITE ${sources} "")
  endif()
  add_library(${name} STATIC ${sources})
  set_property(GLOBAL APPEND PROPERTY VORSA_LAYERS ${name})
  set(root ${CMAKE_BINARY_DIR}/include-roots/${name})
  file(MAKE_DIRECTORY ${root})
  foreach(dir ${name} ${L_DEPENDS})
    if(NOT EXISTS ${root}/${dir})
      file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${dir} ${root}/${dir} SYMBOLIC)
    endif()
  endforeach()
  target_include_directories(${name} PUBLIC ${root})
  target_link_libraries(${name} PUBLIC ${L_DEPENDS})
  vorsa_strict(${name})
  if(L_ASSETS)
    target_include_directories(${name} PUBLIC ${VORSA_GEN_DIR})
    add_dependencies(${name} bake-data)
  endif()
endfunction()

# Object types and room start code register themselves from static objects in their own .cpp
# files (VORSA_OBJECT, RoomStart). Nothing else refers to those files, so a plain static link
# would drop them and rooms would find no type of that name. Programs that run the game (the
# game, the developer's tool, the tests) link every layer whole instead.
function(vorsa_link_game target)
  target_link_libraries(${target} PRIVATE ${ARGN})
  get_property(layers GLOBAL PROPERTY VORSA_LAYERS)
  list(JOIN layers "," joined)
  set_property(TARGET ${target} PROPERTY LINK_LIBRARY_OVERRIDE "WHOLE_ARCHIVE,${joined}")
endfunction()
