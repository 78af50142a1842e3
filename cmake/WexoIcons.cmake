# SPDX-License-Identifier: MIT
# Wexo's icon at the sizes the hicolor theme and the window use. Every size is
# drawn from packaging/icons/wexo.svg but 32 × 32, which is the designed picture
# of platform/ui/Wexo.xpm as a PNG (wexo-32.png, checked against it by a test).
set(WEXO_ICON_SVG ${PROJECT_SOURCE_DIR}/packaging/icons/wexo.svg)
set(WEXO_ICON_SIZES 16 24 32 48 64 128 256)
set(WEXO_ICON_BUILD_DIR ${PROJECT_BINARY_DIR}/icons)

# Makes WEXO_ICON_BUILD_DIR/<size>/wexo.png for each size and compiles them into
# `target` as the resources :/icons/<size>/wexo.png.
function(wexo_add_icon_resources target)
    find_program(WEXO_RSVG_CONVERT rsvg-convert REQUIRED)
    set(pictures)
    foreach(size IN LISTS WEXO_ICON_SIZES)
        set(picture ${WEXO_ICON_BUILD_DIR}/${size}/wexo.png)
        if(size EQUAL 32)
            set(make ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/packaging/icons/wexo-32.png
                ${picture})
            set(source ${PROJECT_SOURCE_DIR}/packaging/icons/wexo-32.png)
        else()
            set(make ${WEXO_RSVG_CONVERT} -w ${size} -h ${size} -o ${picture} ${WEXO_ICON_SVG})
            set(source ${WEXO_ICON_SVG})
        endif()
        add_custom_command(OUTPUT ${picture}
            COMMAND ${CMAKE_COMMAND} -E make_directory ${WEXO_ICON_BUILD_DIR}/${size}
            COMMAND ${make}
            DEPENDS ${source} VERBATIM)
        list(APPEND pictures ${picture})
    endforeach()
    qt_add_resources(${target} wexo_icons PREFIX /icons BASE ${WEXO_ICON_BUILD_DIR}
        FILES ${pictures})
endfunction()
