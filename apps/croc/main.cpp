/*
 * Passes the process's arguments to croc::app::main and returns its exit code.
 */
#include "apps/croc/commands.hpp"

int main(int argc, char** argv) {
    return croc::app::main(argc, argv);
}
