/*
 * Runs the bundle packer on the arguments after the program name.
 */
#include <iostream>

#include "tools/amfpack/AmfPack.h"

int main(int argc, char** argv) {
    return lumi::tools::amfpackMain(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
}
