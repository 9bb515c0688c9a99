/*
 * Passes the arguments after the program name to RunHotelCloud and returns its status.
 */
#include "HotelCloudCommand.h"

#include <iostream>
#include <string_view>
#include <vector>

int main(int _argc, char** _argv)
{
    const std::vector<std::string_view> args(_argv + 1, _argv + _argc);
    return Platform::Tools::RunHotelCloud(args, std::cout, std::cerr);
}
