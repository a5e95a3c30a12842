// Names of the operator state's member objects in the order they were built,
// so start-up order can be checked after the fact.
#pragma once

#include <QStringList>

namespace kolo::qtquick {

void recordCreation(const QString& name);
QStringList creationLog();
void clearCreationLog();

}  // namespace kolo::qtquick
