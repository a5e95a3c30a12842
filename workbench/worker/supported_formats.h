// The audio files the workbench admits, and the formats whose audio is a
// bare stream of elementary frames between ID3 tags.
#pragma once

#include <QString>
#include <QStringList>

namespace sonmill {

// The 30 lower-case suffixes, in the order the file dialogs list them.
const QStringList& supportedExtensions();

// "MP3", "MP2", "TTA", "AC3" or "EAC3" from the path's suffix; empty otherwise.
QString elementaryFormatLabel(const QString& path);

// Exact, case-sensitive match of one of the five elementary labels.
bool isElementaryFrameFormat(const QString& formatLabel);

}  // namespace sonmill
