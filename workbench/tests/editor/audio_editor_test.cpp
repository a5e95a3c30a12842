// The editor session over a real opened file: preparation, edits with undo,
// the clipboard clip, export and discarding, and a newly opened file.
#include "editor/audio_editor.h"

#include "inspection/technical_properties.h"
#include "support/document_fixture.h"
#include "testing/child_run.h"
#include "worker/sha256.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QProcess>
#include <QTest>

namespace sonmill {
namespace {

class AudioEditorTest : public testing::DocumentFixture {
 protected:
  void SetUp() override {
    DocumentFixture::SetUp();
    engines.readMetadata = [](const QString& path, const CancelFlagRef&) {
      FileResult result;
      result.ok = true;
      result.snapshot = testing::snapshotFor(path, testing::writableSource());
      QFile file(path);
      file.open(QIODevice::ReadOnly);
      result.snapshot.identity = Sha256::hash(file.readAll());
      result.snapshot.technical = inspectTechnicalProperties(path, nullptr);
      return result;
    };
  }

  // Ten seconds of a tone, opened and prepared.
  QString tone(const QString& name) {
    const QString path = folder.filePath(name);
    QProcess ffmpeg;
    ffmpeg.start("/usr/bin/ffmpeg", {"-nostdin", "-loglevel", "error", "-y", "-f", "lavfi", "-i",
                                     "sine=frequency=440:duration=10:sample_rate=8000", path});
    EXPECT_TRUE(ffmpeg.waitForFinished(30000) && ffmpeg.exitCode() == 0);
    return path;
  }

  AudioEditor& openPrepared(const QString& name) {
    if (!editor) editor = std::make_unique<AudioEditor>(doc());
    open(tone(name));
    runJob([&] { editor->prepare(); });
    EXPECT_TRUE(editor->ready()) << editor->status().toStdString();
    return *editor;
  }

  void runJob(const std::function<void()>& start) {
    start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !editor->busy() && !doc().busy(); }, 30000));
    QCoreApplication::processEvents();
  }

  QList<std::pair<qint64, qint64>> regions() const {
    QList<std::pair<qint64, qint64>> out;
    for (const QVariant& region : editor->regions())
      out.append({region.toMap()["sourceStart"].toLongLong(), region.toMap()["sourceEnd"].toLongLong()});
    return out;
  }

  void TearDown() override {
    editor.reset();
    DocumentFixture::TearDown();
  }

  std::unique_ptr<AudioEditor> editor;
};

using Ranges = QList<std::pair<qint64, qint64>>;

TEST_F(AudioEditorTest, AFreshEditorDoesNothing) {
  editor = std::make_unique<AudioEditor>(doc());
  EXPECT_FALSE(editor->ready());
  EXPECT_EQ(editor->outputDuration(), 0);
  EXPECT_TRUE(editor->peaks().isEmpty());
  EXPECT_EQ(editor->status(), "Open audio to begin.");
  editor->select(0, 100);
  editor->trim();
  editor->setEffects(3, 0, 0);
  EXPECT_EQ(editor->status(), "Open audio to begin.");
  EXPECT_FALSE(editor->canUndo());
}

TEST_F(AudioEditorTest, EditsUndoAndTheirRefusals) {
  AudioEditor& e = openPrepared("a.wav");
  EXPECT_EQ(e.sourceDuration(), 10000);
  EXPECT_EQ(e.peaks().size(), 2048);
  EXPECT_FALSE(e.edited());

  e.select(7000, 2000);
  EXPECT_EQ(std::make_pair(e.selectionStart(), e.selectionEnd()), std::make_pair(qint64{2000}, qint64{7000}));
  e.removeSelection();
  EXPECT_EQ(regions(), (Ranges{{0, 2000}, {7000, 10000}}));
  EXPECT_EQ(e.status(), "Selection deleted. Original preserved.");
  EXPECT_EQ(e.selectionStart(), 2000);
  EXPECT_TRUE(e.edited());
  EXPECT_TRUE(doc().audioEditsPending());
  e.undo();
  EXPECT_EQ(regions(), (Ranges{{0, 10000}}));
  EXPECT_FALSE(e.edited());
  EXPECT_TRUE(e.canRedo());

  e.setEffects(0, 8000, 0);
  e.select(2000, 7000);
  e.trim();
  EXPECT_EQ(regions(), (Ranges{{2000, 7000}}));
  EXPECT_EQ(e.fadeIn(), 5000) << "the fade is limited to the new length";
  EXPECT_FALSE(e.canRedo()) << "an edit after an undo empties the redo stack";

  const Ranges before = regions();
  e.select(0, 4995);
  e.removeSelection();
  EXPECT_EQ(e.status(), "Keep 10 ms to 12 hours of audio, in no more than 64 clips.");
  EXPECT_EQ(regions(), before);
  e.setEffects(25, 0, 0);
  EXPECT_EQ(e.status(), QString::fromUtf8("Gain must be \u221260 to +24 dB; each fade must fit within output length."));

  e.reset();
  EXPECT_EQ(e.status(), "Original audio restored. Undo can recover your edits.");
  EXPECT_EQ(regions(), (Ranges{{0, 10000}}));
  e.undo();
  EXPECT_EQ(regions(), (Ranges{{2000, 7000}}));

  for (int i = 0; i < 51; ++i) e.setEffects(-1 - i * 0.5, 0, 0);
  int undone = 0;
  while (e.canUndo()) {
    e.undo();
    ++undone;
  }
  EXPECT_EQ(undone, 50);
}

