// The toolkit's screens described once, then rendered as the inventory's
// "displays", the dialog screen labels and rows, and the dialog screen
// geometry. Nothing is cached: every call asks for the screens again.
#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QRect>
#include <QString>
#include <QVariantList>

class QScreen;

struct ScreenDescriptor {
  int index = 0;
  QString name;
  bool primary = false;
  QRect geometry;
  QRect availableGeometry;  // the full geometry when the toolkit's is not valid
};

// The name trimmed; "Monitor <index+1>" when that leaves nothing.
QString screenDisplayName(const QString& toolkitName, int index);
QString screenDisplayName(const QScreen* screen, int index);

// One descriptor from what the toolkit reports of a screen.
ScreenDescriptor describeScreen(int index, const QString& toolkitName, bool primary, const QRect& geometry,
                                const QRect& availableGeometry);

// One descriptor per screen of the GUI application, in its order.
QList<ScreenDescriptor> collectScreenDescriptors();

QJsonObject rectJson(const QRect& rect);
QJsonArray screenDescriptorsJson(const QList<ScreenDescriptor>& descriptors);

// "[n] - name  WxH" per screen; the operator state puts "Auto" before them.
QStringList dialogScreenLabels(const QList<ScreenDescriptor>& descriptors);
QVariantList screenRows(const QList<ScreenDescriptor>& descriptors);

// The available geometry of the screen at `index`, or of the primary screen
// when the index is -1 or out of range; (0,0,0,0) without screens.
QRect dialogScreenGeometry(const QList<ScreenDescriptor>& descriptors, int index);
QRect dialogScreenGeometry(int index);
