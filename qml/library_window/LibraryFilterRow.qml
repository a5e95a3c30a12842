// Provider choice and the four filter pills; every change searches the
// current text again from page 1.
import QtQuick
import QtQuick.Controls
import KoloQtQuick
import "LibraryRules.js" as LibraryRules

Flow {
    id: filterRow

    property var window: null
    property string searchText: ""
    readonly property var library: window.library

    spacing: 8

    OperatorComboBox {
        id: providerChoice
        objectName: "libraryProviderFilter"

        readonly property var options: filterRow.library.providerOptions || []

        width: 260
        height: Math.max(36, implicitHeight)
        helpText: "Choose a karaoke provider"
        Accessible.name: "Karaoke provider filter"
        model: options
        textRole: "label"
        currentIndex: LibraryRules.providerIndex(options, filterRow.library.providerFilter)
        displayText: "Provider: " + (currentIndex >= 0 && currentIndex < options.length
                                     ? LibraryRules.text(options[currentIndex].label) : "")
        onActivated: function(index) {
            filterRow.library.setProviderFilter(LibraryRules.text(options[index].code), filterRow.searchText)
            filterRow.window.clearSelectionForProvider()
        }

        background: Rectangle {
            implicitWidth: 120
            implicitHeight: 34
            radius: 3
            color: providerChoice.inputSurfaceColor
            border.width: providerChoice.activeFocus ? 2 : 1
            border.color: operatorState.contrastColor(
                providerChoice.activeFocus ? operatorState.accentColor : operatorState.borderColor,
                providerChoice.inputSurfaceColor, 3.05)

            Rectangle {
                x: parent.width - 30
                y: 7
                width: 1
                height: Math.max(0, parent.height - 14)
                color: operatorState.borderColor
            }
        }
    }

    LibrarySearchFilterPill {
        objectName: "libraryFieldFilter"
        width: 104
        label: filterRow.library.fieldFilter
        onRotated: filterRow.library.cycleFieldFilter(filterRow.searchText)
    }
    LibrarySearchFilterPill {
        objectName: "libraryWordFilter"
        width: 126
        label: filterRow.library.wordFilter
        onRotated: filterRow.library.cycleWordFilter(filterRow.searchText)
    }
    LibrarySearchFilterPill {
        objectName: "libraryRecentFilter"
        width: 138
        label: filterRow.library.recentFilter === "Recently Hide" ? "Hide recent" : "Show recent"
        onRotated: filterRow.library.cycleRecentFilter(filterRow.searchText)
    }
    LibrarySearchFilterPill {
        objectName: "libraryVenueFilter"
        width: 144
        label: filterRow.library.venueFilter
        onRotated: filterRow.library.cycleVenueFilter(filterRow.searchText)
    }
}
