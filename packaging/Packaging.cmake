# The Debian package: cpack -G DEB in the build folder. The libraries the programs link come
# from dpkg-shlibdeps; the Qt plug-ins loaded at run time (the SQLite driver of the project
# files, the window system, the SVG pictures) are named here. Binaries are stripped (no debug
# symbols are shipped); the copyright file, the Debian changelog and the manual pages go where
# Debian policy puts them.

set(RESERVIUM_MAINTAINER "Equipe Reservium <equipe@reservium.org>"
    CACHE STRING "Maintainer of the Debian package: name and e-mail address")

set(packaging_out ${CMAKE_CURRENT_BINARY_DIR}/packaging)
set(VERSION ${PROJECT_VERSION})
set(MAINTAINER ${RESERVIUM_MAINTAINER})
configure_file(${CMAKE_CURRENT_LIST_DIR}/debian/copyright ${packaging_out}/copyright @ONLY)
configure_file(${CMAKE_CURRENT_LIST_DIR}/debian/changelog ${packaging_out}/changelog.Debian @ONLY)

# Compressed the way dh_compress does it: gzip -9n, no name or time stamp inside.
set(compressed ${packaging_out}/changelog.Debian.gz)
add_custom_command(OUTPUT ${packaging_out}/changelog.Debian.gz
    COMMAND gzip -9nkf ${packaging_out}/changelog.Debian
    DEPENDS ${packaging_out}/changelog.Debian)
foreach(page reservium reservium-cli reservium-cad)
    configure_file(${CMAKE_CURRENT_LIST_DIR}/man/${page}.1 ${packaging_out}/${page}.1 @ONLY)
    add_custom_command(OUTPUT ${packaging_out}/${page}.1.gz
        COMMAND gzip -9nkf ${packaging_out}/${page}.1
        DEPENDS ${packaging_out}/${page}.1)
    list(APPEND compressed ${packaging_out}/${page}.1.gz)
    install(FILES ${packaging_out}/${page}.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endforeach()
add_custom_target(packaging_files ALL DEPENDS ${compressed})

install(FILES ${packaging_out}/copyright ${packaging_out}/changelog.Debian.gz
    DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/reservium)
install(FILES data/reservium.html docs/cad-exchange.md DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/reservium)

set(CPACK_PACKAGE_NAME reservium)
set(CPACK_PACKAGE_VENDOR "Reservium")
set(CPACK_PACKAGE_CONTACT ${RESERVIUM_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "Software para Projeto de Reservatórios em Concreto Armado")
set(CPACK_PACKAGE_DESCRIPTION
    "Structural design of rectangular reinforced-concrete water tanks, elevated or
buried: loads, plate and frame moments, thickness review, reinforcement
positions, quantities, verifications, project files, reports and detailing
drawings in DXF, PDF and SVG. The program and its texts are in Portuguese.")
set(CPACK_PACKAGE_INSTALL_DIRECTORY reservium)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${RESERVIUM_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libqt6sql6-sqlite, libqt6svg6, qt6-qpa-plugins")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils, shared-mime-info, desktop-file-utils")
include(CPack)
