# SPDX-License-Identifier: MIT
# find_package(WexoParameterStore CONFIG) gives the imported target Wexo::parameter_store.
include("${CMAKE_CURRENT_LIST_DIR}/WexoParameterStoreTargets.cmake")
