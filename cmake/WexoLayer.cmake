# SPDX-License-Identifier: MIT
# A layer's interface is the headers at the top of its folder, which the layers above
# include by path ("platform/files/Files.h"). They are linked into a folder of the
# target's own, and that folder is all the target exports, so a layer that does not
# link another cannot include it. Headers under internal/ are found only through the
# layer's own folder, which is private. PUBLIC_HEADERS are the installed <wexo/...> ones.
function(wexo_layer target)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "PUBLIC_HEADERS")
    file(RELATIVE_PATH layer ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
    set(exported ${PROJECT_BINARY_DIR}/layers/${target})
    # Links of headers that have since moved must not outlive them.
    file(REMOVE_RECURSE ${exported})
    file(MAKE_DIRECTORY ${exported}/${layer})
    file(GLOB headers CONFIGURE_DEPENDS RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} *.h)
    foreach(header IN LISTS headers)
        if(NOT header IN_LIST arg_PUBLIC_HEADERS)
            file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR}/${header}
                ${exported}/${layer}/${header} SYMBOLIC)
        endif()
    endforeach()
    target_include_directories(${target}
        PUBLIC $<BUILD_INTERFACE:${exported}>
        PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
    if(arg_PUBLIC_HEADERS)
        wexo_public_headers(${target} ${arg_PUBLIC_HEADERS})
    endif()
endfunction()
