// kolo_labelsmith: the automation commands first, then the tool's own command line.
#include "automation/front_end.h"
#include "automation/structured.h"

#include <cstdio>
#include <string_view>

namespace {

constexpr std::string_view kUsage =
    "Usage: kolo-labelsmith inspect <file.mp3>\n"
    "       kolo-labelsmith compatibility <file.mp3> <plan.json>\n"
    "       kolo-labelsmith id3v1 <file.mp3> [plan.json]\n"
    "       kolo-labelsmith legacy <file.mp3> [plan.json]\n"
    "Plans accept JSON/GCF; --format json|gcf|auto selects report output.\n"
    "Reviews are read-only; exit 2 means unresolved choices.";

int fail(std::string_view message) {
  std::fprintf(stderr, "Kolo Labelsmith: %.*s\n", static_cast<int>(message.size()), message.data());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (auto handled = kolo::automation::run_command(argc, argv, "KoloLabelsmith", "0.20.0")) {
    return *handled;
  }
  for (int i = 1; i < argc; ++i) {
    if (std::string_view(argv[i]) != "--format") continue;
    if (i + 1 == argc || !kolo::automation::format_from_word(argv[i + 1])) {
      return fail("--format requires json, gcf or auto");
    }
    break;
  }
  return fail(kUsage);
}
