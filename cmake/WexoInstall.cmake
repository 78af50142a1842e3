# SPDX-License-Identifier: MIT
# What `cmake --install` puts into a prefix: the program for the desktop, the command
# for scripts, and the parameter store as a package for other CMake and pkg-config
# projects.

# Wexo writes its parameter file beside its executable, so by default it goes where
# the user can write.
if(CMAKE_INSTALL_PREFIX_INITIALIZED_TO_DEFAULT AND DEFINED ENV{HOME})
    set(CMAKE_INSTALL_PREFIX "$ENV{HOME}/.local" CACHE PATH "Install path prefix" FORCE)
endif()

# Some installed files name the prefix, and `cmake --install --prefix` settles it only
# at install time: fill in everything else now and the prefix then.
function(wexo_install_naming_prefix template destination component)
    cmake_path(GET template STEM LAST_ONLY name)
    set(staged ${CMAKE_CURRENT_BINARY_DIR}/naming_prefix/${name})
    set(CMAKE_INSTALL_PREFIX "@CMAKE_INSTALL_PREFIX@")
    set(WEXO_EXEC_PREFIX "@WEXO_EXEC_PREFIX@")
    configure_file(${template} ${staged}.in @ONLY)
    install(CODE "set(wexo_staged \"${staged}\")" COMPONENT ${component})
    install(CODE [==[
        # In a quoted Exec argument '"', '`' and '$' are escaped, and that backslash is
        # doubled again in the key's string value; '%' doubles. (CMake itself cannot
        # install into a prefix that holds a backslash.)
        string(REGEX REPLACE [=[(["`$])]=] [=[\\\\\1]=] WEXO_EXEC_PREFIX "${CMAKE_INSTALL_PREFIX}")
        string(REPLACE "%" "%%" WEXO_EXEC_PREFIX "${WEXO_EXEC_PREFIX}")
        configure_file("${wexo_staged}.in" "${wexo_staged}" @ONLY)
    ]==] COMPONENT ${component})
    install(FILES ${staged} DESTINATION ${destination} COMPONENT ${component})
endfunction()

# The command for scripts needs no Qt, so it comes with every build.
install(TARGETS wexo-param RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT application)
include(${CMAKE_CURRENT_LIST_DIR}/WexoManualPages.cmake)
wexo_install_manual_page(wexo-param.1 application)

if(WEXO_BUILD_WINDOW)
    install(TARGETS Wexo RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT application)
    # The command's name as Debian spells commands. A link, so that the running
    # executable, which names the parameter file Wexo.ini, stays Wexo.
    file(MAKE_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/lower_case_name)
    file(CREATE_LINK Wexo ${CMAKE_CURRENT_BINARY_DIR}/lower_case_name/wexo SYMBOLIC)
    install(FILES ${CMAKE_CURRENT_BINARY_DIR}/lower_case_name/wexo
        DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT application)
    wexo_install_manual_page(Wexo.1 application)
    # `man wexo` finds the page of the lower-case command.
    file(CREATE_LINK Wexo.1.gz ${CMAKE_CURRENT_BINARY_DIR}/lower_case_name/wexo.1.gz SYMBOLIC)
    install(FILES ${CMAKE_CURRENT_BINARY_DIR}/lower_case_name/wexo.1.gz
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT application)
    # The icon theme's own folders, where the desktop entry's Icon=wexo finds them.
    set(WEXO_ICON_THEME_DIR ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
    foreach(size IN LISTS WEXO_ICON_SIZES)
        install(FILES ${WEXO_ICON_BUILD_DIR}/${size}/wexo.png
            DESTINATION ${WEXO_ICON_THEME_DIR}/${size}x${size}/apps COMPONENT application)
    endforeach()
    install(FILES ${WEXO_ICON_SVG}
        DESTINATION ${WEXO_ICON_THEME_DIR}/scalable/apps COMPONENT application)
    wexo_install_naming_prefix(${PROJECT_SOURCE_DIR}/packaging/example.wexo.wexo.desktop.in
        ${CMAKE_INSTALL_DATADIR}/applications application)
    configure_file(${PROJECT_SOURCE_DIR}/packaging/example.wexo.wexo.metainfo.xml
        ${CMAKE_CURRENT_BINARY_DIR}/example.wexo.wexo.metainfo.xml @ONLY)
    install(FILES ${CMAKE_CURRENT_BINARY_DIR}/example.wexo.wexo.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo COMPONENT application)
endif()

if(BUILD_SHARED_LIBS)
    set(WEXO_STORE_LIBRARIES wexo_parameter_store_shared)
    set_target_properties(wexo_parameter_store_shared PROPERTIES EXPORT_NAME parameter_store)
    set(WEXO_STORE_LINK_FLAGS -lwexo-parameter-store)
else()
    # The store and the static libraries it is made of, each before those it uses,
    # so that the list in this order is also a working link line.
    set(WEXO_STORE_LIBRARIES wexo_parameter_store ${WEXO_STORE_LAYERS})
    foreach(library IN LISTS WEXO_STORE_LIBRARIES)
        string(REGEX REPLACE "^wexo_" "" export_name ${library})
        set_target_properties(${library} PROPERTIES EXPORT_NAME ${export_name})
    endforeach()
    list(TRANSFORM WEXO_STORE_LIBRARIES PREPEND "-l" OUTPUT_VARIABLE WEXO_STORE_LINK_FLAGS)
    list(JOIN WEXO_STORE_LINK_FLAGS " " WEXO_STORE_LINK_FLAGS)
endif()
# The library that programs link; its headers need C++17.
list(GET WEXO_STORE_LIBRARIES 0 WEXO_STORE_TARGET)
target_compile_features(${WEXO_STORE_TARGET} INTERFACE cxx_std_17)

set(WEXO_PACKAGE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/WexoParameterStore)
# The shared library itself is what programs need to run; its .so link, like the
# headers and the packages, is for building them.
install(TARGETS ${WEXO_STORE_LIBRARIES} EXPORT WexoParameterStoreTargets
    ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT parameter_store
    LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT parameter_store_runtime
        NAMELINK_COMPONENT parameter_store)
install(EXPORT WexoParameterStoreTargets NAMESPACE Wexo::
    DESTINATION ${WEXO_PACKAGE_DIR} COMPONENT parameter_store)
include(CMakePackageConfigHelpers)
write_basic_package_version_file(
    ${CMAKE_CURRENT_BINARY_DIR}/WexoParameterStoreConfigVersion.cmake
    COMPATIBILITY SameMajorVersion)
install(FILES
    ${PROJECT_SOURCE_DIR}/cmake/WexoParameterStoreConfig.cmake
    ${CMAKE_CURRENT_BINARY_DIR}/WexoParameterStoreConfigVersion.cmake
    DESTINATION ${WEXO_PACKAGE_DIR} COMPONENT parameter_store)

wexo_install_naming_prefix(${PROJECT_SOURCE_DIR}/cmake/wexo-parameter-store.pc.in
    ${CMAKE_INSTALL_LIBDIR}/pkgconfig parameter_store)
