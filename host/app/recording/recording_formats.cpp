#include "recording/recording_formats.h"

namespace kolo::qtquick {

bool RecordingFormat::isSupported() const {
  if (id == QStringLiteral("kolo-bundle")) return true;
  QMediaFormat probe;
  if (!probe.supportedFileFormats(QMediaFormat::Encode).contains(fileFormat)) return false;
  if (!probe.supportedAudioCodecs(QMediaFormat::Encode).contains(codec)) return false;
  QMediaFormat format(fileFormat);
  format.setAudioCodec(codec);
  return format.isSupported(QMediaFormat::Encode);
}

QList<RecordingFormat> recordingFormatTable() {
  using F = QMediaFormat;
  using C = QMediaFormat::AudioCodec;
  return {
      {"kolo-bundle", "kolo", "Kolo Recording Bundle", "PCM + original assets", F::UnspecifiedFormat, C::Unspecified,
       true, true},
      {"flac", "flac", "FLAC", "FLAC", F::FLAC, C::FLAC, true, true},
      {"m4a-aac", "m4a", "MPEG-4 Audio", "AAC", F::Mpeg4Audio, C::AAC, false, true},
      {"mp3", "mp3", "MP3", "MP3", F::MP3, C::MP3, false, true},
      {"ogg-opus", "ogg", "Ogg", "Opus", F::Ogg, C::Opus, false, true},
      {"ogg-vorbis", "ogg", "Ogg", "Vorbis", F::Ogg, C::Vorbis, false, false},
      {"aac", "aac", "AAC", "AAC", F::AAC, C::AAC, false, false},
      {"wma", "wma", "WMA", "WMA", F::WMA, C::WMA, false, false},
      {"m4a-alac", "m4a", "MPEG-4 Audio", "ALAC", F::Mpeg4Audio, C::ALAC, true, false},
  };
}

bool isActiveRecorderFormat(const QString& id) {
  return id == QStringLiteral("kolo-bundle") || id == QStringLiteral("flac");
}

QJsonObject formatTargetJson(const RecordingFormat& format) {
  QJsonObject target{{QStringLiteral("id"), format.id},
                     {QStringLiteral("extension"), format.extension},
                     {QStringLiteral("container"), format.container},
                     {QStringLiteral("audioCodec"), format.audioCodec},
                     {QStringLiteral("lossless"), format.lossless},
                     {QStringLiteral("preferred"), format.preferred},
                     {QStringLiteral("supported"), format.isSupported()}};
  if (format.fileFormat != QMediaFormat::UnspecifiedFormat)
    target.insert(QStringLiteral("qtFileFormat"), QMediaFormat::fileFormatName(format.fileFormat));
  if (format.codec != QMediaFormat::AudioCodec::Unspecified)
    target.insert(QStringLiteral("qtAudioCodec"), QMediaFormat::audioCodecName(format.codec));
  return target;
}

}  // namespace kolo::qtquick
