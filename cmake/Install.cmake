# Installing Vorlane as Linux software: `cmake --install` (the Makefile's install, with PREFIX and
# DESTDIR) and the Debian package (`make deb`, CPack).
#
#   bin/                                   vorlane-sim, vorlane-studio
#   lib/vorlane/Vorlane.so                 the effect module, private to the programs
#   lib/frei0r-1/vorlane.so                the frei0r filter, where ffmpeg, MLT and GStreamer look
#   share/applications, icons, metainfo    the studio's desktop entry, icon and AppStream metadata
#   share/mime/packages/vorlane.xml        the project files' type, which the studio opens
#   share/man/man1                         the programs' manual pages, written from their --help
#   share/doc/vorlane                      copyright and changelog
include(GNUInstallDirs)

# The module is not a library other programs link: it lives in a folder of its own, which the
# programs find from their own folder, so that an installation moved elsewhere still works.
set(VORLANE_MODULE_INSTALL_DIR "lib/vorlane")
file(RELATIVE_PATH module_from_programs "/${CMAKE_INSTALL_BINDIR}" "/${VORLANE_MODULE_INSTALL_DIR}/Vorlane.so")
target_compile_definitions(vorlane_sim PRIVATE VORLANE_INSTALLED_MODULE="${module_from_programs}")

set(VORLANE_APP_ID org.vorlane.Studio)
set(packaging "${PROJECT_SOURCE_DIR}/packaging")
set(generated "${PROJECT_BINARY_DIR}/packaging")

install(TARGETS vorlane-sim vorlane-studio RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}")
install(TARGETS Vorlane LIBRARY DESTINATION "${VORLANE_MODULE_INSTALL_DIR}")

# The studio on the desktop: its menu entry, icon (the SVG, and PNG sizes rendered from it), AppStream
# metadata and the project files' type.
install(FILES "${packaging}/${VORLANE_APP_ID}.desktop" DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
install(FILES "${packaging}/${VORLANE_APP_ID}.svg" DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps")
set(icon_sizes 16 24 32 48 64 128 256)
set(icon_files)
foreach(size ${icon_sizes})
    list(APPEND icon_files "${generated}/icons/${size}x${size}/apps/${VORLANE_APP_ID}.png")
endforeach()
add_custom_command(
    OUTPUT ${icon_files}
    COMMAND vorlane-icon-pictures "${packaging}/${VORLANE_APP_ID}.svg" "${generated}/icons" ${icon_sizes}
    DEPENDS vorlane-icon-pictures "${packaging}/${VORLANE_APP_ID}.svg"
    COMMENT "Rendering the studio's icon")
install(DIRECTORY "${generated}/icons/" DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor")
configure_file("${packaging}/${VORLANE_APP_ID}.metainfo.xml" "${generated}/${VORLANE_APP_ID}.metainfo.xml" @ONLY)
install(FILES "${generated}/${VORLANE_APP_ID}.metainfo.xml" DESTINATION "${CMAKE_INSTALL_DATADIR}/metainfo")
install(FILES "${packaging}/vorlane-mime.xml" DESTINATION "${CMAKE_INSTALL_DATADIR}/mime/packages" RENAME vorlane.xml)

# The manual pages, written from the programs' own help by help2man when it is there.
find_program(HELP2MAN help2man)
set(man_pages)
if(HELP2MAN)
    foreach(program vorlane-sim vorlane-studio)
        if(program STREQUAL "vorlane-sim")
            set(name "apply the Vorlane effect in a simulated compositing host, from the command line")
        else()
            set(name "edit and play the Vorlane effect in a window")
        endif()
        set(page "${generated}/man/${program}.1")
        add_custom_command(
            OUTPUT "${page}" "${page}.gz"
            COMMAND "${CMAKE_COMMAND}" "-DPROGRAM=$<TARGET_FILE:${program}>" "-DNAME=${name}"
                    "-DVERSION=${PROJECT_VERSION}" "-DINCLUDE=${packaging}/${program}.h2m" "-DOUTPUT=${page}"
                    -P "${PROJECT_SOURCE_DIR}/cmake/ManPage.cmake"
            DEPENDS ${program} "${packaging}/${program}.h2m" "${PROJECT_SOURCE_DIR}/cmake/ManPage.cmake"
            COMMENT "Writing the manual page of ${program}")
        list(APPEND man_pages "${page}" "${page}.gz")
        install(FILES "${page}.gz" DESTINATION "${CMAKE_INSTALL_MANDIR}/man1")
    endforeach()
else()
    message(STATUS "help2man not found: the manual pages are not written")
endif()

# Debian's documentation files: the copyright, and the changelog compressed as Debian ships it.
set(changelog "${generated}/changelog.gz")
add_custom_command(
    OUTPUT "${changelog}"
    COMMAND gzip -9 -n -c "${packaging}/changelog" > "${changelog}"
    DEPENDS "${packaging}/changelog"
    COMMENT "Compressing the changelog")
install(FILES "${packaging}/copyright" "${changelog}" DESTINATION "${CMAKE_INSTALL_DATADIR}/doc/vorlane")

add_custom_target(vorlane_installed_files ALL DEPENDS ${icon_files} ${man_pages} "${changelog}")

# The Debian package: `make deb` (cpack -G DEB in the build folder).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vorlane)
set(CPACK_PACKAGE_VENDOR "The Vorlane developers")
set(CPACK_PACKAGE_CONTACT "Vorlane developers <developers@vorlane.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "video effect that drifts a layer's colour through a gradient")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Vorlane fills a layer with a colour that drifts at random through a gradient
you design, keeping the layer's alpha. It is a video effect for compositing
hosts, run here by its own simulated host: the command line vorlane-sim renders
frames, panels and videos; Vorlane Studio edits the gradient and the effect's
parameters with the mouse while the layer plays. The same effect runs as a
frei0r filter in ffmpeg, MLT (melt, Kdenlive, Shotcut) and GStreamer.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION video)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries the binaries link are found by dpkg-shlibdeps; JUCE opens X11's extensions at run
# time, and the studio's text needs a font.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "libxext6, libxcursor1, libxinerama1, libxrender1, libxrandr2, fonts-dejavu-core")
# ffmpeg encodes the demo's and the studio's videos.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS ffmpeg)
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "melt, gstreamer1.0-tools, gstreamer1.0-plugins-bad")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_STRIP_FILES ON)
set(CPACK_RESOURCE_FILE_LICENSE "${PROJECT_SOURCE_DIR}/LICENSE")
include(CPack)
