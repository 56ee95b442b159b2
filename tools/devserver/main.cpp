/*
 * Passes the command-line arguments, without the program name, to devserverMain.
 */
#include <iostream>

#include "tools/devserver/DevServerMain.h"

int main(int argc, char** argv) {
    return lumi::devserver::devserverMain(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
}
