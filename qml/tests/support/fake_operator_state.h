// A recording stand-in for the operator state that the shared controls bind
// to. Like the real state, every theme value announces itself through one
// appearanceChanged signal; tests write any member directly, the colour
// operations are the real ones, and calls of the operations are kept.
#pragma once

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QUrl>
#include <QVariantMap>

namespace kolo::qmltest {

class FakeOperatorState : public QObject {
  Q_OBJECT
  Q_PROPERTY(QString appearanceMode MEMBER appearanceMode NOTIFY appearanceChanged)
  Q_PROPERTY(QString animationMode MEMBER animationMode NOTIFY appearanceChanged)
  Q_PROPERTY(QString themePreset MEMBER themePreset NOTIFY appearanceChanged)
  Q_PROPERTY(QString themeBasePreset MEMBER themeBasePreset NOTIFY appearanceChanged)
  Q_PROPERTY(QString canvasColor MEMBER canvasColor NOTIFY appearanceChanged)
  Q_PROPERTY(QString surfaceColor MEMBER surfaceColor NOTIFY appearanceChanged)
  Q_PROPERTY(QString raisedColor MEMBER raisedColor NOTIFY appearanceChanged)
  Q_PROPERTY(QString sunkenSurfaceColor MEMBER sunkenSurfaceColor NOTIFY appearanceChanged)
  Q_PROPERTY(QString selectionColor MEMBER selectionColor NOTIFY appearanceChanged)
  Q_PROPERTY(QString borderColor MEMBER borderColor NOTIFY appearanceChanged)
  Q_PROPERTY(QString textPrimaryColor MEMBER textPrimaryColor NOTIFY appearanceChanged)
  Q_PROPERTY(QString textSecondaryColor MEMBER textSecondaryColor NOTIFY appearanceChanged)
  Q_PROPERTY(QString accentColor MEMBER accentColor NOTIFY appearanceChanged)
  Q_PROPERTY(QString chromeTrimColor MEMBER chromeTrimColor NOTIFY appearanceChanged)
  Q_PROPERTY(QString playbackGoColor MEMBER playbackGoColor NOTIFY appearanceChanged)
  Q_PROPERTY(QString playbackHotColor MEMBER playbackHotColor NOTIFY appearanceChanged)
  Q_PROPERTY(int interfacePanelControlFontSize MEMBER interfacePanelControlFontSize NOTIFY appearanceChanged)
  Q_PROPERTY(int interfaceCompactControlFontSize MEMBER interfaceCompactControlFontSize NOTIFY appearanceChanged)
  Q_PROPERTY(double interfaceControlWidthScale MEMBER interfaceControlWidthScale NOTIFY appearanceChanged)
  Q_PROPERTY(QString commandLabelMode MEMBER commandLabelMode NOTIFY changed)
  Q_PROPERTY(QString singerCommandLabelMode MEMBER singerCommandLabelMode NOTIFY changed)
  Q_PROPERTY(double chromeThickness MEMBER chromeThickness NOTIFY appearanceChanged)
  Q_PROPERTY(double chromeShading MEMBER chromeShading NOTIFY appearanceChanged)
  Q_PROPERTY(QString chromeTrim MEMBER chromeTrim NOTIFY appearanceChanged)
  Q_PROPERTY(QString chromeTexture MEMBER chromeTexture NOTIFY appearanceChanged)
  Q_PROPERTY(QVariantMap themeEffects MEMBER themeEffects NOTIFY appearanceChanged)
  Q_PROPERTY(QStringList themePresetOptions READ themePresetOptions CONSTANT)
  Q_PROPERTY(QVariantList chromeTextureOptions READ chromeTextureOptions CONSTANT)
  Q_PROPERTY(QVariantList chromeTrimOptions READ chromeTrimOptions CONSTANT)
  Q_PROPERTY(int interfaceControlHeight MEMBER interfaceControlHeight NOTIFY appearanceChanged)
  Q_PROPERTY(int applicationFontSize MEMBER applicationFontSize NOTIFY appearanceChanged)
  Q_PROPERTY(QVariantMap themeComponentMetrics MEMBER themeComponentMetrics NOTIFY appearanceChanged)
  Q_PROPERTY(QVariantMap customSkinColors MEMBER customSkinColors NOTIFY appearanceChanged)
  Q_PROPERTY(QVariantMap statusColors MEMBER statusColors NOTIFY appearanceChanged)
  // A definition that replaces the catalogue's, to feed a broken one.
  Q_PROPERTY(QVariantMap themeDefinitionOverride MEMBER themeDefinitionOverride NOTIFY appearanceChanged)
  Q_PROPERTY(bool aboutDialogVisible MEMBER aboutDialogVisible NOTIFY changed)
  Q_PROPERTY(QString appVersion MEMBER appVersion CONSTANT)
  Q_PROPERTY(QString appReleaseDate MEMBER appReleaseDate CONSTANT)
  Q_PROPERTY(int dialogScreenX MEMBER dialogScreenX NOTIFY changed)
  Q_PROPERTY(int dialogScreenY MEMBER dialogScreenY NOTIFY changed)
  Q_PROPERTY(int dialogScreenWidth MEMBER dialogScreenWidth NOTIFY changed)
  Q_PROPERTY(int dialogScreenHeight MEMBER dialogScreenHeight NOTIFY changed)
  Q_PROPERTY(QObject* focusedWindow READ focusedWindowObject WRITE setFocusedWindow NOTIFY focusedWindowChanged)

