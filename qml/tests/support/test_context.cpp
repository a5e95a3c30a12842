#include "support/test_context.h"

#include "key_text/standard_key_text.h"
#include "layout/layout_model.h"
#include "support/fake_operator_state.h"
#include "support/fake_updates.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQmlError>
#include <qqml.h>

#include <memory>
#include <utility>

namespace kolo::qmltest {

namespace {

QStringList describe(const QList<QQmlError>& errors) {
  QStringList lines;
  for (const QQmlError& error : errors) lines.append(error.toString());
  return lines;
}

}  // namespace

TestSupport::TestSupport(QQmlEngine* engine) : QObject(engine), engine_(engine) {
  connect(engine, &QQmlEngine::warnings, this,
          [this](const QList<QQmlError>& errors) { warnings_.append(describe(errors)); });
}

QString TestSupport::artifactDir() const {
  const QString dir = qEnvironmentVariable("KOLO_QML_ARTIFACTS", QDir::currentPath());
  QDir().mkpath(dir);
  return dir;
}

QStringList TestSupport::takeWarnings() { return std::exchange(warnings_, {}); }

void TestSupport::setUiSmokeMode(bool on) { engine_->rootContext()->setContextProperty("uiSmokeMode", on); }

QObject* TestSupport::memoryDevice(const QByteArray& bytes) {
  auto* device = new QBuffer(this);
  device->setData(bytes);
  device->open(QIODevice::ReadOnly);
  return device;
}

QVariantMap TestSupport::loadInBareEngine(const QString& url, const QVariantMap& writes,
                                          const QString& invoke) {
  QQmlEngine bare;
  bare.addImportPath(QStringLiteral("qrc:/qt/qml"));
  QStringList warnings;
  connect(&bare, &QQmlEngine::warnings, this,
          [&warnings](const QList<QQmlError>& errors) { warnings.append(describe(errors)); });
  QQmlComponent component(&bare, QUrl(url));
  std::unique_ptr<QObject> root(component.create());
  warnings.append(describe(component.errors()));
  QVariantMap result{{QStringLiteral("created"), root != nullptr}};
  if (root) {
    for (auto write = writes.begin(); write != writes.end(); ++write)
      root->setProperty(write.key().toUtf8().constData(), write.value());
    if (!invoke.isEmpty()) QMetaObject::invokeMethod(root.get(), invoke.toUtf8().constData());
    QCoreApplication::processEvents();
    for (const char* name : {"finishMilliseconds", "stage", "progress", "appVersion", "repairMessage"})
      result.insert(QString::fromLatin1(name), root->property(name));
  }
  result.insert(QStringLiteral("warnings"), warnings);
  return result;
}

void installTestContext(QQmlEngine* engine) {
  // Window tests extend the fake in QML with the members their window reads.
  static const int fakeType =
      qmlRegisterType<FakeOperatorState>("KoloTestSupport", 1, 0, "FakeOperatorState");
  Q_UNUSED(fakeType);
  kolo::qtquick::registerStandardKeyText();
  static auto* operatorState = new FakeOperatorState(QCoreApplication::instance());
  static auto* updates = new FakeUpdates(QCoreApplication::instance());
  static auto* layout = new kolo::qtquick::KoloQtQuickLayoutModel(QCoreApplication::instance());
  engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
  QQmlContext* context = engine->rootContext();
  context->setContextProperty("operatorState", operatorState);
  context->setContextProperty("updates", updates);
  context->setContextProperty("layout", layout);
  context->setContextProperty("uiSmokeMode", false);
  context->setContextProperty("smokeAudioMuted", false);
  context->setContextProperty("testSupport", new TestSupport(engine));
}

}  // namespace kolo::qmltest
