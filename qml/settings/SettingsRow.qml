// Common frame of the typed setting rows: the search hooks and the anchor
// objectName built from the label.
import QtQuick
import QtQuick.Layouts
import "SettingsSearch.js" as SettingsSearch

RowLayout {
    id: row

    required property string label
    property string searchTags: ""
    readonly property var dialog: Window.window
    readonly property bool searchMatched: dialog && dialog.settingsSearchQuery !== undefined
                                          ? SettingsSearch.textMatches(dialog.settingsSearchQuery, label, searchTags)
                                          : false

    objectName: "settings_anchor_" + SettingsSearch.anchorSlug(label)
    Layout.fillWidth: true
    spacing: 12
    Accessible.role: Accessible.Grouping
    Accessible.name: label
    Accessible.description: searchTags
}
