// Shared by the test-only scenario drivers: an isolated home, invokables and
// property writes by name with JSON arguments, and letting timers run.
#pragma once

#include "json/json.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QMetaMethod>
#include <QObject>
#include <QTemporaryDir>
#include <QVariant>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <string>

namespace kolo::testing {

inline void isolateHome(const QString& root) {
  for (const char* name : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_RUNTIME_DIR"}) {
    const QString path = root + QLatin1Char('/') + QLatin1String(name);
    QDir().mkpath(path);
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    ::setenv(name, QFile::encodeName(path).constData(), 1);
  }
  ::setenv("KOLO_UI_SMOKE_DATA_ROOT", QFile::encodeName(root + QStringLiteral("/data")).constData(), 1);
}

// Arrays become lists of their elements' own types; the rest is converted to type.
inline QVariant toVariant(const kolo::json::Value& value, QMetaType type) {
  QVariant v;
  if (value.is_array()) {
    QVariantList list;
    for (const kolo::json::Value& element : value) list.append(toVariant(element, QMetaType()));
    v = list;
  } else if (value.is_boolean()) v = value.get<bool>();
  else if (value.is_number_integer()) v = qlonglong(value.get<int64_t>());
  else if (value.is_number()) v = value.get<double>();
  else if (value.is_string()) {
    const std::string s = value.get<std::string>();
    // Numbers that JSON cannot carry.
    if (s == "NaN") v = std::nan("");
    else if (s == "Infinity") v = HUGE_VAL;
    else if (s == "-Infinity") v = -HUGE_VAL;
    else v = QString::fromStdString(s);
  }
  if (type.isValid()) v.convert(type);
  return v;
}

// False when no invokable of that name takes that many arguments.
inline bool invoke(QObject& target, const std::string& name, const kolo::json::Value& args) {
  const QMetaObject* meta = target.metaObject();
  for (int i = 0; i < meta->methodCount(); ++i) {
    const QMetaMethod method = meta->method(i);
    if (method.name() != QByteArray::fromStdString(name) || method.parameterCount() != int(args.size())) continue;
    QVariant values[4];
    QGenericArgument generic[4];
    for (int p = 0; p < method.parameterCount() && p < 4; ++p) {
      values[p] = toVariant(args[p], method.parameterMetaType(p));
      generic[p] = QGenericArgument(values[p].typeName(), values[p].constData());
    }
    return method.invoke(&target, Qt::DirectConnection, generic[0], generic[1], generic[2], generic[3]);
  }
  return false;
}

inline bool writeProperty(QObject& target, const std::string& name, const kolo::json::Value& value) {
  const QMetaObject* meta = target.metaObject();
  const QMetaProperty property = meta->property(meta->indexOfProperty(name.c_str()));
  return property.isWritable() && property.write(&target, toVariant(value, property.metaType()));
}

inline kolo::json::Value propertyValue(const QObject& target, const std::string& name) {
  const QVariant value = target.property(name.c_str());
  switch (value.typeId()) {
    case QMetaType::Bool: return value.toBool();
    case QMetaType::Int: return value.toInt();
    case QMetaType::Double: return value.toDouble();
    case QMetaType::QStringList: {
      kolo::json::Value list = kolo::json::Value::array();
      for (const QString& item : value.toStringList()) list.push_back(item.toStdString());
      return list;
    }
    default: return value.toString().toStdString();
  }
}

inline void settle(int milliseconds) {
  QElapsedTimer clock;
  clock.start();
  do {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  } while (clock.elapsed() < milliseconds);
}

// Numbers match within 1e-9; an expected object names only the keys it checks.
inline bool matchesExpectation(const kolo::json::Value& expected, const kolo::json::Value& actual) {
  if (expected.is_number() && actual.is_number()) return std::abs(expected.get<double>() - actual.get<double>()) < 1e-9;
  if (expected.is_object() && actual.is_object()) {
    for (const auto& [key, value] : expected.items())
      if (!actual.contains(key) || !matchesExpectation(value, actual.at(key))) return false;
    return true;
  }
  return expected == actual;
}

// Compares each entry of the step's "expect" with actual(key), tells each
// mismatch on stderr and returns how many there were.
inline int countMismatches(const kolo::json::Value& step, int number,
                           const std::function<kolo::json::Value(const std::string&)>& actual) {
  int mismatches = 0;
  const kolo::json::Value expectations = step.value("expect", kolo::json::Value::object());
  for (const auto& [key, expected] : expectations.items()) {
    const kolo::json::Value value = actual(key);
    if (matchesExpectation(expected, value)) continue;
    ++mismatches;
    std::cerr << "step " << number << " (" << step.value("name", step.value("call", std::string())) << "): " << key
              << " is " << value.dump() << ", expected " << expected.dump() << "\n";
  }
  return mismatches;
}

using ScenarioRunner = std::function<int(const kolo::json::Value& scenario, const QString& root)>;

// The main of a driver: PROGRAM SCENARIO.json in an isolated home on the
// offscreen platform; "$ROOT" in the scenario names that home. Exits 2 on a
// bad command line or scenario, else with what run returns.
inline int runScenarioProgram(int argc, char** argv, const ScenarioRunner& run) {
  if (argc != 2) {
    std::cerr << "usage: " << argv[0] << " SCENARIO.json\n";
    return 2;
  }
  QTemporaryDir root;
  if (!root.isValid()) return 3;
  isolateHome(root.path());
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
  if (qEnvironmentVariableIsEmpty("QT_MEDIA_BACKEND")) ::setenv("QT_MEDIA_BACKEND", "ffmpeg", 1);
  QGuiApplication app(argc, argv);
  QFile file(QString::fromLocal8Bit(argv[1]));
  if (!file.open(QIODevice::ReadOnly)) {
    std::cerr << "cannot read " << argv[1] << "\n";
    return 2;
  }
  QByteArray text = file.readAll();
  text.replace("$ROOT", QFile::encodeName(root.path()));
  const kolo::json::Value scenario = kolo::json::Value::parse(text.toStdString(), nullptr, false);
  if (scenario.is_discarded() || !scenario.contains("steps")) {
    std::cerr << "not a scenario: " << argv[1] << "\n";
    return 2;
  }
  return run(scenario, root.path());
}

}  // namespace kolo::testing
