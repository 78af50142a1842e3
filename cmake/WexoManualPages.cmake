# SPDX-License-Identifier: MIT
# A manual page from packaging/, with the project's version filled in and compressed
# as Debian's tools do (best, without a time stamp or name inside), installed into
# man1 with the given component.
function(wexo_install_manual_page page component)
    set(folder ${PROJECT_BINARY_DIR}/manual_pages)
    configure_file(${PROJECT_SOURCE_DIR}/packaging/${page} ${folder}/${page} @ONLY)
    add_custom_command(OUTPUT ${folder}/${page}.gz
        COMMAND gzip -9nkf ${folder}/${page}
        DEPENDS ${folder}/${page} VERBATIM)
    string(MAKE_C_IDENTIFIER ${page} target)
    add_custom_target(wexo_manual_page_${target} ALL DEPENDS ${folder}/${page}.gz)
    install(FILES ${folder}/${page}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1
        COMPONENT ${component})
endfunction()
