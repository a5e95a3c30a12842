// Search field, search status and one button per settings area.
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import KoloQtQuick
import "SettingsSearch.js" as SettingsSearch

OperatorSurface {
    id: rail

    required property var dialog
    readonly property bool anyMatch: dialog.firstMatchingPane() >= 0

    tone: "surface"
    cornerRadius: 8
    drawTrim: false

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 12
        spacing: 10

        OperatorTextField {
            id: searchField
            objectName: "settingsSearchField"
            Layout.fillWidth: true
            Layout.preferredHeight: 38
            placeholderText: "Search settings"
            Accessible.name: "Search settings"
            selectByMouse: true
            text: rail.dialog.settingsSearchText
            onTextEdited: {
                rail.dialog.settingsSearchText = text
                const first = rail.dialog.firstMatchingPane()
                if (first >= 0)
                    operatorState.settingsPaneIndex = first
            }
        }
        ThemeText {
            objectName: "settingsSearchStatus"
            Layout.fillWidth: true
            font.pixelSize: KoloThemeLibrary.captionPixelSize
            text: !rail.dialog.settingsSearchActive ? "Settings areas"
                  : rail.anyMatch ? "Matches are highlighted live." : "No settings match."
            color: rail.dialog.settingsSearchActive && !rail.anyMatch ? operatorState.themeTextColor("#ffb86b")
                                                                      : operatorState.textSecondaryColor
        }
        ListView {
            objectName: "settingsNavigationList"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            spacing: 4
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ScrollBar {}
            model: SettingsSearch.navigationOrder
            delegate: SettingsNavigationButton {
                required property int modelData
                objectName: "settingsNav_" + SettingsSearch.anchorSlug(title)
                width: ListView.view.width
                tabIndex: modelData
                title: SettingsSearch.panes[modelData].title
                tags: SettingsSearch.panes[modelData].tags
                checked: operatorState.settingsPaneIndex === modelData
                highlighted: rail.dialog.paneMatchesSearch(modelData)
                matchCount: rail.dialog.paneMatchCount(modelData)
                onClicked: operatorState.settingsPaneIndex = tabIndex
            }
        }
    }
}
