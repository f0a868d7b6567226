/*
 * Keeps one pointer to the host in use, set for the length of a game run, and turns the exception
 * that ends a run into its exit status.
 */
#include "platform/host.h"

#include "core/main_loop.h"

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

int runGameWith(Host& gameHost) {
    installHost(&gameHost);
    int status = 0;
    try {
        runKestraval();
    } catch (const RunEnded& ended) {
        status = ended.status;
    }
    installHost(nullptr);
    return status;
}
