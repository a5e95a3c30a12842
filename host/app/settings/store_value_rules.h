// Small conversion rules shared by the section readers of the settings store.
#pragma once

#include "theme/skin_colors.h"

#include <QString>

namespace kolo::qtquick {

// The first `limit` UTF-16 units, one fewer when the cut would split a pair.
QString cutToUnits(const QString& text, qsizetype limit);

// Not finite gives `fallback`, anything else is clamped to lo..hi.
double finiteClamp(double value, double lo, double hi, double fallback);

// The colour rule of the theme, under the name the section readers use.
QString colorRule(const QString& text, const QString& fallback);

// Command label modes: "text" and "icon" stay, anything else is "both".
QString labelRule(const QString& text);

// Runs one of the core's UTF-8 text normalisers over a Qt text.
QString coreNormalizedText(const char* (*normalize)(const char*), const QString& text);

}  // namespace kolo::qtquick
