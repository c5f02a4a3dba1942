#include "qt/run_host.h"

#include <string>
#include <vector>

int main(int argc, char** argv) {
    const std::vector<std::string> arguments(argv, argv + argc);
    return corvane::host::runHost(arguments);
}
