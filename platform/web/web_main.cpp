// The entry of the web build: the game in the page's canvas.
#include "platform/host.h"
#include "platform/web/web_host.h"

int main() {
    WebHost page;
    return runGameWith(page);
}
