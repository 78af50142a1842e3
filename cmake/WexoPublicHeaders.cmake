# SPDX-License-Identifier: MIT
# The headers that programs include as <wexo/Name.h>. In the build tree each target's
# own are linked into a folder of its own, which it exports, so that a layer sees only
# the installed headers of the layers it links, included exactly as a program does.
# All of them are also linked into one folder, as they are installed in include/wexo,
# for the reference; no target exports that one.
set(WEXO_PUBLIC_INCLUDE_DIR ${PROJECT_BINARY_DIR}/include)
file(REMOVE_RECURSE ${WEXO_PUBLIC_INCLUDE_DIR})
file(MAKE_DIRECTORY ${WEXO_PUBLIC_INCLUDE_DIR}/wexo)

function(wexo_public_headers target)
    set(own ${PROJECT_BINARY_DIR}/public/${target})
    file(REMOVE_RECURSE ${own})
    file(MAKE_DIRECTORY ${own}/wexo)
    foreach(header IN LISTS ARGN)
        cmake_path(GET header FILENAME name)
        foreach(folder IN ITEMS ${own} ${WEXO_PUBLIC_INCLUDE_DIR})
            file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR}/${header} ${folder}/wexo/${name} SYMBOLIC)
        endforeach()
    endforeach()
    target_include_directories(${target} PUBLIC
        $<BUILD_INTERFACE:${own}>
        $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}>)
    install(FILES ${ARGN} DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/wexo COMPONENT parameter_store)
endfunction()
