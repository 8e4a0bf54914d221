# One CMake library per top-level folder of the game, and one for each folder inside them that is a
# layer of its own (the prologue).
#
# Each library sees only the folders it depends on: for every library an include root is made
# under the build folder holding links to its own folder and to those of its dependencies, so
# `#include "chapter1/..."` from shell/ does not compile. Includes are written from that root
# ("engine/world.hpp"), never with "..".

set(VORSA_GEN_DIR ${CMAKE_BINARY_DIR}/gen)

# A layer's folder is its name, or DIR for one that lies inside another layer's folder (the
# prologue's chapter2/prologue in chapter 2's): the outer layer compiles none of it, and a root
# that does not hold the inner layer shows the outer folder without it, so the outer layer cannot
# include the inner one.

# Makes ${root}/${dir} show the source folder ${dir} without the folders in ${ARGN}: a link to
# the whole folder when none of them lies inside it, else a folder of links to its other entries.
function(vorsa_show_folder root dir)
  set(hidden)
  foreach(h ${ARGN})
    if(h MATCHES "^${dir}/")
      list(APPEND hidden ${h})
    endif()
  endforeach()
  set(at ${root}/${dir})
  if(NOT hidden)
    if(IS_DIRECTORY ${at} AND NOT IS_SYMLINK ${at})
      message(FATAL_ERROR "${at} is a folder where a link belongs: remove ${root} and configure again")
    endif()
    if(NOT EXISTS ${at})
      get_filename_component(parent ${at} DIRECTORY)
      file(MAKE_DIRECTORY ${parent})
      file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${dir} ${at} SYMBOLIC)
    endif()
    return()
  endif()
  if(IS_SYMLINK ${at})
    file(REMOVE ${at})
  endif()
  file(MAKE_DIRECTORY ${at})
  file(GLOB entries CONFIGURE_DEPENDS LIST_DIRECTORIES true RELATIVE ${CMAKE_SOURCE_DIR}
       ${CMAKE_SOURCE_DIR}/${dir}/*)
  foreach(entry ${entries})
    if(NOT entry IN_LIST hidden)
      vorsa_show_folder(${root} ${entry} ${hidden})
    endif()
  endforeach()
endfunction()

# The include root of a layer: its own folder and those of its dependencies, without the inner
# layers it does not depend on.
function(vorsa_include_root name)
  set(root ${CMAKE_BINARY_DIR}/include-roots/${name})
  get_target_property(deps ${name} VORSA_DEPENDS)
  set(visible ${name})
  if(deps)
    list(APPEND visible ${deps})
  endif()
  set(dirs)
  foreach(layer ${visible})
    get_target_property(dir ${layer} VORSA_DIR)
    list(APPEND dirs ${dir})
  endforeach()
  set(hidden)
  get_property(layers GLOBAL PROPERTY VORSA_LAYERS)
  foreach(layer ${layers})
    get_target_property(dir ${layer} VORSA_DIR)
    if(NOT layer IN_LIST visible)
      list(APPEND hidden ${dir})
    endif()
  endforeach()
  file(MAKE_DIRECTORY ${root})
  # A layer that no longer depends on another loses that one's folder, so the build holds it to it.
  set(tops)
  foreach(dir ${dirs})
    string(REGEX REPLACE "/.*" "" top ${dir})
    list(APPEND tops ${top})
  endforeach()
  file(GLOB shown LIST_DIRECTORIES true RELATIVE ${root} ${root}/*)
  foreach(entry ${shown})
    if(NOT entry IN_LIST tops)
      file(REMOVE_RECURSE ${root}/${entry})
    endif()
  endforeach()
  foreach(dir ${dirs})
    # A folder inside another shown one is shown with it.
    set(within FALSE)
    foreach(other ${dirs})
      if(dir MATCHES "^${other}/")
        set(within TRUE)
      endif()
    endforeach()
    if(NOT within)
      vorsa_show_folder(${root} ${dir} ${hidden})
    endif()
  endforeach()
endfunction()

# Lays out every layer's include root, once all the layers are declared: an inner layer hides its
# folder from the roots of layers declared before it.
function(vorsa_include_roots)
  get_property(layers GLOBAL PROPERTY VORSA_LAYERS)
  foreach(layer ${layers})
    vorsa_include_root(${layer})
  endforeach()
endfunction()

function(vorsa_layer name)
  cmake_parse_arguments(L "ASSETS" "DIR" "DEPENDS;PRECOMPILED" ${ARGN})
  if(NOT L_DIR)
    set(L_DIR ${name})
  endif()
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${L_DIR}/*.cpp)
  if(NOT sources)
    # A layer whose code has not been written yet still links.
    set(sources ${CMAKE_BINARY_DIR}/empty-layer.cpp)
    file(WRITE ${sources} "")
  endif()
  add_library(${name} STATIC ${sources})
  set_target_properties(${name} PROPERTIES VORSA_DIR ${L_DIR} VORSA_DEPENDS "${L_DEPENDS}")
  # An outer layer declared before this one leaves this one's sources to it.
  get_property(layers GLOBAL PROPERTY VORSA_LAYERS)
  foreach(outer ${layers})
    get_target_property(outerDir ${outer} VORSA_DIR)
    if(L_DIR MATCHES "^${outerDir}/")
      get_target_property(outerSources ${outer} SOURCES)
      list(FILTER outerSources EXCLUDE REGEX "^${CMAKE_SOURCE_DIR}/${L_DIR}/")
      set_property(TARGET ${outer} PROPERTY SOURCES ${outerSources})
    endif()
  endforeach()
  set_property(GLOBAL APPEND PROPERTY VORSA_LAYERS ${name})
  target_include_directories(${name} PUBLIC ${CMAKE_BINARY_DIR}/include-roots/${name})
  target_link_libraries(${name} PUBLIC ${L_DEPENDS})
  vorsa_strict(${name})
  vorsa_precompiled(${name} ${L_PRECOMPILED})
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