// The clipboard is only known to be ours under a real window system, so this
// case runs again under Xvfb.
class AudioEditorClipboardInChild : public AudioEditorTest {};

TEST(AudioEditorClipboard, RunsUnderAWindowSystem) {
  QProcessEnvironment xcb;
  xcb.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
  const ChildRun run = rerunInChild(QStringLiteral("AudioEditorClipboardInChild.*"), xcb,
                                    {QStringLiteral("xvfb-run"), QStringLiteral("-a")});
  EXPECT_TRUE(run.passed) << run.output.toStdString();
}

TEST_F(AudioEditorClipboardInChild, ClipsBelongToThisFile) {
  ASSERT_EQ(QGuiApplication::platformName(), QLatin1String("xcb"));
  AudioEditor& e = openPrepared("a.wav");
  e.select(1000, 2000);
  e.cut();
  EXPECT_EQ(e.status(), "Audio cut to clipboard. Original preserved.");
  EXPECT_EQ(regions(), (Ranges{{0, 1000}, {2000, 10000}}));
  ASSERT_TRUE(e.canPaste());
  e.select(1000, 1000);
  e.paste();
  EXPECT_EQ(regions(), (Ranges{{0, 10000}})) << "pasted back where it was, joined";
  EXPECT_EQ(std::make_pair(e.selectionStart(), e.selectionEnd()), std::make_pair(qint64{1000}, qint64{2000}));
  EXPECT_FALSE(e.edited()) << "the same audio as the original again";

  QGuiApplication::clipboard()->setText("from another program");
  EXPECT_FALSE(e.canPaste());
  e.paste();
  EXPECT_EQ(e.status(), "Copy audio from this file first. External and previous-file clips are not admitted.");

  e.select(0, 3000);
  ASSERT_TRUE(e.copySelection());
  openPrepared("b.wav");
  EXPECT_FALSE(editor->canPaste()) << "a clip of the previous file";
}

TEST_F(AudioEditorTest, ExportMovesTheBaselineAndDiscardReturnsToIt) {
  AudioEditor& e = openPrepared("a.wav");
  e.select(0, 4000);
  e.trim();
  QSignalSpy exported(&e, &AudioEditor::exported);
  const QString out = folder.filePath("trimmed.flac");
  runJob([&] { e.exportTo(QUrl::fromLocalFile(out)); });
  ASSERT_EQ(exported.count(), 1) << e.status().toStdString();
  EXPECT_EQ(exported.first().first().toString(), QFileInfo(out).absoluteFilePath());
  EXPECT_EQ(e.status(), "Exported trimmed.flac");
  EXPECT_FALSE(e.edited());

  e.select(0, 1000);
  e.removeSelection();
  EXPECT_TRUE(e.edited());
  e.discardEdits();
  EXPECT_FALSE(e.edited()) << "discarding returns to what was exported, not to the original";
  EXPECT_FALSE(doc().audioEditsPending());
  EXPECT_EQ(regions(), (Ranges{{0, 4000}}));
}

TEST_F(AudioEditorTest, AnalysisAndNormalisation) {
  AudioEditor& e = openPrepared("a.wav");
  e.select(1000, 3000);
  runJob([&] { e.analyzeSelection(false, -1); });
  EXPECT_FALSE(e.metricsStale()) << e.status().toStdString();
  EXPECT_EQ(e.metrics()["gainDb"].toDouble(), 0);
  EXPECT_EQ(e.metrics()["channels"].toList().size(), 1);
  EXPECT_NEAR(e.metrics()["frequency"].toMap()["dominantHz"].toDouble(), 440, 8000.0 / 2048);
  e.select(0, 500);
  EXPECT_TRUE(e.metricsStale());

  runJob([&] { e.normalize(); });
  EXPECT_TRUE(e.status().startsWith(QString::fromUtf8("Peak measured at native rate \u00b7 gain set to ")))
      << e.status().toStdString();
  EXPECT_TRUE(e.canUndo());
}

}  // namespace
}  // namespace sonmill
