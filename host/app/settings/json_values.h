// Typed reads out of JSON objects, shared by the portable settings document
// and the profile settings.
#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

namespace kolo::qtquick {

// The member when it is an object, else an empty object.
QJsonObject jsonObjectMember(const QJsonObject& object, const QString& key);
// The string elements of an array member in order; empty for anything else.
QStringList jsonStringList(const QJsonObject& object, const QString& key);
// As jsonStringList, but a member that is not an array gives `fallback`.
QStringList jsonStringListOr(const QJsonObject& object, const QString& key, const QStringList& fallback);
// Updates gains in place from the member array: number elements are clamped
// as equaliser gains, other elements leave their band alone; never resizes.
void readEqualizerGainsJson(const QJsonObject& object, const QString& key, QList<double>& gains);

}  // namespace kolo::qtquick
