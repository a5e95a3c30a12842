// The identity of a karaoke ZIP package: names, CRC-32 values and sizes of its
// audio and CD+G members, read from the package's directory.
#pragma once

#include "event/records.h"
#include "media/zip_inspection.h"

#include <filesystem>

namespace kolo::core {

// Nothing for a path whose extension is not ".zip". Throws a file-system
// error ("symlink_status"), "Karaoke ZIP must be a regular file", "Unable to
// read karaoke ZIP identity" or the inspection's own errors.
SharedZipIdentity readKaraokeZipIdentity(const std::filesystem::path& path);

// Forwarding entry for the song index import.
SharedZipIdentity readKaraokeZipIdentityForImport(const std::filesystem::path& path);

SharedZipIdentity zipIdentityOf(const KaraokeZipInspection& inspection);

// Inspects the package at `path`, opened without following links or blocking.
KaraokeZipInspection inspectZipFile(const std::filesystem::path& path, const CancellationQuery& cancelled);

}  // namespace kolo::core
