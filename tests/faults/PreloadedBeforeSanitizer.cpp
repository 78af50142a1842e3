// SPDX-License-Identifier: MIT
// Linked into the programs that run with the fault library preloaded: the library then
// comes before the address sanitizer's runtime, which is fine, since the library itself
// carries no sanitizer and only passes calls on.
extern "C" const char* __asan_default_options() {
    return "verify_asan_link_order=0";
}
