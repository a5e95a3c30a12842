// kolo_indexer: the automation commands first, then the indexer's own commands.
#include "automation/front_end.h"

#include <cstdio>

namespace {

constexpr const char* kUsage =
    "usage:\n"
    "  kolo-indexer prune-cache --out <index-root>\n"
    "  kolo-indexer rebuild --media-root <dir> [--media-root <dir> ...] --out <index-root>\n"
    "  kolo-indexer build --media-root <dir> [--media-root <dir> ...] --out <index-dir>\n"
    "  kolo-indexer watch --media-root <dir> [--media-root <dir> ...] --out <index-root> "
    "[--interval-seconds <n>]\n"
    "  kolo-indexer search --index <index-dir-or-root> --query <text> [--distance <n>]\n"
    "  kolo-indexer bench --media-root <dir>\n";

}  // namespace

int main(int argc, char** argv) {
  if (auto handled = kolo::automation::run_command(argc, argv, "kolo-indexer", "0.1.0")) {
    return *handled;
  }
  std::fputs(kUsage, stderr);
  return 2;
}
