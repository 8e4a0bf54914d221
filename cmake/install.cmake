# Installation: the game, its pack, and what a desktop needs to list it. `cmake --install`
# lays it out as bin/vorsa beside share/vorsa/pack, which the game finds from where it runs;
# `cpack` (in the build folder) wraps the same layout in a .deb.

include(GNUInstallDirs)

install(TARGETS vorsa RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The pack as the game reads it: the bake's own records stay behind.
install(DIRECTORY ${VORSA_PACK_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/vorsa/pack
        PATTERN bake-manifest.txt EXCLUDE
        PATTERN listing.tsv EXCLUDE)

# The desktop icon is the game's own picture, baked into the palette like every other, and
# enlarged without smoothing to the sizes a desktop asks for.
set(icon_dir ${CMAKE_BINARY_DIR}/icons)
set(icon_sizes 64 128 256)
set(icon_files)
foreach(size ${icon_sizes})
  math(EXPR zoom "${size} / 64")
  list(APPEND icon_files ${icon_dir}/${size}/vorsa.png)
  add_custom_command(OUTPUT ${icon_dir}/${size}/vorsa.png
    COMMAND ${CMAKE_COMMAND} -E make_directory ${icon_dir}/${size}
    COMMAND devtool frame spr_ZQ_icon ${icon_dir}/${size}/vorsa.png --zoom ${zoom}
    DEPENDS devtool bake-data ${CMAKE_SOURCE_DIR}/data/shell/pictures/spr_ZQ_icon.svg
    COMMENT "Drawing the ${size} px desktop icon")
  install(FILES ${icon_dir}/${size}/vorsa.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
add_custom_target(desktop-icons ALL DEPENDS ${icon_files})
add_dependencies(desktop-icons bake-data devtool)

# One id names the game to the desktop and the software centre: the desktop entry is its file
# name, the description its id.
set(VORSA_APP_ID com.kolvest.vorsa)
# Where the software centre finds the README's pictures: the repository's docs/shots, served.
set(VORSA_SHOTS_URL "https://vorsa.invalid/docs/shots"
    CACHE STRING "The web address of the repository's docs/shots")
install(FILES ${CMAKE_SOURCE_DIR}/packaging/${VORSA_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
configure_file(${CMAKE_SOURCE_DIR}/packaging/${VORSA_APP_ID}.metainfo.xml
               ${CMAKE_BINARY_DIR}/packaging/${VORSA_APP_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/packaging/${VORSA_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The pack carries glyphs of the Japanese face and notes played on the soundfont; their
# licences travel with them.
set(licence_dir ${CMAKE_INSTALL_DOCDIR})
foreach(pair "fonts-dotgothic16;DotGothic16" "timgm6mb-soundfont;TimGM6mb")
  list(GET pair 0 package)
  list(GET pair 1 stem)
  set(copyright /usr/share/doc/${package}/copyright)
  if(NOT EXISTS ${copyright})
    message(FATAL_ERROR "${copyright} is missing: install ${package} (packages.txt lists it)")
  endif()
  install(FILES ${copyright} DESTINATION ${licence_dir} RENAME ${stem}-licence.txt)
endforeach()
install(FILES ${CMAKE_SOURCE_DIR}/README.md ${CMAKE_SOURCE_DIR}/packaging/copyright
        DESTINATION ${licence_dir})

set(CPACK_PACKAGE_NAME vorsa)
set(CPACK_PACKAGE_VENDOR Kolvest)
set(CPACK_PACKAGE_CONTACT "Kolvest <dev@vorsa.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "top-down horror adventure in the woods and the house")
set(CPACK_PACKAGE_DESCRIPTION
    "John drives north on Larch Road, where a boy went missing six weeks ago, to the house at the\nend of it. Walk the woods and the house with a cross for a light, read what the house left\nbehind, and choose with one bullet how the night ends. English and Japanese; keyboard or pad.")
set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
include(CPack)
