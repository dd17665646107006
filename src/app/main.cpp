// busker's command line: the window by default, and the headless tools
// (scripts, save backup, balance tables) as subcommands.
#include <CLI/CLI.hpp>
#include <filesystem>
#include <iostream>

#include "app/CommandLine.h"

int main(int argc, char** argv) { return busker::CommandLine::Run(argc, argv); }
