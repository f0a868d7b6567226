// The entry of the web build: the game in the page's canvas.
#include "core/main_loop.h"
#include "platform/host.h"
#include "platform/web/web_host.h"

int main() {
    WebHost page;
    installHost(&page);
    try {
        runKestraval();
    } catch (const RunEnded& ended) {
        return ended.status;
    }
    return 0;
}
