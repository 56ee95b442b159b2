#include <cstdio>

int main() {
    std::printf("Lumivane Slots %s\n", LUMI_VERSION);
    return 0;
}
