// Reading and writing the automation document's EQ and the edit section, and
// the rules every bundle edit plan passes.
#include "bundle/bundle_plan.h"

#include <gtest/gtest.h>

#include <limits>

namespace sonmill {
namespace {

using kolo::json::Value;

Value gains(double value = 0, int count = 15) {
  Value list = Value::array();
  for (int i = 0; i < count; ++i) list.push_back(value);
  return list;
}

Value event(double seconds, Value gainList = gains()) {
  return {{"timeSeconds", seconds}, {"action", "setParameters"}, {"parameters", {{"gainsDb", gainList}}}};
}

Value equalizer(Value events) { return {{"type", "equalizer"}, {"mode", "automation"}, {"events", events}}; }

// Two tracks, "vox" and "band", over 60 s.
BundleModel bundleWith(Value targets) {
  BundleModel bundle;
  bundle.sourceDuration = 60000;
  bundle.tracks = {BundleTrack{"vox", "Vox", "capture.flac", 0, true, true, 60000, {}, {}},
                   BundleTrack{"band", "Band", "capture.flac", 1, true, true, 60000, {}, {}}};
  bundle.automation = {{"schema", "com.pellorydigitalfoundry.kolo.recording-automation"},
                       {"schemaVersion", 1},
                       {"tracks", targets},
                       {"note", "kept"}};
  return bundle;
}

BundleEditPlan defaultPlan(const BundleModel& bundle) {
  BundleEditPlan plan{{{0, bundle.sourceDuration}}, {}};
  for (const BundleTrack& track : bundle.tracks) plan.mix.append({false, false, 0, track.eqPoints});
  return plan;
}

TEST(BundlePlan, EqualizerEffectsThatAreModelled) {
  Value withExtraEventKey = event(1);
  withExtraEventKey["x"] = 1;
  Value withExtraParameter = event(1);
  withExtraParameter["parameters"]["other"] = 1;
  Value withExtraEffectKey = equalizer(Value::array({event(1)}));
  withExtraEffectKey["id"] = "a";
  const struct {
    Value effect;
    bool modelled;
    const char* why;
  } cases[] = {
      {equalizer(Value::array()), true, "no events"},
      {equalizer(Value::array({event(0), event(43200)})), true, "the last second allowed"},
      {equalizer(Value::array({event(43200.001)})), false, "past 12 hours"},
      {equalizer(Value::array({event(1.0001), event(1.0004)})), false, "the same millisecond twice"},
      {equalizer(Value::array({event(1, gains(12)), event(2, gains(-12))})), true, "gains of 12 and -12"},
      {equalizer(Value::array({event(1, gains(12.001))})), false, "a gain past 12"},
      {equalizer(Value::array({event(1, gains(0, 14))})), false, "14 bands"},
      {equalizer(Value::array({withExtraEventKey})), false, "an extra event key"},
      {equalizer(Value::array({withExtraParameter})), false, "an extra parameter"},
      {withExtraEffectKey, false, "an extra effect key"},
      {{{"type", "equalizer"}, {"mode", "static"}, {"events", Value::array()}}, false, "not automation"},
  };
  for (const auto& c : cases) {
    QList<EqPoint> points;
    EXPECT_EQ(parseEqAutomation(c.effect, points), c.modelled) << c.why;
  }
  QList<EqPoint> points;
  ASSERT_TRUE(parseEqAutomation(equalizer(Value::array({event(0.0005), event(2.5)})), points));
  EXPECT_EQ(points[0].sourceTime, 1) << "half a millisecond rounds away from zero";
  EXPECT_EQ(points[1].sourceTime, 2500);
}

TEST(BundlePlan, AutomationTargetsBecomeTrackPointsAndWarnings) {
  Value gainWithEvents = {{"type", "gain"}, {"mode", "automation"}, {"events", Value::array({1})}};
  Value emptyGain = {{"type", "gain"}, {"mode", "automation"}, {"events", Value::array()}};
  BundleModel bundle = bundleWith(Value::array(
      {{{"targetTrackId", "vox"}, {"effects", Value::array({equalizer(Value::array({event(1)})), emptyGain})}},
       {{"targetTrackId", "band"},
        {"effects", Value::array({equalizer(Value::array()), equalizer(Value::array()), gainWithEvents})}},
       {{"targetTrackId", "ghost"}, {"effects", Value::array({equalizer(Value::array())})}}}));
  QString message;
  ASSERT_TRUE(readAutomationTargets(bundle, message)) << message.toStdString();
  EXPECT_EQ(bundle.tracks[0].eqPoints.size(), 1);
  EXPECT_TRUE(bundle.tracks[0].eqModeled);
  EXPECT_FALSE(bundle.tracks[1].eqModeled) << "two equalizers on one target";
  EXPECT_TRUE(bundle.tracks[1].eqPoints.isEmpty());
  EXPECT_EQ(bundle.warnings, (QStringList{"band: existing EQ data is preserved; this preview cannot apply it.",
                                          "band: gain is preserved but not applied by the mix preview.",
                                          "ghost: equalizer is preserved but not applied by the mix preview."}));

  const struct {
    Value targets;
    QString message;
  } refused[] = {
      {Value::array({{{"targetTrackId", "vox"}, {"effects", Value::array()}},
                     {{"targetTrackId", "vox"}, {"effects", Value::array()}}}),
       "Ambiguous automation track identity."},
      {Value::array({{{"targetTrackId", ""}, {"effects", Value::array()}}}), "Ambiguous automation track identity."},
      {Value::array({{{"targetTrackId", "vox"}}}), "Ambiguous automation track identity."},
      {Value::array({{{"targetTrackId", "vox"}, {"effects", Value(std::vector<Value>(33, emptyGain))}}}),
       "Too many effect types."},
      {Value(std::vector<Value>(129, Value{{"targetTrackId", "x"}, {"effects", Value::array()}})),
       "Too many automation targets."},
  };
  for (const auto& r : refused) {
    BundleModel broken = bundleWith(r.targets);
    QString why;
    EXPECT_FALSE(readAutomationTargets(broken, why));
    EXPECT_EQ(why, r.message);
  }
}

TEST(BundlePlan, EditSectionReading) {
  const BundleModel bundle = bundleWith(Value::array());
  const auto section = [](Value spans, Value mix) {
    return Value{{"schemaVersion", 1}, {"timeUnit", "milliseconds"}, {"spans", spans}, {"mix", mix}};
  };
  const Value twoMixes = Value::array({{{"id", "band"}, {"mute", true}, {"solo", false}, {"gainDb", -3}},
                                       {{"id", "vox"}, {"mute", false}, {"solo", true}, {"gainDb", 2.5}}});
  BundleEditPlan plan = defaultPlan(bundle);
  QString message;
  ASSERT_TRUE(readBundleEditSection(section(Value::array({Value::array({0, 1000}), Value::array({5000, 9000.0})}),
                                            twoMixes),
                                    bundle.tracks, plan, message))
      << message.toStdString();
  EXPECT_EQ(plan.spans, (QList<EditSpan>{{0, 1000}, {5000, 9000}}));
  EXPECT_TRUE(plan.mix[1].mute);
  EXPECT_TRUE(plan.mix[0].solo);
  EXPECT_EQ(plan.mix[0].gainDb, 2.5);

  Value wrongUnit = section(Value::array(), twoMixes);
  wrongUnit["timeUnit"] = "seconds";
  Value noMix = section(Value::array(), twoMixes);
  noMix.erase("mix");
  Value extraMixKey = twoMixes;
  extraMixKey[0]["pan"] = 0;
  Value repeatedId = twoMixes;
  repeatedId[1]["id"] = "band";
  const struct {
    Value section;
    QString message;
  } refused[] = {
      {"a string", "Unknown Sonmill edit-plan settings are read only in this version."},
      {noMix, "Unknown Sonmill edit-plan settings are read only in this version."},
      {wrongUnit, "Unsupported Sonmill edit plan."},
      {section(Value::array({Value::array({0, 1000.5})}), twoMixes), "Invalid persisted clip."},
      {section(Value::array({Value::array({-1, 10})}), twoMixes), "Invalid persisted clip."},
      {section(Value::array(), Value::array({twoMixes[0]})), "Persisted mix does not match the bundle tracks."},
      {section(Value::array(), extraMixKey), "Unknown track-mix settings are read only in this version."},
      {section(Value::array(), repeatedId), "Invalid persisted track mix."},
  };
  for (const auto& r : refused) {
    BundleEditPlan other = defaultPlan(bundle);
    QString why;
    EXPECT_FALSE(readBundleEditSection(r.section, bundle.tracks, other, why)) << r.message.toStdString();
    EXPECT_EQ(why, r.message);
  }
}

TEST(BundlePlan, ValidationRulesInOrder) {
  BundleModel bundle = bundleWith(Value::array());
  bundle.tracks[1].eqModeled = false;
  bundle.tracks[1].eqPoints = {EqPoint{100, QList<double>(15, 1.0)}};
  const QList<double> flat(15, 0.0);
  const auto plan = [&](auto change) {
    BundleEditPlan p = defaultPlan(bundle);
    change(p);
    return p;
  };
  const QString eqOrder = "EQ requires ordered source times and 15 bands; maximum 128 points.";
  const struct {
    BundleEditPlan plan;
    QString message;  // empty: valid
  } cases[] = {
      {plan([](BundleEditPlan&) {}), ""},
      {plan([](BundleEditPlan& p) { p.spans.clear(); }), "Keep 10 ms to 12 hours in at most 64 clips."},
      {plan([](BundleEditPlan& p) { p.spans = {{5000, 1000}}; }), "Keep 10 ms to 12 hours in at most 64 clips."},
      {plan([](BundleEditPlan& p) { p.spans = {{50000, 61000}}; }), "Invalid bundle clip extent."},
      {plan([](BundleEditPlan& p) { p.mix[0].gainDb = -60; }), ""},
      {plan([](BundleEditPlan& p) { p.mix[0].gainDb = 12; }), ""},
      {plan([](BundleEditPlan& p) { p.mix[0].gainDb = 12.5; }), "Invalid track gain or EQ count."},
      {plan([](BundleEditPlan& p) { p.mix[0].gainDb = std::numeric_limits<double>::quiet_NaN(); }),
       "Invalid track gain or EQ count."},
      {plan([&](BundleEditPlan& p) {
         for (int i = 0; i < 64; ++i) p.mix[0].eqPoints.append({i * 10, flat});
       }),
       ""},
      {plan([&](BundleEditPlan& p) {
         for (int i = 0; i < 65; ++i) p.mix[0].eqPoints.append({i * 10, flat});
       }),
       "Invalid track gain or EQ count."},
      {plan([&](BundleEditPlan& p) { p.mix[1].eqPoints.clear(); }), "Unmodeled EQ is read only."},
      {plan([&](BundleEditPlan& p) { p.mix[0].eqPoints = {{10, flat}, {10, flat}}; }), eqOrder},
      {plan([&](BundleEditPlan& p) { p.mix[0].eqPoints = {{60001, flat}}; }), eqOrder},
      {plan([&](BundleEditPlan& p) { p.mix[0].eqPoints = {{0, QList<double>(14, 0.0)}}; }), eqOrder},
      {plan([&](BundleEditPlan& p) { p.mix[0].eqPoints = {{0, QList<double>(15, -12.5)}}; }),
       QString::fromUtf8("EQ bands must be within \u221212 to +12 dB.")},
  };
  int row = 0;
  for (const auto& c : cases) {
    QString message;
    EXPECT_EQ(validateBundleEditPlan(bundle, c.plan, message), c.message.isEmpty()) << "row " << row;
    EXPECT_EQ(message, c.message) << "row " << row;
    ++row;
  }
  // The 128-point limit counts every track's points together.
  BundleModel three = bundleWith(Value::array());
  three.tracks.append(BundleTrack{"keys", "Keys", "capture.flac", 2, true, true, 60000, {}, {}});
  BundleEditPlan many = defaultPlan(three);
  for (int i = 0; i < 64; ++i) {
    many.mix[0].eqPoints.append({i * 10, flat});
    many.mix[1].eqPoints.append({i * 10, flat});
  }
  QString message;
  EXPECT_TRUE(validateBundleEditPlan(three, many, message)) << "128 points";
  many.mix[2].eqPoints.append({0, flat});
  EXPECT_FALSE(validateBundleEditPlan(three, many, message));
  EXPECT_EQ(message, eqOrder) << "129 points";
}

TEST(BundlePlan, SavedDocumentsReadBackTheSamePlan) {
  Value reverb = {{"type", "reverb"}, {"mode", "static"}, {"mix", 0.3}};
  Value unmodelled = equalizer(Value::array({event(1, gains(20))}));
  BundleModel bundle = bundleWith(Value::array({{{"targetTrackId", "band"}, {"effects", Value::array({unmodelled, reverb})}}}));
  QString message;
  ASSERT_TRUE(readAutomationTargets(bundle, message));
  BundleEditPlan plan = defaultPlan(bundle);
  plan.spans = {{0, 1000}, {2000, 30000}};
  plan.mix[0] = {true, false, -6.5, {{0, QList<double>(15, 1.5)}, {12345, QList<double>(15, -2.0)}}};

  const Value automation = updatedAutomation(bundle, plan);
  EXPECT_EQ(automation["schema"], "ca.calderinedigital.kolo.recording-automation");
  EXPECT_EQ(automation["note"], "kept");
  ASSERT_EQ(automation["tracks"].size(), 2u) << "a new target for vox";
  EXPECT_TRUE(kolo::json::exact_equal(automation["tracks"][0]["effects"][0], unmodelled)) << "unmodelled EQ kept";
  EXPECT_TRUE(kolo::json::exact_equal(automation["tracks"][0]["effects"][1], reverb));

  BundleModel reopened = bundleWith(automation["tracks"]);
  ASSERT_TRUE(readAutomationTargets(reopened, message));
  BundleEditPlan restored = defaultPlan(reopened);
  ASSERT_TRUE(readBundleEditSection(bundleEditSection(bundle, plan), reopened.tracks, restored, message))
      << message.toStdString();
  EXPECT_EQ(restored.spans, plan.spans);
  EXPECT_EQ(restored.mix[0].eqPoints, plan.mix[0].eqPoints);
  EXPECT_TRUE(restored.mix[0].mute);
  EXPECT_EQ(restored.mix[0].gainDb, -6.5);
  EXPECT_FALSE(reopened.tracks[1].eqModeled);
}

}  // namespace
}  // namespace sonmill
