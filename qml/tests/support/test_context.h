// The root context every QML test and benchmark engine gets: the recording
// fakes, the real layout constants, and a helper for warnings, bare engines
// and artifacts.
#pragma once

#include <QObject>
#include <QStringList>
#include <QVariantMap>

class QQmlEngine;

namespace kolo::qmltest {

class TestSupport : public QObject {
  Q_OBJECT
  Q_PROPERTY(QString artifactDir READ artifactDir CONSTANT)

 public:
  explicit TestSupport(QQmlEngine* engine);

  QString artifactDir() const;
  // Load errors, ReferenceErrors, TypeErrors and binding loops since the last call.
  Q_INVOKABLE QStringList takeWarnings();
  Q_INVOKABLE void setUiSmokeMode(bool on);
  // An open read-only in-memory device holding the text, owned by the engine.
  Q_INVOKABLE QObject* memoryDevice(const QByteArray& bytes);
  // Loads a window into a fresh engine without any context property, as the
  // start-up does, and reports what it saw.
  Q_INVOKABLE QVariantMap loadInBareEngine(const QString& url, const QVariantMap& writes,
                                           const QString& invoke);

 private:
  QQmlEngine* engine_;
  QStringList warnings_;
};

// Sets the context properties on a new engine; the fakes live for the whole run.
void installTestContext(QQmlEngine* engine);

}  // namespace kolo::qmltest
