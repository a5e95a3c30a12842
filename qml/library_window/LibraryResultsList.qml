// The results table of the current page: column geometry shared by header
// and rows, and the keys of the resultsView.
import QtQuick
import QtQuick.Controls
import KoloQtQuick
import "../components/AccessibleListKeys.js" as AccessibleListKeys
import "LibraryRules.js" as LibraryRules

ListView {
    id: resultsView
    objectName: "libraryResultsList"

    property var window: null
    readonly property int tableMargin: 10
    readonly property int tableColumnSpacing: 12
    readonly property int checkboxColumnWidth: 28
    readonly property int formatColumnWidth: 82
    readonly property bool providerColumnVisible: LibraryRules.pageHasProvider(window.libraryRows)
    readonly property bool preflightColumnVisible: LibraryRules.pageHasPreflight(window.libraryRows)
    readonly property int providerColumnWidth: providerColumnVisible ? 76 : 0
    readonly property int preflightColumnWidth: preflightColumnVisible ? 136 : 0
    readonly property bool smokeMode: typeof uiSmokeMode !== "undefined" && uiSmokeMode === true
    readonly property int actionsColumnWidth: smokeMode ? 130 : 60
    readonly property int titleColumnWidth: LibraryRules.titleColumnWidth(
        width, tableMargin, tableColumnSpacing,
        checkboxColumnWidth + providerColumnWidth + formatColumnWidth + preflightColumnWidth + actionsColumnWidth,
        providerColumnVisible, preflightColumnVisible)
    readonly property var selectedRows: window.selectedRows

    model: window.libraryRows
    clip: true
    activeFocusOnTab: true
    cacheBuffer: Math.max(240, Math.round(2 * height))
    boundsBehavior: Flickable.StopAtBounds
    Accessible.role: Accessible.List
    Accessible.name: "Library search results"
    ScrollBar.vertical: ScrollBar {}

    header: Rectangle {
        width: resultsView.width
        height: 32
        radius: 7
        color: resultsView.window.libraryPanelColor

        Row {
            z: 2
            anchors.fill: parent
            anchors.leftMargin: resultsView.tableMargin
            anchors.rightMargin: resultsView.tableMargin
            spacing: resultsView.tableColumnSpacing

            LibraryHeaderCell { width: resultsView.checkboxColumnWidth; text: "\u2610" }
            LibraryHeaderCell { width: resultsView.titleColumnWidth; text: "Title" }
            LibraryHeaderCell { width: resultsView.providerColumnWidth; text: "Provider"; visible: resultsView.providerColumnVisible }
            LibraryHeaderCell { width: resultsView.formatColumnWidth; text: "Format" }
            LibraryHeaderCell { width: resultsView.preflightColumnWidth; text: "Preflight"; visible: resultsView.preflightColumnVisible }
            LibraryHeaderCell { width: resultsView.actionsColumnWidth; text: "Actions" }
        }
    }

    delegate: LibraryResultRow {
        list: resultsView
        window: resultsView.window
    }

    Keys.onPressed: function(event) {
        const control = (event.modifiers & Qt.ControlModifier) !== 0
        if (event.key === Qt.Key_Menu || (event.key === Qt.Key_F10 && (event.modifiers & Qt.ShiftModifier))) {
            event.accepted = true
            window.openKeyboardResultMenu()
        } else if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter) {
            event.accepted = true
            if (currentIndex >= 0)
                window.queueContextResult(currentIndex)
        } else if (event.key === Qt.Key_Space) {
            event.accepted = true
            window.toggleLibraryRow(currentIndex)
        } else if (event.key === Qt.Key_A && control) {
            event.accepted = true
            window.selectLibraryPage()
        } else {
            AccessibleListKeys.handleNavigation(resultsView, event, {
                select: function(index) { resultsView.window.selectLibraryRow(index, false) },
                extend: function(index) { resultsView.window.selectLibraryRow(index, true) }
            })
        }
    }
}
