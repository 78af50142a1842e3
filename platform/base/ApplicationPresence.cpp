#include "platform/base/ApplicationPresence.h"

namespace {
int liveApplications = 0;
}

TApplicationPresence::TApplicationPresence() {
    ++liveApplications;
}

TApplicationPresence::~TApplicationPresence() {
    --liveApplications;
}

bool ApplicationExists() {
    return liveApplications > 0;
}
