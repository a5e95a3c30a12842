// The scheduled ad cards: a list of saved cards and a form that edits one
// draft at a time; the operator state normalises and stores the whole list.
import QtQuick
import QtQuick.Controls
import QtQuick.Dialogs
import QtQuick.Layouts
import KoloQtQuick

ColumnLayout {
    id: editor
    objectName: "adCardsEditor"
    spacing: 14
    Layout.minimumWidth: 0
    Layout.preferredWidth: 0

    property var cards: []
    property int selectedIndex: -1
    property var draft: ({})
    property bool dirty: false
    property string errorText: ""
    property bool moreTimesVisible: false
    readonly property var types: ["text", "video", "image"]
    readonly property var placements: ["fullscreen", "overlay", "marquee"]
    readonly property var upcomingSlots: operatorState.upcomingAudienceAdSlots || []

    readonly property bool mediaDraft: draft.mediaType !== undefined && draft.mediaType !== "text"
    readonly property int defaultDuration: operatorState.scheduledAudienceAdDurationSeconds

    function reload() {
        if (dirty)
            return
        cards = JSON.parse(operatorState.scheduledAudienceAdsJson || "[]")
        if (selectedIndex >= cards.length)
            selectedIndex = -1
        if (selectedIndex >= 0)
            select(selectedIndex)
    }

    function select(index) {
        selectedIndex = index
        draft = JSON.parse(JSON.stringify(cards[index]))
        dirty = false
        errorText = ""
    }

    function edit(key, value) {
        const copy = Object.assign({}, draft)
        copy[key] = value
        draft = copy
        dirty = true
        errorText = ""
    }

    function add() {
        selectedIndex = -1
        draft = { title: "", enabled: true, mediaType: "text", placement: "fullscreen", startTime: "18:00",
                  endTime: "23:00", durationSeconds: 20, daysOfWeek: [], text: "", mediaPath: "" }
        dirty = true
        errorText = ""
        titleField.forceActiveFocus()
    }

    function formattedTime(value) {
        const digits = String(value === undefined || value === null ? "" : value).trim()
        if (!/^[0-9]{3,4}$/.test(digits))
            return digits
        const padded = digits.length === 3 ? "0" + digits : digits
        if (Number(padded.slice(0, 2)) > 23 || Number(padded.slice(2)) > 59)
            return digits
        return padded.slice(0, 2) + ":" + padded.slice(2)
    }

    function finishTime(key, value) {
        const formatted = formattedTime(value)
        if (formatted !== draft[key])
            edit(key, formatted)
    }

    function secondsOf(time) {
        const parts = time.split(":").map(Number)
        return parts[0] * 3600 + parts[1] * 60 + (parts.length > 2 ? parts[2] : 0)
    }

    function validTime(time) {
        return /^([01][0-9]|2[0-3]):[0-5][0-9](:[0-5][0-9])?$/.test(String(time === undefined ? "" : time))
    }

    // The first refusal in the order the operator reads the form, or "".
    function refusal(card) {
        const text = String(card.text || "")
        const media = card.mediaType !== "text"
        if (String(card.title || "").trim() === "")
            return "Give this ad a title."
        if (!validTime(card.startTime) || !validTime(card.endTime)
                || secondsOf(card.startTime) === secondsOf(card.endTime))
            return "Use different start and end times in 24-hour HH:mm format."
        if (text.length > 512)
            return "Keep the message or caption within 512 characters."
        if (!media && text.trim() === "")
            return "Add the message to display."
        if (media && String(card.mediaPath || "").trim() === "")
            return "Choose a media source."
        if (card.placement === "marquee" && media)
            return "Marquee placement supports text. Choose Fullscreen or Overlay for media."
        return ""
    }

    function save() {
        finishTime("startTime", draft.startTime)
        finishTime("endTime", draft.endTime)
        const refused = refusal(draft)
        if (refused !== "") {
            errorText = refused
            return
        }
        const list = cards.slice()
        if (selectedIndex < 0)
            list.push(draft)
        else
            list[selectedIndex] = draft
        const target = selectedIndex < 0 ? list.length - 1 : selectedIndex
        // The state reports the change synchronously; reload must not see a dirty draft.
        dirty = false
        operatorState.setScheduledAudienceAdsJson(JSON.stringify(list))
        reload()
        select(target)
    }

    function discard() {
        dirty = false
        selectedIndex = -1
        draft = {}
        reload()
    }

    function deleteSelected() {
        if (selectedIndex < 0)
            return
        const list = cards.slice()
        list.splice(selectedIndex, 1)
        dirty = false
        selectedIndex = -1
        draft = {}
        operatorState.setScheduledAudienceAdsJson(JSON.stringify(list))
        reload()
    }

    function toggleDay(position, checked) {
        const days = (draft.daysOfWeek || []).slice()
        const at = days.indexOf(position + 1)
        if (checked && at < 0)
            days.push(position + 1)
        if (!checked && at >= 0)
            days.splice(at, 1)
        edit("daysOfWeek", days)
    }

    Component.onCompleted: reload()

    Connections {
        target: operatorState
        function onScheduledAudienceAdsChanged() { editor.reload() }
    }

    RowLayout {
        Layout.fillWidth: true
        ColumnLayout {
            Layout.fillWidth: true
            ThemeText {
                text: "Ad Cards"
                font.bold: true
                color: operatorState.textPrimaryColor
                font.pixelSize: KoloThemeLibrary.titlePixelSize
            }
            ThemeText {
                Layout.fillWidth: true
                text: "Messages and media for the moments between singers."
                color: operatorState.textSecondaryColor
            }
        }
        OperatorButton {
            objectName: "adNewCardButton"
            text: "New Ad"
            enabled: !editor.dirty && editor.cards.length < 128
            onClicked: editor.add()
        }
    }

    Rectangle {
        objectName: "adEmptyStateCard"
        Layout.fillWidth: true
        visible: editor.cards.length === 0 && !editor.dirty
        radius: 10
        color: operatorState.raisedColor
        border.color: operatorState.borderColor
        implicitHeight: emptyContent.implicitHeight + 40
        ColumnLayout {
            id: emptyContent
            anchors { left: parent.left; right: parent.right; top: parent.top; margins: 20 }
            spacing: 8
            ThemeText {
                text: "Give the break a purpose"
                font.bold: true
                color: operatorState.textPrimaryColor
            }
            ThemeText {
                Layout.fillWidth: true
                text: "Create a welcome message, a venue promotion, or a sponsor video. Set its hours and duration, then let Kolo rotate it between performances."
                color: operatorState.textSecondaryColor
            }
            OperatorButton {
                objectName: "adCreateFirstButton"
                text: "Create First Ad"
                onClicked: editor.add()
            }
        }
    }

    Repeater {
        model: editor.cards
        delegate: Rectangle {
            id: card
            required property var modelData
            required property int index
            readonly property bool current: editor.selectedIndex === index
            objectName: "adCardRow"
            Layout.fillWidth: true
            radius: 10
            color: current ? operatorState.selectionColor : operatorState.raisedColor
            border.color: current ? operatorState.accentColor : operatorState.borderColor
            implicitHeight: cardRow.implicitHeight + 28
            RowLayout {
                id: cardRow
                anchors { left: parent.left; right: parent.right; top: parent.top; margins: 14 }
                spacing: 14
                Rectangle {
                    Layout.preferredWidth: 72
                    Layout.preferredHeight: Math.max(54, badge.implicitHeight + 8)
                    color: operatorState.canvasColor
                    radius: 6
                    ThemeText {
                        id: badge
                        anchors.centerIn: parent
                        text: String(card.modelData.mediaType || "").toUpperCase()
                        color: operatorState.textSecondaryColor
                        font.pixelSize: KoloThemeLibrary.smallPixelSize
                    }
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 4
                    ThemeText {
                        objectName: "adCardTitle"
                        Layout.fillWidth: true
                        text: card.modelData.title || "Untitled ad"
                        font.bold: true
                        color: operatorState.textPrimaryColor
                    }
                    ThemeText {
                        objectName: "adCardSchedule"
                        Layout.fillWidth: true
                        text: card.modelData.startTime + " – " + card.modelData.endTime + "  ·  "
                              + (card.modelData.durationSeconds || editor.defaultDuration) + " sec"
                              + (card.modelData.enabled === true ? "" : "  ·  Paused")
                        color: operatorState.textSecondaryColor
                        font.pixelSize: KoloThemeLibrary.smallPixelSize
                    }
                    ThemeText {
                        objectName: "adCardContent"
                        Layout.fillWidth: true
                        text: (card.modelData.mediaType === "text" ? card.modelData.text : card.modelData.mediaPath) || ""
                        color: operatorState.textSecondaryColor
                    }
                }
                OperatorButton {
                    objectName: "adCardEditButton"
                    text: "Edit"
                    enabled: !editor.dirty
                    Accessible.name: "Edit " + (card.modelData.title || "")
                    onClicked: editor.select(card.index)
                }
            }
        }
    }

    Rectangle {
        objectName: "adCardForm"
        Layout.fillWidth: true
        visible: editor.selectedIndex >= 0 || editor.dirty
        radius: 10
        color: operatorState.raisedColor
        border.color: operatorState.borderColor
        implicitHeight: fields.implicitHeight + 36
        ColumnLayout {
            id: fields
            anchors { left: parent.left; right: parent.right; top: parent.top; margins: 18 }
            spacing: 10
            RowLayout {
                Layout.fillWidth: true
                ThemeText {
                    objectName: "adFormHeading"
                    text: editor.selectedIndex < 0 ? "New Ad" : "Ad Details"
                    font.bold: true
                    color: operatorState.textPrimaryColor
                }
                Item { Layout.fillWidth: true }
                ThemeText {
                    objectName: "adFormState"
                    text: editor.dirty ? "Unsaved changes" : "Saved"
                    color: operatorState.textSecondaryColor
                }
                OperatorCheckBox {
                    objectName: "adEnabledBox"
                    text: "Enabled"
                    checked: editor.draft.enabled === true
                    onClicked: editor.edit("enabled", checked)
                }
            }
            ThemeText { text: "Title"; color: operatorState.textPrimaryColor }
            OperatorTextField {
                id: titleField
                objectName: "adTitleField"
                Layout.fillWidth: true
                text: editor.draft.title || ""
                placeholderText: "Friday happy hour"
                helpText: "Ad title"
                maximumLength: 120
                onTextEdited: editor.edit("title", text)
            }
            ColumnLayout {
                Layout.fillWidth: true
                ThemeText { text: "Source"; color: operatorState.textPrimaryColor }
                OperatorComboBox {
                    objectName: "adSourceBox"
                    Layout.fillWidth: true
                    model: ["Text", "Video", "Image"]
                    currentIndex: Math.max(0, editor.types.indexOf(editor.draft.mediaType))
                    onActivated: function(index) { editor.edit("mediaType", editor.types[index]) }
                }
                ThemeText { text: "Placement"; color: operatorState.textPrimaryColor }
                OperatorComboBox {
                    objectName: "adPlacementBox"
                    Layout.fillWidth: true
                    model: ["Fullscreen", "Overlay", "Marquee"]
                    currentIndex: Math.max(0, editor.placements.indexOf(editor.draft.placement))
                    onActivated: function(index) { editor.edit("placement", editor.placements[index]) }
                }
            }
            ThemeText {
                text: editor.mediaDraft ? "Caption (optional)" : "Message"
                color: operatorState.textPrimaryColor
            }
            OperatorTextArea {
                objectName: "adTextArea"
                Layout.fillWidth: true
                Layout.preferredHeight: 90
                wrapMode: TextEdit.Wrap
                helpText: "Ad message or caption"
                text: editor.draft.text || ""
                // Filling the area from the draft is not an edit.
                onTextChanged: if (activeFocus) editor.edit("text", text)
            }
            RowLayout {
                Layout.fillWidth: true
                visible: editor.mediaDraft
                OperatorTextField {
                    objectName: "adMediaPathField"
                    Layout.fillWidth: true
                    text: editor.draft.mediaPath || ""
                    placeholderText: "Choose a local media file"
                    helpText: "Ad media source path"
                    onTextEdited: editor.edit("mediaPath", text)
                }
                OperatorButton {
                    objectName: "adChooseFileButton"
                    text: "Choose File…"
                    onClicked: sourceDialog.open()
                }
            }
            ThemeText {
                text: "Schedule · local time"
                font.bold: true
                color: operatorState.textPrimaryColor
            }
            GridLayout {
                Layout.fillWidth: true
                columns: 1
                ThemeText { text: "From"; color: operatorState.textPrimaryColor }
                OperatorTextField {
                    objectName: "adStartTimeField"
                    Layout.fillWidth: true
                    text: editor.draft.startTime || ""
                    placeholderText: "18:00"
                    maximumLength: 8
                    helpText: "Ad start time, 24-hour HH:mm"
                    onTextEdited: editor.edit("startTime", text)
                    // A text set from outside drops the binding; show the draft again.
                    onEditingFinished: {
                        editor.finishTime("startTime", text)
                        text = Qt.binding(function() { return editor.draft.startTime || "" })
                    }
                }
                ThemeText { text: "Until"; color: operatorState.textPrimaryColor }
                OperatorTextField {
                    objectName: "adEndTimeField"
                    Layout.fillWidth: true
                    text: editor.draft.endTime || ""
                    placeholderText: "23:00"
                    maximumLength: 8
                    helpText: "Ad end time, 24-hour HH:mm"
                    onTextEdited: editor.edit("endTime", text)
                    // A text set from outside drops the binding; show the draft again.
                    onEditingFinished: {
                        editor.finishTime("endTime", text)
                        text = Qt.binding(function() { return editor.draft.endTime || "" })
                    }
                }
                ThemeText { text: "Duration · seconds"; color: operatorState.textPrimaryColor }
                OperatorSpinBox {
                    objectName: "adDurationBox"
                    from: 5
                    to: 600
                    editable: true
                    helpText: "Ad duration in seconds"
                    value: editor.draft.durationSeconds || editor.defaultDuration
                    onValueModified: editor.edit("durationSeconds", value)
                }
            }
            Flow {
                Layout.fillWidth: true
                spacing: 4
                Repeater {
                    model: ["Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"]
                    delegate: OperatorCheckBox {
                        required property string modelData
                        required property int index
                        objectName: "adDay" + modelData
                        text: modelData
                        checked: (editor.draft.daysOfWeek || []).indexOf(index + 1) >= 0
                        onClicked: editor.toggleDay(index, checked)
                    }
                }
            }
            ThemeText {
                Layout.fillWidth: true
                text: "No days selected means every day. Overnight windows belong to the starting day. Ads pause during performances."
                color: operatorState.textSecondaryColor
            }
            ThemeText {
                objectName: "adErrorText"
                Layout.fillWidth: true
                visible: editor.errorText !== ""
                text: editor.errorText
                font.bold: true
                color: operatorState.textPrimaryColor
                Accessible.role: Accessible.AlertMessage
            }
            RowLayout {
                Layout.fillWidth: true
                OperatorButton {
                    objectName: "adSaveButton"
                    text: "Save Ad"
                    enabled: editor.dirty
                    onClicked: editor.save()
                }
                OperatorButton {
                    objectName: "adDiscardButton"
                    text: editor.dirty ? "Cancel" : "Done"
                    onClicked: editor.discard()
                }
                Item { Layout.fillWidth: true }
                OperatorButton {
                    objectName: "adDeleteButton"
                    text: "Delete…"
                    visible: editor.selectedIndex >= 0
                    onClicked: deleteDialog.open()
                }
            }
        }
    }

    FileDialog {
        id: sourceDialog
        title: "Choose Ad Source"
        fileMode: FileDialog.OpenFile
        nameFilters: editor.draft.mediaType === "image" ? ["Images (*.png *.jpg *.jpeg *.webp *.bmp)"]
                                                        : ["Videos (*.mp4 *.mov *.mkv *.webm *.avi)", "All files (*)"]
        onAccepted: editor.edit("mediaPath", selectedFile.toString())
    }

    Dialog {
        id: deleteDialog
        objectName: "adDeleteDialog"
        title: "Delete this ad?"
        modal: true
        standardButtons: Dialog.Cancel | Dialog.Ok
        parent: Overlay.overlay
        anchors.centerIn: parent
        onAccepted: editor.deleteSelected()
    }
}
