#include "platform/com/Com.h"

namespace {

// Each thread has its own apartment; nothing of it is shared between threads.
thread_local int apartmentCount = 0;

} // namespace

HRESULT CoInitialize(void* /*reserved*/) {
    return apartmentCount++ == 0 ? S_OK : S_FALSE;
}

void CoUninitialize() {
    if (apartmentCount > 0) {
        --apartmentCount;
    }
}
