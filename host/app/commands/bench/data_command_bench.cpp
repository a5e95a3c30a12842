// Console commands: capabilities as a whole process and in process, and data
// stats of a 10 MB JSON document. Output goes to /dev/null.
#include "commands/data_command.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Standard output (and input, when given) redirected for the scope.
class Redirected {
 public:
  explicit Redirected(const char* input = nullptr) : out_(::dup(1)), in_(::dup(0)) {
    const int null = ::open("/dev/null", O_WRONLY);
    ::dup2(null, 1);
    ::close(null);
    if (input) {
      const int file = ::open(input, O_RDONLY);
      ::dup2(file, 0);
      ::close(file);
    }
  }
  ~Redirected() {
    ::dup2(out_, 1);
    ::dup2(in_, 0);
    ::close(out_);
    ::close(in_);
  }

 private:
  int out_;
  int in_;
};

std::string tenMegabyteDocument() {
  std::string json = "{\"songs\":[";
  for (int i = 0; json.size() < 10'000'000; ++i) {
    if (i) json += ',';
    json += "{\"id\":" + std::to_string(i) + ",\"title\":\"Northern Lights " + std::to_string(i) +
            "\",\"artist\":\"The Example Band\",\"path\":\"/music/karaoke/disc-" + std::to_string(i % 97) +
            "/track.cdg\",\"plays\":[1,2,3]}";
  }
  return json + "]}";
}

void CapabilitiesProcess(benchmark::State& state) {
  const char* argv[] = {KOLO_DATA_COMMAND_DRIVER, "capabilities", nullptr};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  for (auto _ : state) {
    pid_t child = 0;
    posix_spawn(&child, argv[0], &actions, nullptr, const_cast<char**>(argv), environ);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) state.SkipWithError("capabilities failed");
  }
  posix_spawn_file_actions_destroy(&actions);
}
BENCHMARK(CapabilitiesProcess)->Unit(benchmark::kMillisecond);

void CapabilitiesInProcess(benchmark::State& state) {
  const char* argv[] = {"kolo", "capabilities"};
  Redirected quiet;
  for (auto _ : state) benchmark::DoNotOptimize(kolo::qtquick::runDataCommand(2, argv, "Kolo", "1.3.6"));
}
BENCHMARK(CapabilitiesInProcess)->Unit(benchmark::kMicrosecond);

void DataStatsTenMegabytes(benchmark::State& state) {
  char path[] = "/tmp/kolo-stats-XXXXXX";
  const int fd = ::mkstemp(path);
  const std::string document = tenMegabyteDocument();
  if (::write(fd, document.data(), document.size()) != static_cast<ssize_t>(document.size())) state.SkipWithError("write");
  ::close(fd);
  const char* argv[] = {"kolo", "data", "stats", path};
  Redirected quiet;
  for (auto _ : state) {
    const auto result = kolo::qtquick::runDataCommand(4, argv, "Kolo", "1.3.6");
    if (result.exitStatus != 0) state.SkipWithError("stats failed");
  }
  ::unlink(path);
}
BENCHMARK(DataStatsTenMegabytes)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
