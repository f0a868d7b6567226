// STUB: the program's entry (to be written).
#include <cstdio>

int main() {
    std::puts("kestraval: not built yet");
    return 1;
}
