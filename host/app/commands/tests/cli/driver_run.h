// Runs the console command driver with chosen standard streams.
#pragma once

#include <string>
#include <vector>

struct DriverRun {
  int status = -1;
  std::string out;
  std::string err;
};

enum class Stdout { Captured, ReaderGone };

// `input` is written to a file that becomes standard input.
DriverRun runDriver(const std::vector<std::string>& args, const std::string& input = {},
                    Stdout stdoutMode = Stdout::Captured);
