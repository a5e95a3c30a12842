// Stand-in until the tonight bar lands: the size and signals the workspace uses.
import QtQuick

Item {
    property bool displayActive: false

    signal searchRequested()
    signal targetRequested(string target)
    signal cycleRequested()
    signal confirmRequested()

    implicitHeight: 44
}
