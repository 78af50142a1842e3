# SPDX-License-Identifier: MIT
# The manual pages, and `make package`: from a build of the shared store (the preset
# "package"), three Debian packages, <name>_<version>_<architecture>.deb:
#   wexo                         the program in /usr/bin (also as wexo), its desktop entry,
#                                AppStream metainfo, icons and manual page
#   libwexo-parameter-store1     the shared library, by its SONAME
#   libwexo-parameter-store-dev  the headers, the .so link, the CMake and pkg-config packages
# with the dependencies that dpkg-shlibdeps finds in the binaries besides their own.

set(WEXO_PACKAGE_DOCS ${PROJECT_BINARY_DIR}/package_docs)
configure_file(${PROJECT_SOURCE_DIR}/packaging/Wexo.1 ${WEXO_PACKAGE_DOCS}/Wexo.1 @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/packaging/debian/changelog
    ${WEXO_PACKAGE_DOCS}/changelog @ONLY)
# Compressed as Debian's tools do: best, and without a time stamp or name inside.
add_custom_command(OUTPUT ${WEXO_PACKAGE_DOCS}/changelog.gz ${WEXO_PACKAGE_DOCS}/Wexo.1.gz
    COMMAND gzip -9nkf ${WEXO_PACKAGE_DOCS}/changelog ${WEXO_PACKAGE_DOCS}/Wexo.1
    DEPENDS ${WEXO_PACKAGE_DOCS}/changelog ${WEXO_PACKAGE_DOCS}/Wexo.1 VERBATIM)
add_custom_target(wexo_package_docs ALL
    DEPENDS ${WEXO_PACKAGE_DOCS}/changelog.gz ${WEXO_PACKAGE_DOCS}/Wexo.1.gz)
# `man wexo` finds the page of the lower-case command.
file(MAKE_DIRECTORY ${WEXO_PACKAGE_DOCS})
file(CREATE_LINK Wexo.1.gz ${WEXO_PACKAGE_DOCS}/wexo.1.gz SYMBOLIC)
install(FILES ${WEXO_PACKAGE_DOCS}/Wexo.1.gz ${WEXO_PACKAGE_DOCS}/wexo.1.gz
    DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT application)

if(NOT BUILD_SHARED_LIBS)
    # The library's packages hold the shared library.
    return()
endif()

# What Debian wants of every package besides its files: its copyright and changelog,
# and for some the tags that lintian reports and why they stay (packaging/debian/*.lintian-overrides).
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

set(WEXO_RUNTIME_PACKAGE libwexo-parameter-store${PROJECT_VERSION_MAJOR})
set(exact_runtime "${WEXO_RUNTIME_PACKAGE} (= ${PROJECT_VERSION})")
# group^package^section^its component^Depends besides the libraries' packages
set(wexo_packages
    # Every caption of the window is Japanese.
    "program^wexo^utils^application^${exact_runtime}, fonts-noto-cjk | fonts-ipafont-gothic | fonts-vlgothic"
    "runtime^${WEXO_RUNTIME_PACKAGE}^libs^parameter_store_runtime^"
    "development^libwexo-parameter-store-dev^libdevel^parameter_store^${exact_runtime}")
set(CPACK_COMPONENTS_ALL)
foreach(entry IN LISTS wexo_packages)
    string(REPLACE "^" ";" entry "${entry}")
    list(GET entry 0 group)
    list(GET entry 1 package)
    list(GET entry 2 section)
    list(GET entry 3 component)
    list(GET entry 4 depends)
    string(TOUPPER ${group} GROUP)
    string(TOUPPER ${component} COMPONENT)
    # Only in the package, not in `make install`.
    set(documents ${package}_documents)
    install(FILES ${WEXO_PACKAGE_DOCS}/copyright ${WEXO_PACKAGE_DOCS}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/${package}
        COMPONENT ${documents} EXCLUDE_FROM_ALL)
    set(overrides ${PROJECT_SOURCE_DIR}/packaging/debian/${package}.lintian-overrides)
    if(EXISTS ${overrides})
        install(FILES ${overrides} DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides
            RENAME ${package} COMPONENT ${documents} EXCLUDE_FROM_ALL)
    endif()
    string(TOUPPER ${documents} DOCUMENTS)
    set(CPACK_COMPONENT_${COMPONENT}_GROUP ${group})
    set(CPACK_COMPONENT_${DOCUMENTS}_GROUP ${group})
    list(APPEND CPACK_COMPONENTS_ALL ${component} ${documents})
    set(CPACK_DEBIAN_${GROUP}_PACKAGE_NAME ${package})
    set(CPACK_DEBIAN_${GROUP}_PACKAGE_SECTION ${section})
    set(CPACK_DEBIAN_${GROUP}_PACKAGE_DEPENDS "${depends}")
endforeach()

set(CPACK_DEBIAN_PROGRAM_DESCRIPTION
    "window that keeps its settings in a parameter file\n"
    "Wexo shows off TParameter, a settings component that keeps ordered\n"
    "name=value lines in a plain parameter file. Its window comes back where\n"
    "and as it was left, with the text and font of its edit box, lists the\n"
    "desktop's special folders, and creates a desktop shortcut to itself that\n"
    "the desktop can start.")
set(store_description
    "TParameter keeps a C++ program's settings as ordered name=value lines in\n"
    "a plain parameter file beside the program, reads and writes text, integers\n"
    "and font styles by name, and saves without ever leaving a half-written file.")
set(CPACK_DEBIAN_RUNTIME_DESCRIPTION
    "settings as name=value lines in a parameter file - library\n"
    ${store_description} "\n\nThis package holds the shared library.")
set(CPACK_DEBIAN_DEVELOPMENT_DESCRIPTION
    "settings as name=value lines in a parameter file - development files\n"
    ${store_description} "\n\nThis package holds the headers and the CMake and pkg-config\n"
    "packages for building programs with the library.")
foreach(group PROGRAM RUNTIME DEVELOPMENT)
    string(JOIN "" CPACK_DEBIAN_${group}_DESCRIPTION ${CPACK_DEBIAN_${group}_DESCRIPTION})
endforeach()
# xdg-mime sets the program that opens the parameter file, in the associations GIO reads.
set(CPACK_DEBIAN_PROGRAM_PACKAGE_RECOMMENDS xdg-utils)

set(CPACK_GENERATOR DEB)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_PACKAGE_NAME wexo)
set(CPACK_PACKAGE_VENDOR "The Wexo developers")
set(CPACK_PACKAGE_CONTACT "Wexo developers <developers@wexo.example>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# wexo-param links the library that the runtime package brings, by its exact version.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${PROJECT_BINARY_DIR})
# The shlibs file and the ldconfig trigger of the library's package.
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS ON)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS_POLICY ">=")
set(CPACK_POST_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/WexoLdconfigTrigger.cmake)
include(CPack)
