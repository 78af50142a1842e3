# SPDX-License-Identifier: MIT
# The headers that programs include as <wexo/Name.h>. In the build tree they are linked
# into one folder, so that the targets here include them exactly as a program does;
# installed, they are the only headers in include/wexo.
set(WEXO_PUBLIC_INCLUDE_DIR ${PROJECT_BINARY_DIR}/include)
file(MAKE_DIRECTORY ${WEXO_PUBLIC_INCLUDE_DIR}/wexo)

function(wexo_public_headers target)
    foreach(header IN LISTS ARGN)
        cmake_path(GET header FILENAME name)
        file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR}/${header}
            ${WEXO_PUBLIC_INCLUDE_DIR}/wexo/${name} SYMBOLIC)
    endforeach()
    target_include_directories(${target} PUBLIC
        $<BUILD_INTERFACE:${WEXO_PUBLIC_INCLUDE_DIR}>
        $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}>)
    install(FILES ${ARGN} DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/wexo COMPONENT parameter_store)
endfunction()
