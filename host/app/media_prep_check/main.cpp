// kolo_media_prep_check zip|ultrastar|cdg-still|lyrics PATH
#include "cdg/cdg_frame_rules.h"
#include "lyric_timeline/lyric_timeline_job.h"
#include "media_preparation/ultrastar_preparation.h"
#include "media_preparation/zip_preparation.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstdio>

namespace {

using namespace kolo::qtquick;

int printJson(const QJsonObject& object) {
  std::fputs(QJsonDocument(object).toJson(QJsonDocument::Compact).constData(), stdout);
  std::fputc('\n', stdout);
  return 0;
}

int printError(const QString& error) {
  std::fputs(error.toUtf8().constData(), stdout);
  std::fputc('\n', stdout);
  return 1;
}

int checkZip(const QString& path) {
  KoloZipPreparation preparation;
  const QVariantMap result =
      readArchiveAudio(path, std::make_shared<std::atomic_bool>(false), {}, preparation);
  if (result.contains(QStringLiteral("error"))) return printError(result.value(QStringLiteral("error")).toString());
  return printJson({{QStringLiteral("audioBytes"), double(result.value(QStringLiteral("bytes")).toByteArray().size())},
                    {QStringLiteral("graphics"), QStringLiteral("graphics.cdg")},
                    {QStringLiteral("members"), inspectedMemberIdentity(preparation.inspection)}});
}

int checkUltraStar(const QString& path) {
  const QVariantMap result = prepareUltraStarTask(path, std::make_shared<std::atomic_bool>(false));
  if (result.contains(QStringLiteral("error"))) return printError(result.value(QStringLiteral("error")).toString());
  return printJson({{QStringLiteral("audioBytes"), double(result.value(QStringLiteral("bytes")).toByteArray().size())},
                    {QStringLiteral("startMs"), result.value(QStringLiteral("startMs")).toDouble()},
                    {QStringLiteral("endMs"), result.value(QStringLiteral("endMs")).toDouble()}});
}

int checkCdgStill(const QString& path) {
  return printJson({{QStringLiteral("key"), cdgPreviewKey(path)}, {QStringLiteral("frame"), renderCdgPreviewStill(path)}});
}

int checkLyrics(const QString& path) {
  const QVariantMap result = prepareLyricTimelineJob(path, std::make_shared<std::atomic_bool>(false), {});
  return printJson(QJsonObject::fromVariantMap(result));
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QStringList arguments = app.arguments();
  if (arguments.size() != 3) {
    std::fputs("usage: kolo_media_prep_check zip|ultrastar|cdg-still|lyrics PATH\n", stderr);
    return 2;
  }
  const QString& mode = arguments[1];
  const QString& path = arguments[2];
  if (mode == QStringLiteral("zip")) return checkZip(path);
  if (mode == QStringLiteral("ultrastar")) return checkUltraStar(path);
  if (mode == QStringLiteral("cdg-still")) return checkCdgStill(path);
  if (mode == QStringLiteral("lyrics")) return checkLyrics(path);
  std::fputs("usage: kolo_media_prep_check zip|ultrastar|cdg-still|lyrics PATH\n", stderr);
  return 2;
}
