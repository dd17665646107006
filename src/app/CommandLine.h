#pragma once

namespace busker {

// Parses the command line and runs what it asks for; returns the exit code.
class CommandLine {
 public:
  static int Run(int argc, char** argv);
};

}  // namespace busker
