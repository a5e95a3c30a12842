import QtQuick
import QtQuick.Layouts

GridLayout {
    objectName: "settingsSingleColumnGrid"
    columns: 1
    rowSpacing: 20
    columnSpacing: 28
}
