// Turns timed lyric cues and a source time into the rows the lyric surfaces
// draw; a row list is published only when the rows or the sung word change.
#pragma once

#include "lyrics_projection/lyric_rows.h"

#include <QObject>
#include <QStringList>
#include <QVariantList>

#include <cstdint>

namespace kolo::qtquick {

class KoloLyricProjection : public QObject {
  Q_OBJECT
  Q_PROPERTY(QVariantList cues READ cues WRITE setCues NOTIFY cuesChanged)
  Q_PROPERTY(double sourceTime READ sourceTime WRITE setSourceTime NOTIFY sourceTimeChanged)
  Q_PROPERTY(bool synchronizedLyrics READ synchronizedLyrics WRITE setSynchronizedLyrics NOTIFY
                 synchronizedLyricsChanged)
  Q_PROPERTY(QVariantList rows READ rows NOTIFY rowsChanged)
  Q_PROPERTY(QStringList voiceNames READ voiceNames NOTIFY cuesChanged)
  Q_PROPERTY(QString selectionKey READ selectionKey NOTIFY rowsChanged)
  Q_PROPERTY(quint64 selectionRevision READ selectionRevision NOTIFY rowsChanged)
  Q_PROPERTY(int visitedNodes READ visitedNodes NOTIFY sourceTimeChanged)

 public:
  explicit KoloLyricProjection(QObject* parent = nullptr);

  QVariantList cues() const { return cues_; }
  void setCues(const QVariantList& cues);
  double sourceTime() const { return sourceTime_; }
  void setSourceTime(double milliseconds);
  bool synchronizedLyrics() const { return synchronizedLyrics_; }
  void setSynchronizedLyrics(bool synchronized);
  QVariantList rows() const { return rows_; }
  QStringList voiceNames() const { return voiceNames_; }
  QString selectionKey() const { return selectionKey_; }
  quint64 selectionRevision() const { return selectionRevision_; }
  int visitedNodes() const { return visitedNodes_; }

 signals:
  void cuesChanged();
  void sourceTimeChanged();
  void synchronizedLyricsChanged();
  void rowsChanged();

 private:
  void rebuildRows();

  QVariantList cues_;
  QVariantList rows_;
  QStringList voiceNames_;
  std::vector<LyricCueRecord> records_;
  LyricEndTree endTree_;
  std::vector<LyricRowKey> rowKeys_;
  double sourceTime_ = 0;
  bool synchronizedLyrics_ = true;
  bool rowsDirty_ = true;
  QString selectionKey_;
  quint64 selectionRevision_ = 0;
  int visitedNodes_ = 0;
};

}  // namespace kolo::qtquick
