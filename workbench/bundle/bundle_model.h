// An opened recording bundle and the edit plan the workbench keeps for it:
// value types shared by the opening, the plan documents, the mix render, the
// copy save and the session.
#pragma once

#include "editor/edit_timeline.h"
#include "json/json.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <memory>

namespace kolo::core {
class CdgRenderer;
}

namespace sonmill {

inline constexpr int kBundleEqBands = 15;

// One equaliser setting from a point of source time onward.
struct EqPoint {
  qint64 sourceTime = 0;
  QList<double> gains;
  // Gains compare as numbers: a NaN equals nothing.
  bool operator==(const EqPoint&) const = default;
};

struct TrackMix {
  bool mute = false;
  bool solo = false;
  double gainDb = 0;
  QList<EqPoint> eqPoints;
  bool operator==(const TrackMix&) const = default;
};

struct BundleEditPlan {
  QList<EditSpan> spans;
  QList<TrackMix> mix;
  bool operator==(const BundleEditPlan&) const = default;
};

struct BundleAsset {
  QString relativePath;
  QByteArray sha256;
  qint64 size = 0;
};

struct BundleTrack {
  QString id;
  QString name;
  QString path;  // bundle-relative; empty without audio
  int channel = -1;
  bool available = false;
  bool eqModeled = true;
  qint64 durationMs = 0;
  QVariantList peaks;
  QList<EqPoint> eqPoints;
};

struct BundleModel {
  QString rootPath;
  QString cdgPath;
  QString effectsPath;
  kolo::json::Value manifest = kolo::json::Value::object();
  kolo::json::Value automation = kolo::json::Value::object();
  QList<BundleAsset> assets;
  QList<BundleTrack> tracks;
  QStringList warnings;
  qint64 sourceDuration = 0;
  BundleEditPlan plan;
  std::shared_ptr<kolo::core::CdgRenderer> cdgRenderer;
};

}  // namespace sonmill
