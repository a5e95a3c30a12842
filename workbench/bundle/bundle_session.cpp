#include "bundle/bundle_session.h"

#include "bundle/bundle_eq.h"
#include "bundle/bundle_plan.h"
#include "bundle/bundle_timeline.h"
#include "bundle/cdg_frame_provider.h"

#include <QAudioOutput>
#include <QClipboard>
#include <QFileInfo>
#include <QImage>
#include <QGuiApplication>
#include <QMediaPlayer>
#include <QMimeData>
#include <QUuid>

#include <cmath>

using namespace sonmill;

namespace {
constexpr int kUndoDepth = 50;
const QString kClipType = QStringLiteral("application/x-kolo-sonmill-bundle-clip");

qint64 clipLength(const QList<EditSpan>& spans) {
  qint64 total = 0;
  for (const EditSpan& span : spans) total += span.end - span.start;
  return total;
}
}  // namespace

BundleSession::BundleSession(CdgFrameProvider* frames, QObject* parent)
    : QObject(parent), frames_(frames), player_(new QMediaPlayer(this)), output_(new QAudioOutput(this)) {
  output_->setVolume(0.65f);
  player_->setAudioOutput(output_);
  connect(player_, &QMediaPlayer::positionChanged, this, &BundleSession::onPlayerPosition);
  connect(player_, &QMediaPlayer::playbackStateChanged, this, &BundleSession::positionChanged);
  connect(player_, &QMediaPlayer::mediaStatusChanged, this, &BundleSession::onMediaStatus);
  connect(player_, &QMediaPlayer::errorOccurred, this, [this] {
    playPending_ = false;
    status_ = player_->errorString();
    emit changed();
  });
  if (QClipboard* clipboard = QGuiApplication::clipboard())
    connect(clipboard, &QClipboard::dataChanged, this, &BundleSession::clipboardChanged);
}

BundleSession::~BundleSession() {
  player_->disconnect(this);
  if (cancel_) cancel_->store(true);
  playPending_ = false;
  watcher_.disconnect(this);
  watcher_.waitForFinished();
  clearPreview();
}

bool BundleSession::edited() const { return loaded() && plan_ != savedPlan_; }

QString BundleSession::fileName() const { return bundle_.rootPath.isEmpty() ? QString() : QFileInfo(bundle_.rootPath).fileName(); }

void BundleSession::setSelectedTrack(int track) {
  if (busy() || track < 0 || track >= bundle_.tracks.size() || track == selectedTrack_) return;
  selectedTrack_ = track;
  markMetricsStale();
  emit changed();
  emit positionChanged();
}

QVariantList BundleSession::peaks() const {
  if (selectedTrack_ < 0 || selectedTrack_ >= trackRows_.size()) return {};
  return trackRows_[selectedTrack_].toMap().value("peaks").toList();
}

QVariantList BundleSession::regions() const {
  QVariantList list;
  qint64 start = 0;
  for (const EditSpan& span : plan_.spans) {
    const qint64 end = start + span.end - span.start;
    list.append(QVariantMap{{"start", start}, {"end", end}});
    start = end;
  }
  return list;
}

qlonglong BundleSession::outputDuration() const { return loaded() ? std::max<qint64>(0, totalSpanDuration(plan_.spans)) : 0; }

qlonglong BundleSession::sourcePosition() const { return outputToSource(plan_.spans, playhead_); }

bool BundleSession::canPaste() const {
  if (!loaded() || clip_.isEmpty() || clipboardToken_.isEmpty()) return false;
  const QClipboard* clipboard = QGuiApplication::clipboard();
  const QMimeData* data = clipboard ? clipboard->mimeData(QClipboard::Clipboard) : nullptr;
  return data && data->data(kClipType) == clipboardToken_;
}

QVariantList BundleSession::eqBands() const {
  if (!loaded() || selectedTrack_ < 0 || selectedTrack_ >= plan_.mix.size()) return QVariantList(kBundleEqBands, 0.0);
  return eqGainsAt(plan_.mix[selectedTrack_].eqPoints, sourcePosition());
}

QVariantList BundleSession::eqPoints() const {
  if (!loaded() || selectedTrack_ < 0 || selectedTrack_ >= plan_.mix.size()) return {};
  return eqPointsOnTimeline(plan_.mix[selectedTrack_].eqPoints, plan_.spans);
}

QVariantList BundleSession::eqFrequencies() const {
  QVariantList list;
  for (const double frequency : kBundleEqFrequencies) list.append(frequency);
  return list;
}

QVariantList BundleSession::eqPresets() const { return bundleEqPresets(); }