 public:
  explicit FakeOperatorState(QObject* parent = nullptr);

  Q_INVOKABLE QString contrastColor(const QString& preferred, const QString& background,
                                    double minimum = 4.55) const;
  Q_INVOKABLE QString surfaceTextColor(const QString& background) const;
  Q_INVOKABLE QString themeTextColor(const QString& preferred) const;
  Q_INVOKABLE QVariantMap themeDefinitionFor(const QString& preset) const;
  Q_INVOKABLE void flushControlSettings();
  // Theme editor operations: recorded only.
  Q_INVOKABLE void setCustomSkinColor(const QString& token, const QString& value);
  Q_INVOKABLE void buildMonochromaticSkin();
  Q_INVOKABLE void resetCustomSkin();
  Q_INVOKABLE void setThemeComponentMetric(const QString& component, const QString& key, double value);
  Q_INVOKABLE void setThemeEffectValue(const QString& group, const QString& key, double value);
  Q_INVOKABLE void resetThemeMaterialOverrides();
  Q_INVOKABLE void saveThemeEditorSettings();
  Q_INVOKABLE void importClassicWinampSkin(const QUrl& url);
  Q_INVOKABLE void showAboutDialog();
  Q_INVOKABLE void hideAboutDialog();

  // The colour roles of a built-in preset as the real state derives them,
  // announced once.
  Q_INVOKABLE void applyTheme(const QString& presetId);
  Q_INVOKABLE void reset();
  Q_INVOKABLE QStringList takeCalls();

  QStringList themePresetOptions() const;
  QVariantList chromeTextureOptions() const;
  QVariantList chromeTrimOptions() const;

  QObject* focusedWindowObject() const { return focusedWindow; }
  void setFocusedWindow(QObject* window);

  QString appearanceMode;
  QString animationMode;
  QString themePreset;
  QString themeBasePreset;
  QString canvasColor;
  QString surfaceColor;
  QString raisedColor;
  QString sunkenSurfaceColor;
  QString selectionColor;
  QString borderColor;
  QString textPrimaryColor;
  QString textSecondaryColor;
  QString accentColor;
  QString chromeTrimColor;
  QString playbackGoColor;
  QString playbackHotColor = QStringLiteral("#D33F3F");
  int interfacePanelControlFontSize = 13;
  int interfaceCompactControlFontSize = 12;
  double interfaceControlWidthScale = 1.0;
  QString commandLabelMode = QStringLiteral("both");
  QString singerCommandLabelMode = QStringLiteral("both");
  double chromeThickness = 2;
  double chromeShading = 0;
  QString chromeTrim = QStringLiteral("automatic");
  QString chromeTexture = QStringLiteral("automatic");
  QVariantMap themeEffects;
  int interfaceControlHeight = 34;
  int applicationFontSize = 15;
  QVariantMap themeComponentMetrics;
  QVariantMap customSkinColors;
  QVariantMap statusColors;
  QVariantMap themeDefinitionOverride;
  bool aboutDialogVisible = false;
  QString appVersion = QStringLiteral("1.3.6");
  QString appReleaseDate = QStringLiteral("2026-10-13");
  int dialogScreenX = 0;
  int dialogScreenY = 0;
  int dialogScreenWidth = 0;
  int dialogScreenHeight = 0;
  QPointer<QObject> focusedWindow;

 signals:
  void appearanceChanged();
  void changed();
  void focusedWindowChanged();

 private:
  void setThemeColours(const QString& presetId);

  QStringList calls_;
};

}  // namespace kolo::qmltest
