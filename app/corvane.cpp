#include <cstdio>

int main() {
    std::puts("Corvane: the game window is not built yet.");
    return 0;
}
