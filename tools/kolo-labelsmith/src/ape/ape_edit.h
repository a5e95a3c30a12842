// Inspecting and editing the APEv2 tag of Monkey's Audio, Musepack, WavPack
// and TAK files.
#pragma once

#include "ape/ape_tag.h"

#include <string>

namespace kolo::ape {

// The kind of the file as the dispatcher names it: a probed kind ("Ape",
// "Mpc", "WavPack", ...) or a kind named by the caller, such as "Tak".
struct FileKind {
  std::string name;
  bool named_by_caller = false;
};

// The report's `format` text of a kind.
std::string kind_text(const FileKind& kind);

// Reads the tag, applies `edits` when given, writes and reads back when
// something changed, and reports the tag as it then stands.
Result<Json> edit(const media::CallerStream& stream, const FileKind& kind, const Json* edits);

// Replaces [offset, offset + length) with the serialised tag.
Status write_tag_span(const media::CallerStream& stream, const ApeTag& tag, uint64_t offset, uint64_t length);

}  // namespace kolo::ape
