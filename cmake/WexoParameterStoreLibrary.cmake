# SPDX-License-Identifier: MIT
# The store as other programs link it. Its libraries show only what <wexo/Export.h>
# marks as the public interface. With -DBUILD_SHARED_LIBS=ON the store and the
# platform layers it uses also become one shared library, libwexo-parameter-store.so.1;
# this project's own programs and tests keep linking the static libraries, since
# they reach into the layers and share their state (the class registry, the
# application presence) with the store.
include(GenerateExportHeader)

set(WEXO_STORE_LAYERS wexo_shell wexo_com wexo_files wexo_locale wexo_base)
set_target_properties(wexo_parameter_store ${WEXO_STORE_LAYERS} PROPERTIES
    CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)

if(BUILD_SHARED_LIBS)
    add_library(wexo_parameter_store_shared SHARED $<TARGET_OBJECTS:wexo_parameter_store>)
    set_target_properties(wexo_parameter_store_shared PROPERTIES
        OUTPUT_NAME wexo-parameter-store
        VERSION ${PROJECT_VERSION}
        SOVERSION ${PROJECT_VERSION_MAJOR})
    # Everything the store uses is inside; a missing layer fails here, not in a program.
    target_link_options(wexo_parameter_store_shared PRIVATE -Wl,--no-undefined)
    target_link_libraries(wexo_parameter_store_shared PRIVATE ${WEXO_STORE_LAYERS})
    target_include_directories(wexo_parameter_store_shared INTERFACE
        $<BUILD_INTERFACE:${WEXO_PUBLIC_INCLUDE_DIR}>
        $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}>)
    set(export_library wexo_parameter_store_shared)
else()
    # On a static library the macros are empty.
    set(export_library wexo_base)
endif()
generate_export_header(${export_library}
    BASE_NAME WEXO
    EXPORT_FILE_NAME ${WEXO_PUBLIC_INCLUDE_DIR}/wexo/Export.h)
# Every installed header of the base layer includes it.
file(CREATE_LINK ${WEXO_PUBLIC_INCLUDE_DIR}/wexo/Export.h
    ${PROJECT_BINARY_DIR}/public/wexo_base/wexo/Export.h SYMBOLIC)
install(FILES ${WEXO_PUBLIC_INCLUDE_DIR}/wexo/Export.h
    DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/wexo COMPONENT parameter_store)
