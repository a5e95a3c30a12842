// The soundboard object the operator window binds to as "soundboard": the
// stored sets, the working copy of the current set with its edits, and the
// clip that plays from memory. No file work happens here; the operator state
// runs the scans, saves and reads on its media work queue and hands results in.
#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVariantMap>

#include <atomic>
#include <memory>

#include "soundboard/soundboard_catalog.h"

namespace kolo::qtquick {

// What a press asks the operator state to read.
struct SoundboardClipLoad {
  bool start = false;
  QString absolutePath;
  QUrl address;
  std::shared_ptr<std::atomic_bool> flag;
};

class KoloSoundboardController : public QObject {
  Q_OBJECT
  Q_PROPERTY(QStringList clips READ clips NOTIFY changed)
  Q_PROPERTY(QStringList sets READ sets NOTIFY changed)
  Q_PROPERTY(int setIndex READ setIndex NOTIFY changed)
  Q_PROPERTY(bool dirty READ dirty NOTIFY changed)
  Q_PROPERTY(QString activeClip READ activeClip NOTIFY changed)
  Q_PROPERTY(QUrl mediaUrl READ mediaUrl NOTIFY changed)
  Q_PROPERTY(QIODevice* mediaDevice READ mediaDevice NOTIFY changed)
  Q_PROPERTY(bool dialogVisible READ dialogVisible NOTIFY changed)
  Q_PROPERTY(bool initialized READ initialized NOTIFY changed)

 public:
  explicit KoloSoundboardController(QObject* parent = nullptr);
  ~KoloSoundboardController() override;

  QStringList clips() const { return clips_; }
  QStringList sets() const { return sets_; }
  int setIndex() const { return setIndex_; }
  bool dirty() const { return dirty_; }
  QString activeClip() const { return activeClip_; }
  QUrl mediaUrl() const { return mediaUrl_; }
  QIODevice* mediaDevice() const;
  bool dialogVisible() const { return dialogVisible_; }
  bool initialized() const { return initialized_; }

  Q_INVOKABLE QString clipPath(int index) const;
  Q_INVOKABLE void stop();
  Q_INVOKABLE void finishClip();
  Q_INVOKABLE void reportError(const QString& message);
  Q_INVOKABLE void showDialog();
  Q_INVOKABLE void hideDialog();
  Q_INVOKABLE QString selectSet(int index);
  Q_INVOKABLE void discardChanges();
  Q_INVOKABLE void createSet();
  Q_INVOKABLE void editClip(int index, const QString& name, const QString& fileUrl);
  Q_INVOKABLE void moveClip(int from, int to);
  Q_INVOKABLE void deleteClip(int index);

  void loadSets(const QStringList& names, const QStringList& paths, const QByteArray& savedSets,
                const SoundboardClipCopy& copy);
  // The sets file's new bytes; empty when the name is refused.
  QByteArray saveSet(const QString& name, const SoundboardClipCopy& copy);
  void reportSaveFailure(const QString& error);

  SoundboardClipLoad beginClipLoad(int index);
  void playClip(const QString& absolutePath, const QUrl& address, const std::shared_ptr<std::atomic_bool>& flag,
                const QVariantMap& result);

 signals:
  void changed();
  void statusChanged(const QString& status);
  void soundboardError();
  void refreshRequested();

 private:
  bool isLoadedClip(const QString& path) const;
  void clearLoadedMedia();
  void cancelLoad();
  void takeStoredSet(int index);

  QStringList sets_;
  QList<QStringList> setClips_;
  QList<QStringList> setClipPaths_;
  int setIndex_ = 0;
  QStringList clips_;
  QStringList clipPaths_;
  bool dirty_ = false;
  bool initialized_ = false;

  QString activeClip_;
  QUrl mediaUrl_;
  QString loadedPath_;
  QByteArray clipBytes_;
  QBuffer* clipBuffer_;
  std::shared_ptr<std::atomic_bool> loadToken_;
  bool dialogVisible_ = false;
};

}  // namespace kolo::qtquick
