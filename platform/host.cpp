#include "platform/host.h"

#include <cstdio>
#include <cstdlib>

namespace {
Host* installed = nullptr;
}

void installHost(Host* newHost) { installed = newHost; }

Host& host() {
    if (installed == nullptr) {
        std::fputs("kestraval: no host installed\n", stderr);
        std::abort();
    }
    return *installed;
}
