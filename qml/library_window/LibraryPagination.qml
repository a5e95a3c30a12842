// Rows per page and page steps of the library results.
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import KoloQtQuick
import "LibraryRules.js" as LibraryRules

RowLayout {
    id: pagination
    objectName: "libraryPagination"

    property var window: null
    readonly property var library: window.library

    spacing: 8

    Item { Layout.fillWidth: true }

    ThemeText {
        text: "Rows per page"
        color: operatorState.textSecondaryColor
        wrapMode: Text.NoWrap
    }

    OperatorComboBox {
        id: pageSizeChoice
        objectName: "libraryPageSizeChoice"

        readonly property var options: pagination.library.pageSizeOptions || []

        Layout.preferredWidth: Math.max(86, 3 * font.pixelSize + 50)
        Layout.preferredHeight: 40
        Accessible.name: "Results per page"
        model: options
        currentIndex: LibraryRules.pageSizeIndex(options, pagination.library.pageSize)
        onActivated: function(index) { pagination.library.pageSize = Number(options[index]) }
    }

    OperatorButton {
        objectName: "libraryPreviousPage"
        text: "<"
        Layout.preferredWidth: 38
        Layout.preferredHeight: 40
        enabled: pagination.library.page > 1
        helpText: "Show the previous page of library results."
        Accessible.name: "Previous results page"
        onClicked: pagination.library.goToPage(pagination.library.page - 1)
    }

    ThemeText {
        objectName: "libraryPageText"
        text: "Page " + pagination.library.page + " of " + pagination.library.pageCount
        color: operatorState.textPrimaryColor
        wrapMode: Text.NoWrap
        horizontalAlignment: Text.AlignHCenter
        Layout.preferredWidth: implicitWidth + 12
    }

    OperatorButton {
        objectName: "libraryNextPage"
        text: ">"
        Layout.preferredWidth: 38
        Layout.preferredHeight: 40
        enabled: pagination.library.page < pagination.library.pageCount
        helpText: "Show the next page of library results."
        Accessible.name: "Next results page"
        onClicked: pagination.library.goToPage(pagination.library.page + 1)
    }
}
