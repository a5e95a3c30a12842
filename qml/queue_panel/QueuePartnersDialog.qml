// Who sings a queued song together with its primary singer.
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import KoloQtQuick

OperatorConfirmationDialog {
    id: dialog
    objectName: "performancePartnersDialog"

    required property Item panel
    property int partnerQueueId: 0
    property int partnerPrimaryId: 0
    property string partnerPrimary: ""
    property var partnerDraft: []
    property var partnerChoices: []
    property string partnerError: ""

    function idsOf(partners) {
        return (partners || []).map(function(entry) { return Number(entry.singerId) })
    }
    function openFor(queueId) {
        const info = operatorState.queuedPerformancePartners(queueId)
        if (!info || !info.valid)
            return
        partnerQueueId = queueId
        partnerDraft = idsOf(info.partners)
        partnerChoices = info.choices || []
        partnerPrimaryId = Number(info.primaryId)
        partnerPrimary = String(info.primary || "")
        partnerError = ""
        open()
    }
    function toggle(id, checked) {
        const draft = partnerDraft.slice()
        const at = draft.indexOf(id)
        if (checked && at < 0 && draft.length < 4)
            draft.push(id)
        else if (!checked && at >= 0)
            draft.splice(at, 1)
        partnerDraft = draft
    }
    function save() {
        const current = operatorState.queuedPerformancePartners(partnerQueueId)
        if (!current || !current.valid || Number(current.primaryId) !== partnerPrimaryId) {
            partnerError = "This performance changed. Close and reopen Partners."
            return
        }
        if (JSON.stringify(idsOf(current.partners)) === JSON.stringify(partnerDraft)) {
            accept()
            return
        }
        if (operatorState.setQueuedPerformancePartners(partnerQueueId, partnerDraft))
            accept()
        else
            partnerError = "The song or singers changed. Close this editor and select the song again."
    }

    title: "Performance Partners"
    width: Math.min(parent ? parent.width - 48 : 600, 620)

    ColumnLayout {
        width: parent ? parent.width : implicitWidth
        spacing: 12

        ThemeText {
            Layout.fillWidth: true
            text: "Primary singer: " + dialog.partnerPrimary
            color: operatorState.textPrimaryColor
        }
        ThemeText {
            Layout.fillWidth: true
            text: "Choose up to four partners. This group shares one song and one rotation turn."
            color: operatorState.textPrimaryColor
        }
        ThemeText {
            objectName: "performancePartnerCount"
            text: (dialog.partnerDraft.length + 1) + " of 5 singers selected"
            color: operatorState.textPrimaryColor
        }
        ListView {
            id: partnerList
            Layout.fillWidth: true
            Layout.preferredHeight: 240
            clip: true
            model: dialog.partnerChoices
            delegate: OperatorCheckBox {
                required property var modelData
                readonly property int choiceId: Number(modelData.id)
                objectName: "performancePartnerChoice" + modelData.id
                width: partnerList.width
                text: modelData.label ? String(modelData.label) : String(modelData.name || "")
                checked: dialog.partnerDraft.indexOf(choiceId) >= 0
                enabled: checked || dialog.partnerDraft.length < 4
                onToggled: dialog.toggle(choiceId, checked)
            }
        }
        ThemeText {
            Layout.fillWidth: true
            visible: dialog.partnerError !== ""
            text: dialog.partnerError
            color: operatorState.textPrimaryColor
        }
        RowLayout {
            Layout.fillWidth: true
            OperatorButton {
                objectName: "removePerformancePartners"
                text: "Remove all partners"
                onClicked: dialog.partnerDraft = []
            }
            Item { Layout.fillWidth: true }
            OperatorButton {
                text: "Cancel"
                onClicked: dialog.reject()
            }
            OperatorButton {
                objectName: "savePerformancePartners"
                text: "Save Partners"
                onClicked: dialog.save()
            }
        }
    }
}
