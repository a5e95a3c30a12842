// A recording stand-in for the operator state that the shared controls bind
// to: every property is writable from a test, the colour operations are the
// real ones, and calls of the operations are kept for the test to read.
#pragma once

#include <QQmlPropertyMap>
#include <QStringList>

namespace kolo::qmltest {

class FakeOperatorState : public QQmlPropertyMap {
  Q_OBJECT

 public:
  explicit FakeOperatorState(QObject* parent = nullptr);

  Q_INVOKABLE QString contrastColor(const QString& preferred, const QString& background,
                                    double minimum = 4.55) const;
  Q_INVOKABLE QString surfaceTextColor(const QString& background) const;
  Q_INVOKABLE QVariantMap themeDefinitionFor(const QString& preset) const;
  Q_INVOKABLE void flushControlSettings();
  Q_INVOKABLE void showAboutDialog();
  Q_INVOKABLE void hideAboutDialog();

  // The colour roles and definition of a built-in preset, as the real state derives them.
  Q_INVOKABLE void applyTheme(const QString& presetId);
  Q_INVOKABLE void reset();
  Q_INVOKABLE QStringList takeCalls();

 private:
  void set(const QString& key, const QVariant& value);

  QStringList calls_;
};

}  // namespace kolo::qmltest
