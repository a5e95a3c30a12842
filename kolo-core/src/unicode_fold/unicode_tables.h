// Generated table texts of the folding data, one entry line per code point.
#pragma once

#include <string_view>

namespace kolo::unicode_fold {

// "{0x300u,0xE6u}," lines: code point, combining class (classes 0 left out).
extern const std::string_view kCombiningClassTable;
// "{0xC0u,{0x41u,0x300u,0x0u,0x0u}}," lines: code point, full canonical
// decomposition in four slots (0 = empty), Hangul syllables left out.
extern const std::string_view kDecompositionTable;
// "{0x41u,0x61u}," lines: code point, simple case folding (statuses C and S).
extern const std::string_view kCaseFoldingTable;

}  // namespace kolo::unicode_fold
