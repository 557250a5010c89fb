# The installed program: cmake --install, and the Debian package of make deb.
#
# The folders are bin/ and share/ under the prefix, not GNUInstallDirs' choices:
# the program knows it is installed by its help document in ../share/zentaro.

set(ZENTARO_PACKAGING ${CMAKE_CURRENT_SOURCE_DIR}/packaging)
set(ZENTARO_METAINFO example.zentaro.Zentaro.metainfo.xml)

# The metainfo names the release; it must be this version.
file(READ ${ZENTARO_PACKAGING}/${ZENTARO_METAINFO} metainfo)
if(NOT metainfo MATCHES "<release version=\"${PROJECT_VERSION}\"")
    message(FATAL_ERROR "${ZENTARO_METAINFO}: its first release is not version ${PROJECT_VERSION}")
endif()

install(TARGETS zentaro RUNTIME DESTINATION bin)
# The chart module, where an installed program looks for it (ProgramFolders).
install(TARGETS zentaro_charts LIBRARY DESTINATION ${ZENTARO_MODULES_DIR})
install(FILES doc/ZTR.HLP doc/dealer.txt DESTINATION share/zentaro)
install(FILES ${ZENTARO_PACKAGING}/zentaro.desktop DESTINATION share/applications)
install(FILES ${ZENTARO_PACKAGING}/${ZENTARO_METAINFO} DESTINATION share/metainfo)

# The icon, drawn at build time by the program's own icon code.
add_executable(zentaro_icons ${ZENTARO_PACKAGING}/MakeIcons.cpp shell/ProgramIcon.h shell/ProgramIcon.cpp)
target_include_directories(zentaro_icons PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(zentaro_icons PRIVATE Qt6::Gui zentaro_common_cfg)
set(icon_files ${CMAKE_CURRENT_BINARY_DIR}/icons/hicolor/scalable/apps/zentaro.svg)
foreach(size 16 32 48 64 128 256)
    list(APPEND icon_files ${CMAKE_CURRENT_BINARY_DIR}/icons/hicolor/${size}x${size}/apps/zentaro.png)
endforeach()
add_custom_command(OUTPUT ${icon_files}
    COMMAND zentaro_icons ${CMAKE_CURRENT_BINARY_DIR}/icons
    DEPENDS zentaro_icons
    COMMENT "Drawing the program's icons")

# The manual page and the package's changelog, compressed as Debian has them
# (-n: no name or time inside, so that a rebuild gives the same bytes).
set(zipped ${CMAKE_CURRENT_BINARY_DIR}/packaging/zentaro.1.gz ${CMAKE_CURRENT_BINARY_DIR}/packaging/changelog.gz)
add_custom_command(OUTPUT ${zipped}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/packaging
    COMMAND ${CMAKE_COMMAND} -E copy ${ZENTARO_PACKAGING}/zentaro.1 ${ZENTARO_PACKAGING}/changelog
        ${CMAKE_CURRENT_BINARY_DIR}/packaging
    COMMAND gzip -9nf ${CMAKE_CURRENT_BINARY_DIR}/packaging/zentaro.1 ${CMAKE_CURRENT_BINARY_DIR}/packaging/changelog
    DEPENDS ${ZENTARO_PACKAGING}/zentaro.1 ${ZENTARO_PACKAGING}/changelog
    VERBATIM)
add_custom_target(zentaro_install_files ALL DEPENDS ${icon_files} ${zipped})

install(DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/icons/hicolor DESTINATION share/icons)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/packaging/zentaro.1.gz DESTINATION share/man/man1)
install(FILES ${ZENTARO_PACKAGING}/copyright ${CMAKE_CURRENT_BINARY_DIR}/packaging/changelog.gz
    DESTINATION share/doc/zentaro)

# The Debian package. Its library dependencies are computed by dpkg-shlibdeps;
# what the program loads at run time is named: the platform plugins (the
# window system's), and as recommendations the Wayland platform plugin (a
# Wayland session then runs it natively, not through XWayland), the Polish
# standard buttons and the fonts that stand in for those of the layouts.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zentaro)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "draw results, wins and number statistics for a 20-of-80 lottery")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "Zentaro is a desktop companion for a daily number lottery in which 20\n"
    "numbers of 1 to 80 are drawn and a player stakes on a set of 1 to 10\n"
    "numbers. It keeps the draw results typed in or imported and the player's\n"
    "own named number sets, shows any draw day with the hits and the prize of\n"
    "a set, searches the stored draws for the wins of the sets, analyses how\n"
    "often and how long ago each number was drawn, and proposes numbers to play.\n"
    ".\n"
    "Its user interface is in Polish. The data is kept in ~/.local/share/Zentaro.")
set(CPACK_PACKAGE_CONTACT "The Zentaro project <maintainers@users.noreply.c-seed-55da3036.example>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland, qt6-translations-l10n, fonts-liberation")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
include(CPack)
