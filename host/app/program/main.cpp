#include "program/startup_sequence.h"

#include <QtQml/qqmlextensionplugin.h>

// The lyric display types are linked in as a static QML module.
Q_IMPORT_QML_PLUGIN(Kolo_LyricsPlugin)

int main(int argc, char** argv) { return kolo::qtquick::runHost(argc, argv); }
