# SPDX-License-Identifier: MIT
# `make package`: Wexo as a Debian package, wexo_<version>_<architecture>.deb, with the
# program in /usr/bin, its desktop entry, icons and manual page under /usr/share, and
# the dependencies that dpkg-shlibdeps finds in the binary.

# What Debian wants of every package besides the program: its copyright and changelog.
set(WEXO_PACKAGE_DOCS ${PROJECT_BINARY_DIR}/package_docs)
file(READ ${PROJECT_SOURCE_DIR}/LICENSE licence)
string(REGEX REPLACE "^.*\nCopyright \\(c\\) ([^\n]*)\n\n" "" permission "${licence}")
string(REGEX MATCH "Copyright \\(c\\) ([^\n]*)" copyright_line "${licence}")
set(copyright_holder ${CMAKE_MATCH_1})
string(REGEX REPLACE "\n\n" "\n.\n" permission "${permission}")
string(REGEX REPLACE "\n([^\n])" "\n \\1" permission " ${permission}")
string(STRIP "${permission}" permission)
file(WRITE ${WEXO_PACKAGE_DOCS}/copyright
    "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n"
    "Upstream-Name: Wexo\n\n"
    "Files: *\n"
    "Copyright: ${copyright_holder}\n"
    "License: Expat\n"
    " ${permission}\n")

configure_file(${PROJECT_SOURCE_DIR}/packaging/debian/changelog
    ${WEXO_PACKAGE_DOCS}/changelog @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/packaging/Wexo.1 ${WEXO_PACKAGE_DOCS}/Wexo.1 @ONLY)
# Compressed as Debian's tools do: best, and without a time stamp or name inside.
add_custom_command(OUTPUT ${WEXO_PACKAGE_DOCS}/changelog.gz ${WEXO_PACKAGE_DOCS}/Wexo.1.gz
    COMMAND gzip -9nkf ${WEXO_PACKAGE_DOCS}/changelog ${WEXO_PACKAGE_DOCS}/Wexo.1
    DEPENDS ${WEXO_PACKAGE_DOCS}/changelog ${WEXO_PACKAGE_DOCS}/Wexo.1 VERBATIM)
add_custom_target(wexo_package_docs ALL
    DEPENDS ${WEXO_PACKAGE_DOCS}/changelog.gz ${WEXO_PACKAGE_DOCS}/Wexo.1.gz)

install(FILES ${WEXO_PACKAGE_DOCS}/Wexo.1.gz
    DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT application)
install(FILES ${WEXO_PACKAGE_DOCS}/copyright ${WEXO_PACKAGE_DOCS}/changelog.gz
    DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/wexo COMPONENT debian_package)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME wexo)
set(CPACK_PACKAGE_VENDOR "The Wexo developers")
set(CPACK_PACKAGE_CONTACT "Wexo developers <developers@wexo.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "window that keeps its settings in a parameter file")
set(CPACK_PACKAGE_DESCRIPTION
    "Wexo shows off TParameter, a settings component that keeps ordered\n"
    "name=value lines in a plain parameter file. Its window comes back where\n"
    "and as it was left, with the text and font of its edit box, lists the\n"
    "desktop's special folders, and creates a desktop shortcut to itself that\n"
    "the desktop can start.")
string(JOIN "" CPACK_PACKAGE_DESCRIPTION ${CPACK_PACKAGE_DESCRIPTION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# Only what the program needs; the component's libraries and headers stay out.
set(CPACK_INSTALL_CMAKE_PROJECTS
    "${PROJECT_BINARY_DIR};Wexo;application;/"
    "${PROJECT_BINARY_DIR};Wexo;debian_package;/")
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
include(CPack)
