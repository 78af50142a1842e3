# SPDX-License-Identifier: MIT
# The store as other programs link it. Its libraries show only what <wexo/Export.h>
# marks as the public interface. With -DBUILD_SHARED_LIBS=ON the store and the
# platform layers it uses also become one shared library, libwexo-parameter-store.so.1,
# which this project's programs link too (see below); its tests keep linking the static
# libraries, since they reach into the layers' internals.
include(GenerateExportHeader)

set(WEXO_STORE_LAYERS wexo_shell wexo_com wexo_files wexo_locale wexo_base)
set_target_properties(wexo_parameter_store ${WEXO_STORE_LAYERS} PROPERTIES
    CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)

# The version script of the shared library. Its public interface, what the installed
# headers mark WEXO_EXPORT, has the version WEXO_<major>. The window program uses the
# layers beneath the store as well, and they must have one copy of their state (the
# apartments, the class registry, the settings-change listeners), the library's: so
# the library also exports the layers whole, with the version WEXO_PRIVATE_<version>,
# which only programs built from this source use, and with which such a program runs
# only on the library of its own release.
function(wexo_write_version_script script)
    set(public)
    foreach(header IN LISTS ARGN)
        # Declarations begin their line; a macro's body, indented, names its parameters.
        file(STRINGS ${header} lines REGEX "^(class WEXO_EXPORT|WEXO_EXPORT|WEXO_DECLARE_ERROR_CLASS\\()")
        foreach(line IN LISTS lines)
            set(class "")
            if(line MATCHES "^class WEXO_EXPORT ([A-Za-z_0-9]+)")
                set(class ${CMAKE_MATCH_1})
            elseif(line MATCHES "^WEXO_DECLARE_ERROR_CLASS\\(([A-Za-z_0-9]+),")
                set(class ${CMAKE_MATCH_1})
            elseif(line MATCHES "^WEXO_EXPORT [^(]*[ *&]([A-Za-z_0-9]+)\\(")
                string(LENGTH ${CMAKE_MATCH_1} length)
                list(APPEND public _ZN4wexo${length}${CMAKE_MATCH_1}*)
            endif()
            if(class)
                string(LENGTH ${class} length)
                set(name ${length}${class})
                # Members, const members, typeinfo, its name, the vtable, and thunks.
                list(APPEND public _ZN4wexo${name}* _ZNK4wexo${name}* _ZTIN4wexo${name}E
                    _ZTSN4wexo${name}E _ZTVN4wexo${name}E _ZThn*_N4wexo${name}*)
            endif()
        endforeach()
    endforeach()
    list(REMOVE_DUPLICATES public)
    list(JOIN public ";\n    " public)
    # Where a name matches patterns of both versions, the later version takes it.
    file(CONFIGURE OUTPUT ${script} @ONLY CONTENT [=[
WEXO_PRIVATE_@PROJECT_VERSION@ {
  global:
    _ZN4wexo*;
    _ZNK4wexo*;
    _ZTIN4wexo*;
    _ZTSN4wexo*;
    _ZTVN4wexo*;
    _ZThn*_N4wexo*;
    _ZGVN4wexo*;
  local:
    *;
};
WEXO_@PROJECT_VERSION_MAJOR@ {
  global:
    @public@;
};
]=])
endfunction()

if(BUILD_SHARED_LIBS)
    set_target_properties(${WEXO_STORE_LAYERS} PROPERTIES CXX_VISIBILITY_PRESET default)
    # The layers whole, since the window program uses more of them than the store does.
    list(TRANSFORM WEXO_STORE_LAYERS REPLACE "(.+)" "$<TARGET_OBJECTS:\\1>" OUTPUT_VARIABLE layers)
    add_library(wexo_parameter_store_shared SHARED $<TARGET_OBJECTS:wexo_parameter_store>
        ${layers})
    set_target_properties(wexo_parameter_store_shared PROPERTIES
        OUTPUT_NAME wexo-parameter-store
        VERSION ${PROJECT_VERSION}
        SOVERSION ${PROJECT_VERSION_MAJOR})
    # Everything the store uses is inside; a missing layer fails here, not in a program.
    # Calls within the library stay direct, as they are between the static libraries.
    target_link_options(wexo_parameter_store_shared PRIVATE -Wl,--no-undefined
        -Wl,-Bsymbolic-functions)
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
if(BUILD_SHARED_LIBS)
    file(GLOB public_headers ${WEXO_PUBLIC_INCLUDE_DIR}/wexo/*.h)
    set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
        ${public_headers})
    set(version_script ${PROJECT_BINARY_DIR}/wexo-parameter-store.map)
    wexo_write_version_script(${version_script} ${public_headers})
    target_link_options(wexo_parameter_store_shared PRIVATE
        -Wl,--version-script=${version_script})
    set_property(TARGET wexo_parameter_store_shared APPEND PROPERTY LINK_DEPENDS ${version_script})
endif()
