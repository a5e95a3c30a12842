// Area 9: whether statistics snapshots are saved, what they hold and how
// many are kept.
import QtQuick
import QtQuick.Layouts
import KoloQtQuick

SettingsPane {
    id: pane

    readonly property bool saving: operatorState.statisticsPersistenceEnabled === true

    SettingsGrid {
        objectName: "statisticsSettingsGrid"
        Layout.fillWidth: true

        SettingsSectionHeader { text: "Statistics" }

        SettingsPropertyCheck { text: "Save statistics snapshots"; setting: "statisticsPersistenceEnabled" }
        SettingsPropertyCheck { text: "Include singer top lists"; setting: "statisticsSaveSingers"; enabled: pane.saving }
        SettingsPropertyCheck { text: "Include song top lists"; setting: "statisticsSaveSongs"; enabled: pane.saving }
        SettingsPropertyCheck { text: "Include artist top lists"; setting: "statisticsSaveArtists"; enabled: pane.saving }
        SettingsSpinRow { label: "Snapshot limit"; setting: "statisticsSnapshotLimit"; from: 25; to: 10000; unit: "" }

        RowLayout {
            Layout.fillWidth: true
            spacing: 12
            OperatorButton {
                objectName: "statisticsOpenButton"
                text: "Open Statistics"
                Layout.preferredWidth: 140
                onClicked: operatorState.showStatisticsDialog()
            }
            OperatorButton {
                objectName: "statisticsCaptureButton"
                text: "Capture Now"
                Layout.preferredWidth: 112
                enabled: pane.saving && (operatorState.statisticsPlayCount || 0) > 0
                onClicked: operatorState.captureStatisticsSnapshotNow()
            }
            OperatorButton {
                objectName: "statisticsClearButton"
                text: "Clear Snapshots"
                Layout.preferredWidth: 132
                enabled: (operatorState.statisticsSnapshotRows || []).length > 0
                onClicked: operatorState.clearStatisticsSnapshots()
            }
            Item { Layout.fillWidth: true }
        }
    }
}
