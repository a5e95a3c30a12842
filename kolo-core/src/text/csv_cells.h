// CSV cells of every export, and ASCII lower-casing for comparison keys.
#pragma once

#include "native/native_status.h"

#ifdef __cplusplus
extern "C" {
#endif

// Size of the general cell: the text itself, or quoted with doubled quotes
// when it holds a line feed, carriage return, double quote or comma.
// All bits set for a bad view.
uint64_t kolo_csv_field_size(const void* text, uint64_t length);

// Writes the general cell; returns its size, or all bits set when the view
// is bad, the capacity is too small or the output overlaps the text.
uint64_t kolo_csv_field_encode(const void* text, uint64_t length, void* output, uint64_t capacity);

// 1 when the first byte after leading spaces is + - = or @, else 0; 2 for a
// bad view.
uint8_t kolo_csv_formula_check(const void* text, uint64_t length);

// The always-quoted ad delivery cell, with an apostrophe inside the quotes
// when the text starts with tab, carriage return, + - = or @. A null output
// with capacity 0 asks for the size.
uint64_t kolo_ad_csv_encode(const void* text, uint64_t length, void* output, uint64_t capacity);

// Lowers A-Z in place; false (nothing changed) for a bad view.
uint8_t kolo_ascii_lowercase(void* text, uint64_t length);

#ifdef __cplusplus
}  // extern "C"
#endif
