# SPDX-License-Identifier: MIT
# The project's version is the one of the newest entry of debian/changelog, so that the
# packages, the library's file names and `--version` never disagree.
file(STRINGS ${CMAKE_CURRENT_LIST_DIR}/../debian/changelog WEXO_CHANGELOG_TOP LIMIT_COUNT 1)
if(NOT WEXO_CHANGELOG_TOP MATCHES "^wexo \\(([0-9]+\\.[0-9]+\\.[0-9]+)\\) ")
    message(FATAL_ERROR "debian/changelog begins with \"${WEXO_CHANGELOG_TOP}\", "
        "not with \"wexo (MAJOR.MINOR.PATCH) ...\"")
endif()
set(WEXO_CHANGELOG_VERSION ${CMAKE_MATCH_1})
