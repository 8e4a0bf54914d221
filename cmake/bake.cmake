# Bakes data/ into ${VORSA_PACK_DIR}, the folder the game loads, and writes one header of typed
# asset names per subfolder of each part into ${VORSA_GEN_DIR}/assets/ (data/chapter1/rooms gives
# assets/chapter1/rooms.hpp), and one per part that includes them all (assets/chapter1.hpp). The
# tool keeps its own record of what it has baked, so a run with nothing changed does nothing, and
# a header whose names did not change is not rewritten (so adding a sprite rebuilds only the code
# that includes its folder). It also writes each part's set of rooms (assets/chapter1_rooms.hpp).

set(VORSA_PACK_DIR ${CMAKE_BINARY_DIR}/pack)
# What has been baked is kept by content, so builds that share a cache (the sanitizer build
# points at the default build's) bake nothing twice.
set(VORSA_BAKE_CACHE "" CACHE PATH "Where the bake keeps what it has baked (default: beside the pack)")
if(VORSA_BAKE_CACHE)
  set(bake_cache --cache ${VORSA_BAKE_CACHE})
else()
  set(bake_cache)
endif()
file(GLOB data_folders LIST_DIRECTORIES true CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/data/*)
set(asset_headers)
foreach(folder ${data_folders})
  if(IS_DIRECTORY ${folder})
    get_filename_component(stem ${folder} NAME)
    # The part's header, and its set of rooms: every header the bake writes is named here, so
    # that a build which bakes anew waits for it before it judges what the headers changed.
    list(APPEND asset_headers ${VORSA_GEN_DIR}/assets/${stem}.hpp
         ${VORSA_GEN_DIR}/assets/${stem}_rooms.hpp)
    file(GLOB subfolders LIST_DIRECTORIES true CONFIGURE_DEPENDS ${folder}/*)
    foreach(sub ${subfolders})
      if(IS_DIRECTORY ${sub})
        get_filename_component(substem ${sub} NAME)
        list(APPEND asset_headers ${VORSA_GEN_DIR}/assets/${stem}/${substem}.hpp)
      endif()
    endforeach()
  endif()
endforeach()

include(ProcessorCount)
ProcessorCount(cores)
if(DEFINED ENV{VORSA_JOBS})
  set(cores $ENV{VORSA_JOBS})
endif()

add_custom_target(bake-data ALL
  COMMAND bake --data ${CMAKE_SOURCE_DIR}/data --pack ${VORSA_PACK_DIR}
          --headers ${VORSA_GEN_DIR}/assets --jobs ${cores} ${bake_cache}
  BYPRODUCTS ${asset_headers}
  WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
  COMMENT "Baking data"
  USES_TERMINAL)
add_dependencies(bake-data bake)
