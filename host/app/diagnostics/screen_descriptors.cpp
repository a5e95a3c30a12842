#include "diagnostics/screen_descriptors.h"

#include <QGuiApplication>
#include <QScreen>
#include <QVariantMap>

#include <algorithm>

QString screenDisplayName(const QString& toolkitName, int index) {
  const QString trimmed = toolkitName.trimmed();
  return trimmed.isEmpty() ? QStringLiteral("Monitor %1").arg(index + 1) : trimmed;
}

QString screenDisplayName(const QScreen* screen, int index) {
  return screenDisplayName(screen ? screen->name() : QString(), index);
}

ScreenDescriptor describeScreen(int index, const QString& toolkitName, bool primary, const QRect& geometry,
                                const QRect& availableGeometry) {
  return {index, screenDisplayName(toolkitName, index), primary, geometry,
          availableGeometry.isValid() ? availableGeometry : geometry};
}

QList<ScreenDescriptor> collectScreenDescriptors() {
  QList<ScreenDescriptor> descriptors;
  // Screens belong to a GUI application; a console run has none.
  if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return descriptors;
  const QList<QScreen*> screens = QGuiApplication::screens();
  const QScreen* primary = QGuiApplication::primaryScreen();
  for (qsizetype i = 0; i < screens.size(); ++i) {
    const QScreen* screen = screens[i];
    if (!screen) continue;
    descriptors.append(describeScreen(static_cast<int>(i), screen->name(), screen == primary, screen->geometry(),
                                      screen->availableGeometry()));
  }
  return descriptors;
}

QJsonObject rectJson(const QRect& rect) {
  return {{"x", rect.x()}, {"y", rect.y()}, {"width", rect.width()}, {"height", rect.height()}};
}

namespace {

// The geometry and available geometry as flat members, shared by the
// display objects and the dialog screen rows.
QVariantMap flatGeometry(const ScreenDescriptor& d) {
  const QRect& g = d.geometry;
  const QRect& a = d.availableGeometry;
  return {{"x", g.x()},
          {"y", g.y()},
          {"width", g.width()},
          {"height", g.height()},
          {"availableX", a.x()},
          {"availableY", a.y()},
          {"availableWidth", a.width()},
          {"availableHeight", a.height()}};
}

}  // namespace

QJsonArray screenDescriptorsJson(const QList<ScreenDescriptor>& descriptors) {
  QJsonArray displays;
  for (const ScreenDescriptor& d : descriptors) {
    QJsonObject display = QJsonObject::fromVariantMap(flatGeometry(d));
    display.insert("index", d.index);
    display.insert("name", d.name);
    display.insert("primary", d.primary);
    display.insert("geometry", rectJson(d.geometry));
    display.insert("availableGeometry", rectJson(d.availableGeometry));
    displays.append(display);
  }
  return displays;
}

QStringList dialogScreenLabels(const QList<ScreenDescriptor>& descriptors) {
  QStringList labels;
  for (const ScreenDescriptor& d : descriptors)
    // One pass, so a "%3" inside a screen's name stays text.
    labels.append(QStringLiteral("[%1] - %2  %3x%4")
                      .arg(QString::number(d.index + 1), d.name, QString::number(d.geometry.width()),
                           QString::number(d.geometry.height())));
  return labels;
}

QVariantList screenRows(const QList<ScreenDescriptor>& descriptors) {
  QVariantList rows;
  for (const ScreenDescriptor& d : descriptors) {
    QVariantMap row = flatGeometry(d);
    row.insert("number", d.index + 1);
    row.insert("name", d.name);
    row.insert("primary", d.primary);
    rows.append(row);
  }
  return rows;
}

QRect dialogScreenGeometry(const QList<ScreenDescriptor>& descriptors, int index) {
  if (index >= 0 && index < descriptors.size()) return descriptors[index].availableGeometry;
  const auto primary = std::find_if(descriptors.begin(), descriptors.end(),
                                    [](const ScreenDescriptor& d) { return d.primary; });
  return primary != descriptors.end() ? primary->availableGeometry : QRect(0, 0, 0, 0);
}

QRect dialogScreenGeometry(int index) { return dialogScreenGeometry(collectScreenDescriptors(), index); }
