/*
 * Runs amfdumpMain on the standard streams, leaving out the program name.
 */
#include <iostream>

#include "tools/amfdump/AmfDump.h"

int main(int argc, char** argv) {
    std::ios::sync_with_stdio(false);
    return lumi::tools::amfdumpMain(std::vector<std::string>(argv + 1, argv + argc), std::cin, std::cout, std::cerr);
}
