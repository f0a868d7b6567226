// The entry of the web build: the game in the page's canvas.
#include "platform/web/page_session.h"

int main() { runPageSession(); }