bool BundleSession::selectedTrackEditable() const {
  if (selectedTrack_ < 0 || selectedTrack_ >= bundle_.tracks.size()) return false;
  const BundleTrack& track = bundle_.tracks[selectedTrack_];
  return track.available && track.eqModeled;
}

bool BundleSession::eqWritable() const { return loaded() && selectedTrackEditable(); }

QString BundleSession::cdgSource() const {
  return cdgLoaded() ? QStringLiteral("image://cdg/frame/%1").arg(frameSerial_) : QString();
}

void BundleSession::setAllowUnsupported(bool allow) {
  if (busy() || allow == allowUnsupported_) return;
  allowUnsupported_ = allow;
  clearPreview();
  emit changed();
}

void BundleSession::close() {
  if (busy()) return;
  clearPreview();
  bundle_ = BundleModel{};
  plan_ = savedPlan_ = BundleEditPlan{};
  trackRows_.clear();
  undo_.clear();
  redo_.clear();
  clip_.clear();
  clipboardToken_.clear();
  playhead_ = selectionStart_ = selectionEnd_ = 0;
  publishFrame(QImage());
  emitAll();
  emit cdgChanged();
}

void BundleSession::cancel() {
  if (cancel_) cancel_->store(true);
  playPending_ = false;
}

void BundleSession::markMetricsStale() {
  if (metrics_.isEmpty()) return;
  metricsStale_ = true;
  emit metricsChanged();
}

void BundleSession::invalidateAnalysis() { markMetricsStale(); }

void BundleSession::report(const QString& text) {
  status_ = text;
  emit changed();
}

void BundleSession::select(qlonglong start, qlonglong end) {
  if (!loadedAndIdle()) return;
  markMetricsStale();
  const qint64 duration = outputDuration();
  selectionStart_ = std::clamp<qint64>(std::min(start, end), 0, duration);
  selectionEnd_ = std::clamp<qint64>(std::max(start, end), 0, duration);
  emit selectionChanged();
}

bool BundleSession::setSelectionDuration(const QString& seconds) {
  if (!loadedAndIdle()) return false;
  const bool empty = selectionStart_ >= selectionEnd_;
  std::pair<int64_t, int64_t> range;
  QString message;
  if (!parseSelectionLength(empty ? playhead_ : selectionStart_, empty ? playhead_ : selectionEnd_, outputDuration(),
                            seconds, range, message)) {
    report(message);
    return false;
  }
  select(range.first, range.second);
  report(QStringLiteral("Selection \u00b7 %1 seconds").arg((range.second - range.first) / 1000.0, 0, 'f', 3));
  return true;
}

bool BundleSession::stageEdit(const BundleEditPlan& candidate, const QString& text) {
  QString message;
  if (!validateBundleEditPlan(bundle_, candidate, message)) {
    report(message);
    return false;
  }
  if (candidate == plan_) return false;
  undo_.append(plan_);
  if (undo_.size() > kUndoDepth) undo_.removeFirst();
  redo_.clear();
  clearPreview();
  applyPlan(candidate);
  status_ = text;
  emitAll();
  return true;
}

// The plan made current with the playhead and selection kept inside it.
void BundleSession::applyPlan(const BundleEditPlan& plan) {
  plan_ = plan;
  const qint64 duration = outputDuration();
  playhead_ = std::min(duration, playhead_);
  selectionStart_ = std::min(duration, selectionStart_);
  selectionEnd_ = std::min(duration, selectionEnd_);
  rebuildTrackRows();
  refreshCdgFrame();
}

void BundleSession::emitAll() {
  emit changed();
  emit selectionChanged();
  emit positionChanged();
  emit clipboardChanged();
}

BundleEditPlan BundleSession::withSpans(const QList<EditSpan>& spans) const {
  BundleEditPlan candidate = plan_;
  candidate.spans = spans;
  return candidate;
}

void BundleSession::rebuildTrackRows() {
  trackRows_.clear();
  for (qsizetype n = 0; n < bundle_.tracks.size(); ++n) {
    const BundleTrack& track = bundle_.tracks[n];
    const TrackMix mix = n < plan_.mix.size() ? plan_.mix[n] : TrackMix{};
    trackRows_.append(QVariantMap{
        {"id", track.id},
        {"name", track.name},
        {"available", track.available},
        {"channel", track.channel},
        {"mute", mix.mute},
        {"solo", mix.solo},
        {"gainDb", mix.gainDb},
        {"peaks", track.available ? trackColumns(plan_.spans, track.peaks, track.durationMs) : QVariantList()}});
  }
}

void BundleSession::trim() {
  if (!loadedAndIdle() || selectionStart_ >= selectionEnd_) return;
  stageEdit(withSpans(sliceOutputRange(plan_.spans, selectionStart_, selectionEnd_)),
            QStringLiteral("Trim staged for all tracks and CDG. Original preserved."));
  select(0, 0);
  scrubOutput(0);
}

