// The entry of the web build: the game in the page's canvas, with its sound.
#include "platform/headless/listened_host.h"
#include "platform/host.h"
#include "platform/web/web_host.h"
#include "platform/web/web_sound.h"

int main() {
    WebHost page;
    WebSound sound{SoundOptions{}};
    ListenedHost heard(page, sound);
    return runGameWith(heard);
}
