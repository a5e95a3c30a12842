#include "bundle/bundle_plan.h"

#include <QSet>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

namespace sonmill {
namespace {

using kolo::json::Value;

constexpr int kMaxTargets = 128;
constexpr int kMaxEffects = 32;
constexpr int kMaxEvents = 64;
constexpr int kMaxTrackPoints = 64;
constexpr int kMaxPoints = 128;

bool hasExactlyKeys(const Value& object, std::set<std::string> keys) {
  if (!object.is_object() || object.size() != keys.size()) return false;
  return std::all_of(object.items().begin(), object.items().end(),
                     [&](const auto& item) { return keys.count(item.key()) == 1; });
}

bool isOne(const Value& value) { return value.is_number() && value.get<double>() == 1.0; }

bool isText(const Value& object, const char* key, const char* text) {
  const auto it = object.find(key);
  return it != object.end() && it->is_string() && it->get<std::string>() == text;
}

QString textOf(const Value& value) {
  return value.is_string() ? QString::fromStdString(value.get<std::string>()) : QString();
}

// 1 to 256 characters, no NUL or line feed.
bool validIdentity(const Value& value) {
  if (!value.is_string()) return false;
  const QString id = textOf(value);
  return !id.isEmpty() && id.size() <= 256 && !id.contains(QChar(0)) && !id.contains(QLatin1Char('\n'));
}

// A "gain" effect with no events and nothing else is a placeholder, not automation.
bool isEmptyGainEffect(const Value& effect) {
  return hasExactlyKeys(effect, {"type", "mode", "events"}) && isText(effect, "type", "gain") &&
         isText(effect, "mode", "automation") && effect["events"].is_array() && effect["events"].empty();
}

bool wholeNumber(const Value& value) {
  if (!value.is_number()) return false;
  const double number = value.get<double>();
  return std::isfinite(number) && std::floor(number) == number;
}

qsizetype trackIndex(const QList<BundleTrack>& tracks, const QString& id) {
  for (qsizetype i = 0; i < tracks.size(); ++i) {
    if (tracks[i].id == id) return i;
  }
  return -1;
}

}  // namespace

bool parseEqAutomation(const Value& effect, QList<EqPoint>& points) {
  points.clear();
  if (!effect.is_object() || !isText(effect, "mode", "automation")) return false;
  const auto events = effect.find("events");
  if (events == effect.end() || !events->is_array() || events->size() > kMaxEvents) return false;
  qint64 previous = -1;
  for (const Value& event : *events) {
    if (!event.is_object()) return false;
    const auto time = event.find("timeSeconds");
    if (time == event.end() || !time->is_number()) return false;
    const double seconds = time->get<double>();
    if (!std::isfinite(seconds) || seconds < 0 || seconds > 43200) return false;
    if (!isText(event, "action", "setParameters")) return false;
    const auto parameters = event.find("parameters");
    if (parameters == event.end() || !hasExactlyKeys(*parameters, {"gainsDb"})) return false;
    const Value& gains = (*parameters)["gainsDb"];
    if (!gains.is_array() || gains.size() != kBundleEqBands) return false;
    const qint64 ms = std::llround(seconds * 1000);
    if (ms <= previous) return false;
    EqPoint point{ms, {}};
    for (const Value& gain : gains) {
      if (!gain.is_number() || !std::isfinite(gain.get<double>()) || std::fabs(gain.get<double>()) > 12) return false;
      point.gains.append(gain.get<double>());
    }
    if (!hasExactlyKeys(event, {"action", "parameters", "timeSeconds"})) return false;
    points.append(point);
    previous = ms;
  }
  return hasExactlyKeys(effect, {"events", "mode", "type"});
}

bool readAutomationTargets(BundleModel& bundle, QString& message) {
  const Value targets = bundle.automation.value("tracks", Value::array());
  if (!targets.is_array()) return true;  // the opening has refused such a document already
  if (targets.size() > kMaxTargets) {
    message = QStringLiteral("Too many automation targets.");
    return false;
  }
  QSet<QString> used;
  for (const Value& target : targets) {
    const bool object = target.is_object();
    const QString id = object ? textOf(target.value("targetTrackId", Value())) : QString();
    if (!object || !validIdentity(target.value("targetTrackId", Value())) || used.contains(id) ||
        !target.value("effects", Value()).is_array()) {
      message = QStringLiteral("Ambiguous automation track identity.");
      return false;
    }
    used.insert(id);
    const qsizetype index = trackIndex(bundle.tracks, id);
    const Value& effects = target["effects"];
    if (effects.size() > kMaxEffects) {
      message = QStringLiteral("Too many effect types.");
      return false;
    }
    int equalizers = 0;
    for (const Value& effect : effects) {
      const QString type = effect.is_object() ? textOf(effect.value("type", Value())) : QString();
      if (type == QLatin1String("equalizer") && index >= 0) {
        BundleTrack& track = bundle.tracks[index];
        QList<EqPoint> points;
        if (++equalizers == 1 && parseEqAutomation(effect, points)) {
          track.eqPoints = points;
        } else {
          track.eqPoints.clear();
          track.eqModeled = false;
          bundle.warnings.append(id + QStringLiteral(": existing EQ data is preserved; this preview cannot apply it."));
        }
      } else if (!isEmptyGainEffect(effect)) {
        bundle.warnings.append(id + QStringLiteral(": ") + type +
                               QStringLiteral(" is preserved but not applied by the mix preview."));
      }
    }
  }
  return true;
}

bool readBundleEditSection(const Value& section, const QList<BundleTrack>& tracks, BundleEditPlan& plan,
                           QString& message) {
  const Value object = section.is_object() ? section : Value::object();
  if (!hasExactlyKeys(object, {"mix", "schemaVersion", "spans", "timeUnit"})) {
    message = QStringLiteral("Unknown Sonmill edit-plan settings are read only in this version.");
    return false;
  }
  if (!isOne(object["schemaVersion"]) || !isText(object, "timeUnit", "milliseconds") || !object["spans"].is_array() ||
      !object["mix"].is_array()) {
    message = QStringLiteral("Unsupported Sonmill edit plan.");
    return false;
  }
  plan.spans.clear();
  for (const Value& span : object["spans"]) {
    if (!span.is_array() || span.size() != 2 || !wholeNumber(span[0]) || !wholeNumber(span[1]) ||
        span[0].get<double>() < 0 || span[1].get<double>() > kMaxEditDuration) {
      message = QStringLiteral("Invalid persisted clip.");
      return false;
    }
    plan.spans.append({static_cast<int64_t>(span[0].get<double>()), static_cast<int64_t>(span[1].get<double>())});
  }
  if (object["mix"].size() != static_cast<size_t>(tracks.size())) {
    message = QStringLiteral("Persisted mix does not match the bundle tracks.");
    return false;
  }
  QSet<qsizetype> named;
  for (const Value& entry : object["mix"]) {
    if (!hasExactlyKeys(entry, {"gainDb", "id", "mute", "solo"})) {
      message = QStringLiteral("Unknown track-mix settings are read only in this version.");
      return false;
    }
    const qsizetype index = entry["id"].is_string() ? trackIndex(tracks, textOf(entry["id"])) : -1;
    if (index < 0 || named.contains(index) || !entry["mute"].is_boolean() || !entry["solo"].is_boolean() ||
        !entry["gainDb"].is_number()) {
      message = QStringLiteral("Invalid persisted track mix.");
      return false;
    }
    named.insert(index);
    TrackMix& mix = plan.mix[index];
    mix.mute = entry["mute"].get<bool>();
    mix.solo = entry["solo"].get<bool>();
    mix.gainDb = entry["gainDb"].get<double>();
  }
  return true;
}

bool validateBundleEditPlan(const BundleModel& bundle, const BundleEditPlan& plan, QString& message) {
  const int64_t duration = totalSpanDuration(plan.spans);
  if (plan.mix.size() != bundle.tracks.size() || plan.spans.isEmpty() || plan.spans.size() > kMaxEditSpans ||
      duration < kMinEditDuration || duration > kMaxEditDuration) {
    message = QStringLiteral("Keep 10 ms to 12 hours in at most 64 clips.");
    return false;
  }
  for (const EditSpan& span : plan.spans) {
    if (span.start < 0 || span.end <= span.start || span.end > bundle.sourceDuration) {
      message = QStringLiteral("Invalid bundle clip extent.");
      return false;
    }
  }
  int counted = 0;
  for (qsizetype t = 0; t < plan.mix.size(); ++t) {
    const TrackMix& mix = plan.mix[t];
    if (!std::isfinite(mix.gainDb) || mix.gainDb < -60 || mix.gainDb > 12 || mix.eqPoints.size() > kMaxTrackPoints) {
      message = QStringLiteral("Invalid track gain or EQ count.");
      return false;
    }
    if (!bundle.tracks[t].eqModeled && mix.eqPoints != bundle.tracks[t].eqPoints) {
      message = QStringLiteral("Unmodeled EQ is read only.");
      return false;
    }
    qint64 previous = -1;
    for (const EqPoint& point : mix.eqPoints) {
      if (++counted > kMaxPoints || point.sourceTime < 0 || point.sourceTime > bundle.sourceDuration ||
          point.sourceTime <= previous || point.gains.size() != kBundleEqBands) {
        message = QStringLiteral("EQ requires ordered source times and 15 bands; maximum 128 points.");
        return false;
      }
      previous = point.sourceTime;
      if (std::any_of(point.gains.begin(), point.gains.end(),
                      [](double gain) { return !std::isfinite(gain) || gain < -12 || gain > 12; })) {
        message = QStringLiteral("EQ bands must be within \u221212 to +12 dB.");
        return false;
      }
    }
  }
  return true;
}

Value eqAutomationEffect(const QList<EqPoint>& points) {
  Value events = Value::array();
  for (const EqPoint& point : points) {
    Value gains = Value::array();
    for (double gain : point.gains) gains.push_back(gain);
    events.push_back({{"timeSeconds", static_cast<double>(point.sourceTime) / 1000.0},
                      {"action", "setParameters"},
                      {"parameters", {{"gainsDb", gains}}}});
  }
  return {{"type", "equalizer"}, {"mode", "automation"}, {"events", events}};
}

Value updatedAutomation(const BundleModel& bundle, const BundleEditPlan& plan) {
  Value automation = bundle.automation;
  automation["schema"] = "ca.calderinedigital.kolo.recording-automation";
  if (!automation.contains("tracks") || !automation["tracks"].is_array()) automation["tracks"] = Value::array();
  Value& targets = automation["tracks"];
  for (qsizetype t = 0; t < bundle.tracks.size() && t < plan.mix.size(); ++t) {
    const BundleTrack& track = bundle.tracks[t];
    if (!track.eqModeled || plan.mix[t].eqPoints == track.eqPoints) continue;
    const std::string id = track.id.toStdString();
    std::optional<size_t> found;
    for (size_t i = 0; i < targets.size(); ++i) {
      if (targets[i].is_object() && isText(targets[i], "targetTrackId", id.c_str())) found = i;
    }
    Value target = found ? targets[*found] : Value{{"targetTrackId", id}};
    Value effects = target.contains("effects") && target["effects"].is_array() ? target["effects"] : Value::array();
    std::optional<size_t> equalizer;
    for (size_t i = 0; i < effects.size(); ++i) {
      if (effects[i].is_object() && isText(effects[i], "type", "equalizer")) equalizer = i;
    }
    if (equalizer) {
      effects[*equalizer] = eqAutomationEffect(plan.mix[t].eqPoints);
    } else {
      effects.push_back(eqAutomationEffect(plan.mix[t].eqPoints));
    }
    target["effects"] = effects;
    if (found) {
      targets[*found] = target;
    } else {
      targets.push_back(target);
    }
  }
  return automation;
}

Value bundleEditSection(const BundleModel& bundle, const BundleEditPlan& plan) {
  Value spans = Value::array();
  for (const EditSpan& span : plan.spans) spans.push_back(Value::array({span.start, span.end}));
  Value mix = Value::array();
  for (qsizetype t = 0; t < bundle.tracks.size() && t < plan.mix.size(); ++t) {
    mix.push_back({{"id", bundle.tracks[t].id.toStdString()},
                   {"mute", plan.mix[t].mute},
                   {"solo", plan.mix[t].solo},
                   {"gainDb", plan.mix[t].gainDb}});
  }
  return {{"schemaVersion", 1}, {"timeUnit", "milliseconds"}, {"spans", spans}, {"mix", mix}};
}

}  // namespace sonmill