void BundleSession::removeSelection() {
  if (!loadedAndIdle() || selectionStart_ >= selectionEnd_) return;
  const qint64 s = selectionStart_;
  stageEdit(withSpans(replaceOutputRange(plan_.spans, selectionStart_, selectionEnd_, {})),
            QStringLiteral("Selection removed from all tracks and CDG."));
  select(s, s);
  scrubOutput(s);
}

void BundleSession::cut() {
  if (!loadedAndIdle() || selectionStart_ >= selectionEnd_) return;
  QString message;
  if (!validateBundleEditPlan(bundle_, withSpans(replaceOutputRange(plan_.spans, selectionStart_, selectionEnd_, {})),
                              message)) {
    report(message);
    return;
  }
  if (copySelection()) removeSelection();
}

bool BundleSession::copySelection() {
  if (!loadedAndIdle() || selectionStart_ >= selectionEnd_) return false;
  clip_ = sliceOutputRange(plan_.spans, selectionStart_, selectionEnd_);
  clipboardToken_ = QUuid::createUuid().toString().toLatin1();
  auto* data = new QMimeData;
  data->setData(kClipType, clipboardToken_);
  data->setText(QStringLiteral("Sonmill synchronized bundle selection"));
  if (QClipboard* clipboard = QGuiApplication::clipboard()) clipboard->setMimeData(data, QClipboard::Clipboard);
  else delete data;
  emit clipboardChanged();
  return true;
}

void BundleSession::paste() {
  if (!canPaste() || busy()) return;
  const qint64 s = selectionStart_;
  stageEdit(withSpans(replaceOutputRange(plan_.spans, s, selectionEnd_, clip_)),
            QStringLiteral("Synchronized selection pasted. Preview Mix to listen."));
  select(s, s + clipLength(clip_));
  scrubOutput(s);
}

void BundleSession::undo() { stepHistory(undo_, redo_); }

void BundleSession::redo() { stepHistory(redo_, undo_); }

// Undo and redo mirror each other: the current plan goes on one stack and
// the last plan of the other becomes current.
void BundleSession::stepHistory(QList<BundleEditPlan>& from, QList<BundleEditPlan>& to) {
  if (busy() || from.isEmpty()) return;
  clearPreview();
  to.append(plan_);
  applyPlan(from.takeLast());
  playhead_ = selectionStart_ = selectionEnd_ = std::min(outputDuration(), playhead_);
  emit changed();
  emit selectionChanged();
  emit positionChanged();
}

void BundleSession::reset() {
  if (!loadedAndIdle()) return;
  BundleEditPlan candidate;
  candidate.spans = {EditSpan{0, bundle_.sourceDuration}};
  for (const BundleTrack& track : bundle_.tracks) {
    TrackMix mix;
    mix.eqPoints = track.eqPoints;
    candidate.mix.append(mix);
  }
  stageEdit(candidate, QStringLiteral("Original bundle mix restored. Undo can recover edits."));
}

void BundleSession::setTrackMix(int track, bool mute, bool solo, double gainDb) {
  if (busy() || track < 0 || track >= plan_.mix.size() || !bundle_.tracks[track].available) return;
  BundleEditPlan candidate = plan_;
  candidate.mix[track].mute = mute;
  candidate.mix[track].solo = solo;
  candidate.mix[track].gainDb = gainDb;
  stageEdit(candidate, QStringLiteral("Track mix staged. Preview Mix to listen."));
}

void BundleSession::setEqPoint(const QVariantList& gains) {
  if (!loadedAndIdle() || !selectedTrackEditable() || gains.size() != kBundleEqBands) return;
  EqPoint point{sourcePosition(), {}};
  for (const QVariant& value : gains) {
    bool number = false;
    const double gain = value.toDouble(&number);
    if (!number || !std::isfinite(gain) || gain < -12 || gain > 12) {
      report(QStringLiteral("EQ bands must be within \u221212 to +12 dB."));
      return;
    }
    point.gains.append(gain);
  }
  BundleEditPlan candidate = plan_;
  candidate.mix[selectedTrack_].eqPoints = withEqPoint(candidate.mix[selectedTrack_].eqPoints, point);
  stageEdit(candidate, QStringLiteral("EQ point staged at the original source time."));
}

void BundleSession::removeEqPoint(qlonglong sourceTime) {
  if (!loadedAndIdle() || !selectedTrackEditable()) return;
  BundleEditPlan candidate = plan_;
  candidate.mix[selectedTrack_].eqPoints.removeIf([&](const EqPoint& p) { return p.sourceTime == sourceTime; });
  stageEdit(candidate, QStringLiteral("EQ point removed."));
}
