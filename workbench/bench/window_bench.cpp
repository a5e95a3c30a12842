// Speed targets of the workbench window, offscreen: a keystroke in Title with
// 64 pictures (16 MiB) and 512 chapter records in the draft under 16 ms of
// GUI time, the chapter hierarchy of 512 records and a 1,024-node report
// under 30 ms, and the main window loaded under 1 s.
#include "startup/workbench_window.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

QGuiApplication& application() {
  static int argc = 1;
  static char name[] = "sonmill_window_bench";
  static char* argv[] = {name, nullptr};
  static QGuiApplication* app = [] {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_QUICK_CONTROLS_STYLE", "Fusion");
    qputenv("QT_MEDIA_BACKEND", "ffmpeg");
    return new QGuiApplication(argc, argv);
  }();
  return *app;
}

// A draft document as plain QML: the card reads it as it reads the real one,
// and a field edit notifies pictures and chapters as the real draft does.
constexpr char kScene[] = R"(
import QtQuick
import KoloSonmill

Window {
    width: 1200
    height: 900
    visible: true

    function picture(i) {
        return { "type": 3, "description": "", "mime": "image/png", "data": "A".repeat(262144 * 4 / 3),
                 "readOnly": false, "preview": "", "size": 262144 }
    }
    function records() {
        const list = [{ "kind": "toc", "elementId": "toc", "title": "", "topLevel": true, "children": [] }]
        for (let i = 1; i < 512; ++i) {
            list[0].children.push("c" + i)
            list.push({ "kind": "chapter", "elementId": "c" + i, "title": "Chapter " + i, "startTime": i * 1000,
                        "endTime": i * 1000 + 999, "startOffset": null, "endOffset": null })
        }
        return list
    }
    function report() {
        const nodes = []
        for (let i = 0; i < 1024; ++i)
            nodes.push({ "id": i, "parent": i === 0 ? -1 : Math.floor((i - 1) / 4), "depth": Math.min(8, Math.floor(Math.log2(i + 1))),
                         "type": "free", "label": "Atom " + i, "detail": "", "offset": i * 8, "problem": false })
        return { "container": { "format": "mp4", "status": "passed" },
                 "containerLayout": { "status": "passed", "scope": "whole file", "nodes": nodes, "chapterModels": [] },
                 "audioDecode": { "status": "passed" } }
    }
    readonly property var benchRecords: records()
    readonly property var benchReport: report()
    function rebuildHierarchy() {
        return graph.build(benchRecords, "/m/a.mp4", "ID3v2.4", benchReport).length
    }

    QtObject {
        id: draft
        property bool loaded: true
        property bool busy: false
        property bool dirty: false
        property bool metadataFrozen: false
        property bool chapterRepairStaged: false
        property bool dffNativeStaged: false
        property bool lyricsWritable: true
        property bool chaptersWritable: true
        property bool legacyConversionRequired: false
        property string formatLabel: "MP3"
        property string tagVersionLabel: "ID3v2.4"
        property string filePath: "/m/a.mp3"
        property string error: ""
        property string status: ""
        property var fields: ({ "title": "" })
        property var modifiedFields: []
        property var metadataDetails: ({ "writableFields": ["title", "artist", "comment"], "multiple": {} })
        property var settings: ({})
        property var originalMetadata: ({})
        property var lyricImport: ({})
        property var structureCheck: ({})
        readonly property var pictures: { const list = []; for (let i = 0; i < 64; ++i) list.push(picture(i)); return list }
        readonly property var chapterRecords: records()
        readonly property var artwork: { fields; return pictures }
        readonly property var chapters: { fields; return chapterRecords }
        readonly property var lyrics: { fields; return [] }
        signal documentChanged()
        function setField(key, value) {
            const next = Object.assign({}, fields)
            next[key] = value
            fields = next
            return true
        }
        function fieldWritable(key) { return true }
        function artworkWritable() { return true }
    }

    MetadataPanel {
        objectName: "card"
        anchors.fill: parent
        document: draft
    }

    ChapterHierarchy {
        id: graph
        visible: false
        document: ({ "chapters": [], "filePath": "", "tagVersionLabel": "" })
    }
}
)";

struct Scene {
  QQmlEngine engine;
  std::unique_ptr<QObject> root;
  QQuickWindow* window = nullptr;

  Scene() {
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    QQmlComponent component(&engine);
    component.setData(kScene, QUrl(QStringLiteral("file:///sonmill-bench/WindowBench.qml")));
    root.reset(component.create());
    if (!root) qFatal("%s", qPrintable(component.errorString()));
    window = qobject_cast<QQuickWindow*>(root.get());
  }
};

void BM_TitleKeystrokeWithLargeDraft(benchmark::State& state) {
  application();
  Scene scene;
  auto* title = scene.root->findChild<QQuickItem*>(QStringLiteral("titleField"));
  title->forceActiveFocus();
  QCoreApplication::processEvents();
  for (auto _ : state) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    QCoreApplication::sendEvent(scene.window, &press);
    QCoreApplication::sendEvent(scene.window, &release);
    QCoreApplication::processEvents();
  }
}
BENCHMARK(BM_TitleKeystrokeWithLargeDraft)->Unit(benchmark::kMillisecond)->Iterations(64);

void BM_ChapterHierarchyBuild(benchmark::State& state) {
  application();
  Scene scene;
  for (auto _ : state) {
    QVariant rows;
    QMetaObject::invokeMethod(scene.root.get(), "rebuildHierarchy", Q_RETURN_ARG(QVariant, rows));
    benchmark::DoNotOptimize(rows);
  }
}
BENCHMARK(BM_ChapterHierarchyBuild)->Unit(benchmark::kMillisecond);

void BM_MainWindowLoad(benchmark::State& state) {
  application();
  for (auto _ : state) {
    sonmill::WorkbenchWindow run(true);
    benchmark::DoNotOptimize(run.load());
  }
}
BENCHMARK(BM_MainWindowLoad)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
