// Importing a song index generation into the core's song table.
#pragma once

#include <QJsonObject>
#include <QString>

struct kolo_core;

namespace kolo::qtquick {

struct TracedImport {
  int imported = 0;
  QString error;  // the core's last error; empty on success
};

// Imports `generationFolder` inside the span "index.tracks.import", whose
// details are the core's rejection summary plus {imported}.
TracedImport importGenerationTraced(kolo_core* core, const QString& generationFolder);

// The current generation of `indexRoot`, when its manifest is compatible and
// covers `mediaRoot`, imported into the core; the count, 0 when nothing was.
int importTracks(kolo_core* core, const QString& indexRoot, const QString& mediaRoot);

// The canonical path when it exists, else the cleaned absolute path.
QString canonicalMediaRootPath(const QString& path);
// Whether the manifest's media roots (or its one media root when the list is
// empty) name `mediaRoot`, compared canonically and case-sensitively.
bool manifestCoversMediaRoot(const QString& generationFolder, const QString& mediaRoot);

}  // namespace kolo::qtquick
