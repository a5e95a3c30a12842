// A section heading of a settings pane, highlighted while the search finds it.
import QtQuick
import QtQuick.Layouts
import KoloQtQuick
import "SettingsSearch.js" as SettingsSearch

OperatorSectionHeader {
    id: header

    property string searchTags: ""
    readonly property var dialog: Window.window
    readonly property bool searchMatched: dialog && dialog.settingsSearchQuery !== undefined
                                          ? SettingsSearch.textMatches(dialog.settingsSearchQuery, text, searchTags)
                                          : false

    objectName: "settings_anchor_" + SettingsSearch.anchorSlug(text)
    Layout.fillWidth: true
    Layout.columnSpan: 1
    Layout.topMargin: dialog && dialog.settingsSectionGap !== undefined ? dialog.settingsSectionGap : 44
    Accessible.name: text
    Accessible.description: searchTags

    Rectangle {
        z: -1
        anchors.fill: parent
        anchors.leftMargin: 10
        radius: 5
        visible: header.searchMatched
        color: header.dialog && header.dialog.settingsSearchHighlightColor !== undefined
               ? header.dialog.settingsSearchHighlightColor : "transparent"
    }
}
