// The guard settings in the store, the transport without a sound server,
// the spectrum timer and the descriptions of the current file.
#include "decoded_audio/decoded_audio_tap.h"
#include "document/descriptions.h"
#include "document/document_settings.h"
#include "support/document_fixture.h"

#include <QAudioDevice>
#include <QLocale>
#include <QMediaDevices>
#include <QSettings>

#include <cmath>

namespace sonmill::testing {
namespace {

class Settings : public DocumentFixture {
 protected:
  void SetUp() override {
    DocumentFixture::SetUp();
    QSettings().clear();
  }
  AudioDocument& stored() {
    if (!document) document = std::make_unique<AudioDocument>(nullptr, true, engines);
    return *document;
  }
};

TEST_F(Settings, BoundsAndUnknownKeys) {
  QSignalSpy changed(&stored(), &AudioDocument::settingsChanged);
  QSignalSpy volume(&stored(), &AudioDocument::volumeChanged);
  stored().setSetting("fontAdjustment", 20);
  EXPECT_EQ(stored().settings().value("fontAdjustment"), 12);
  stored().setSetting("defaultVolume", -5);
  EXPECT_EQ(stored().settings().value("defaultVolume"), 0);
  EXPECT_EQ(stored().volume(), 0.0);
  EXPECT_EQ(volume.count(), 1);
  stored().setSetting("noSuchKey", true);
  EXPECT_EQ(changed.count(), 2);
  EXPECT_EQ(QSettings().value("guards/fontAdjustment").toInt(), 12);
  stored().restoreSettings();
  EXPECT_EQ(changed.count(), 4) << "one signal per changed key";
  EXPECT_EQ(stored().settings(), AudioDocument::defaultSettings());
}

TEST_F(Settings, StoredTextIsNormalised) {
  QSettings store;
  store.setValue("guards/defaultVolume", "loud");
  store.setValue("guards/fontAdjustment", "-9");
  store.setValue("guards/warnCdg", "false");
  store.setValue("filename/format", "%t");
  store.setValue("filename/customFormats", QStringList{"%a", "%a - %t", QString(513, 'x')});
  store.sync();
  EXPECT_EQ(stored().settings().value("defaultVolume"), 0);
  EXPECT_EQ(stored().settings().value("fontAdjustment"), -4);
  EXPECT_EQ(stored().settings().value("warnCdg"), false);
  EXPECT_EQ(stored().filenameFormat(), "%t");
  EXPECT_EQ(stored().filenameFormats().size(), 9);
  EXPECT_EQ(stored().filenameFormats().last(), "%a");
}

TEST_F(Settings, AnIsolatedDocumentNeverTouchesTheStore) {
  QSettings store;
  store.setValue("guards/defaultVolume", 80);
  store.sync();
  EXPECT_EQ(doc().settings().value("defaultVolume"), 25);
  doc().setSetting("defaultVolume", 60);
  EXPECT_EQ(QSettings().value("guards/defaultVolume").toInt(), 80);
}

using Transport = DocumentFixture;

TEST_F(Transport, VolumeSeekAndPlayWithoutADevice) {
  QSignalSpy volume(&doc(), &AudioDocument::volumeChanged);
  doc().setVolume(1.5);
  EXPECT_EQ(doc().volume(), 1.0);
  doc().setVolume(std::nan(""));
  EXPECT_EQ(doc().volume(), 1.0);
  EXPECT_EQ(volume.count(), 1);
  doc().seek(100);
  doc().togglePlayback();
  EXPECT_FALSE(doc().playing()) << "nothing loaded";
  open(file("a.mp3"));
  doc().togglePlayback();  // without a sound server: refused, not a crash
  QCoreApplication::processEvents();
  if (QMediaDevices::audioOutputs().isEmpty()) {
    EXPECT_EQ(doc().playbackError(), "No audio output device is available.");
    EXPECT_FALSE(doc().playing());
  }
  doc().stopPlayback();
  EXPECT_FALSE(doc().busy());
}

TEST_F(Transport, StaleOrIdleTapBuffersAreDropped) {
  open(file("a.mp3"));
  QSignalSpy spectrum(&doc(), &AudioDocument::spectrumChanged);
  QAudioFormat format;
  format.setSampleFormat(QAudioFormat::Float);
  format.setChannelCount(1);
  format.setSampleRate(44100);
  emit doc().bufferOutput()->audioBufferReceived(QAudioBuffer(QByteArray(2048 * 4, 0), format));
  doc().setVisualizerVisible(false);
  EXPECT_FALSE(doc().spectrumAvailable());
  EXPECT_TRUE(doc().bands().isEmpty());
}

TEST(Descriptions, LabelsTable) {
  TagFacts facts;
  facts.loaded = true;
  EXPECT_EQ(formatLabelText(""), "MP3");
  EXPECT_EQ(formatLabelText("Flac"), "FLAC");
  EXPECT_EQ(tagVersionLabelText(facts), "No ID3v2 tag");
  EXPECT_EQ(tagDescriptionText(facts), QString::fromUtf8("No ID3v2 tag · creates v2.4"));
  facts.id3v2Version = 3;
  facts.originalMetadata = {{"id3v1", QVariantMap{{"present", true}, {"version", "1.1"}}}};
  facts.secondaryStaged = true;
  EXPECT_EQ(tagVersionLabelText(facts), QString::fromUtf8("ID3v2.3 + v1.1 · secondary draft"));
  EXPECT_EQ(tagDescriptionText(facts), QString::fromUtf8("ID3v2.3 · version preserved"));
  facts.legacyConversionRequired = true;
  EXPECT_EQ(tagDescriptionText(facts), QString::fromUtf8("ID3v2.3 · conversion required"));
  facts.compatibilityStaged = true;
  facts.compatibilityPlan = {{"version", 4}};
  EXPECT_EQ(tagDescriptionText(facts), QString::fromUtf8("ID3v2.4 · draft"));
  facts.tagKind = "VorbisComments";
  EXPECT_EQ(tagVersionLabelText(facts), "Vorbis comments");
  facts.tagKind = "Wav";
  EXPECT_EQ(tagVersionLabelText(facts), "Wav");
  QLocale::setDefault(QLocale(QLocale::English));
  EXPECT_EQ(sizeDescriptionText(1572864), "1.50 MiB");
}

}  // namespace
}  // namespace sonmill::testing
