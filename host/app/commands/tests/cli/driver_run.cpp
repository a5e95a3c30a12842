#include "driver_run.h"

#include <QTemporaryDir>

#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

namespace {

std::string slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

DriverRun runDriver(const std::vector<std::string>& args, const std::string& input, Stdout stdoutMode) {
  QTemporaryDir dir;
  const std::string base = dir.path().toStdString();
  const std::string inPath = base + "/in", outPath = base + "/out", errPath = base + "/err";
  std::ofstream(inPath, std::ios::binary) << input;

  int gone[2];
  if (::pipe(gone) != 0) return {};
  ::close(gone[0]);  // nobody will read what goes in

  std::vector<char*> argv{const_cast<char*>(KOLO_DATA_COMMAND_DRIVER)};
  for (const auto& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);

  const pid_t child = ::fork();
  if (child == 0) {
    const int in = ::open(inPath.c_str(), O_RDONLY);
    const int out = stdoutMode == Stdout::Captured ? ::open(outPath.c_str(), O_WRONLY | O_CREAT, 0600) : gone[1];
    const int err = ::open(errPath.c_str(), O_WRONLY | O_CREAT, 0600);
    ::dup2(in, 0);
    ::dup2(out, 1);
    ::dup2(err, 2);
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  ::close(gone[1]);
  int wstatus = 0;
  ::waitpid(child, &wstatus, 0);
  DriverRun run;
  run.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : 128 + WTERMSIG(wstatus);
  run.out = slurp(outPath);
  run.err = slurp(errPath);
  return run;
}
