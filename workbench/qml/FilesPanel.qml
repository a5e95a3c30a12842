// "Smart Filenames": the rename rules and the review of their result. The
// rename session owns the review, the renaming, undo and every status; the
// panel holds only the rules and drops the review whenever they change.
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

Item {
    id: panel
    objectName: "filesPanel"

    required property QtObject document
    required property QtObject batch
    required property QtObject renamer
    property var rules: ({})
    property int ruleTab: 0
    readonly property bool modalOpen: confirmation.visible

    readonly property bool documentBusy: document.busy
    readonly property bool stacked: width < 820
    readonly property var caseCodes: ["keep", "lower", "upper", "title"]
    readonly property var trimCodes: ["both", "start", "end"]
    readonly property var numberCodes: ["none", "prefix", "suffix"]

    function previewNames() {
        renamer.review(scope.currentIndex, rules)
    }

    function selectScope(index) {
        scope.currentIndex = index
        renamer.invalidate()
    }

    function setRule(key, value) {
        const next = Object.assign({}, rules)
        next[key] = value
        rules = next
        renamer.invalidate()
    }

    function ruleValue(key, fallback) {
        return rules[key] === undefined ? fallback : rules[key]
    }

    function presetIndex() {
        const template = rules.template || ""
        if (template === "")
            return 0
        if (template === "%a - %t")
            return 1
        if (template === "%n - %a - %t")
            return 2
        return 3
    }

    function choosePreset(index) {
        const presets = ["", "%a - %t", "%n - %a - %t"]
        setRule("template", index < 3 ? presets[index] : (rules.template || "%a - %t"))
    }

    component RuleCombo: DarkComboBox {}

    component RuleTab: TabButton {
        id: tab
        implicitHeight: Theme.controlHeight(34)
        contentItem: Text {
            text: tab.text
            textFormat: Text.PlainText
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            font.pixelSize: Theme.fontSize(13)
            font.weight: tab.checked ? Font.DemiBold : Font.Normal
            color: tab.checked ? Theme.accent : Theme.secondary
        }
        background: Surface {
            tone: tab.checked ? "raised" : "sunken"
            color: tab.checked ? Theme.selection : Theme.display
            radius: 7
        }
    }

    component RuleText: ColumnLayout {
        id: ruleText
        required property string ruleKey
        required property string label
        property string hint: ""
        spacing: 5
        Layout.fillWidth: true
        Label {
            textFormat: Text.PlainText
            text: ruleText.label
            color: Theme.secondary
            font.pixelSize: Theme.fontSize(12)
        }
        DarkField {
            objectName: "nameRule_" + ruleText.ruleKey
            Layout.fillWidth: true
            text: panel.ruleValue(ruleText.ruleKey, "")
            placeholderText: ruleText.hint
            Accessible.name: ruleText.label
            enabled: !panel.documentBusy
            onTextEdited: {
                if (!inputMethodComposing)
                    panel.setRule(ruleText.ruleKey, text)
            }
            onInputMethodComposingChanged: {
                if (!inputMethodComposing)
                    panel.setRule(ruleText.ruleKey, text)
            }
        }
    }

    component RuleNumber: RowLayout {
        id: ruleNumber
        required property string ruleKey
        required property string label
        property int initial: 0
        property int maximum: 1024
        Layout.fillWidth: true
        Label {
            textFormat: Text.PlainText
            Layout.fillWidth: true
            text: ruleNumber.label
            color: Theme.text
            wrapMode: Text.Wrap
        }
        SpinBox {
            objectName: "nameRule_" + ruleNumber.ruleKey
            editable: true
            from: 0
            to: ruleNumber.maximum
            value: panel.ruleValue(ruleNumber.ruleKey, ruleNumber.initial)
            implicitHeight: Theme.controlHeight(36)
            Layout.preferredWidth: 120
            Accessible.name: ruleNumber.label
            enabled: !panel.documentBusy
            onValueModified: panel.setRule(ruleNumber.ruleKey, value)
        }
    }

    component RuleCheck: CheckBox {
        id: check
        required property string ruleKey
        checked: panel.rules[ruleKey] === true
        enabled: !panel.documentBusy
        onToggled: panel.setRule(ruleKey, checked)
    }

    component Heading: Label {
        color: Theme.text
        font.weight: Font.DemiBold
    }

    component Note: Label {
        color: Theme.secondary
        font.pixelSize: Theme.fontSize(11)
        wrapMode: Text.Wrap
        Layout.fillWidth: true
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 12

        RowLayout {
            Layout.fillWidth: true
            Label {
                text: "Smart Filenames"
                color: Theme.text
                font.pixelSize: Theme.fontSize(22)
                font.weight: Font.DemiBold
            }
            Item { Layout.fillWidth: true }
            ChromeButton {
                text: "Reset Rules"
                enabled: !panel.documentBusy
                onClicked: {
                    panel.rules = {}
                    panel.renamer.invalidate()
                }
            }
        }

        SurfaceCard {
            objectName: "filesCurrentFileCard"
            Layout.fillWidth: true
            padding: 12
            RowLayout {
                anchors.fill: parent
                spacing: 12
                ColumnLayout {
                    spacing: 3
                    Layout.fillWidth: true
                    Label {
                        text: "Current file"
                        color: Theme.secondary
                        font.pixelSize: Theme.fontSize(11)
                    }
                    Label {
                        objectName: "filesCurrentFileName"
                        Layout.fillWidth: true
                        text: panel.document.loaded ? panel.document.fileName : "No audio file open"
                        textFormat: Text.PlainText
                        color: Theme.text
                        font.pixelSize: Theme.fontSize(16)
                        font.weight: Font.DemiBold
                        elide: Text.ElideMiddle
                    }
                    Label {
                        objectName: "filesCurrentFilePath"
                        Layout.fillWidth: true
                        visible: panel.document.loaded
                        text: panel.document.filePath
                        textFormat: Text.PlainText
                        color: Theme.secondary
                        font.pixelSize: Theme.fontSize(11)
                        elide: Text.ElideMiddle
                        ToolTip.visible: pathHover.hovered
                        ToolTip.text: text
                        HoverHandler { id: pathHover }
                    }
                }
                Label {
                    textFormat: Text.PlainText
                    objectName: "filesStateLabel"
                    visible: panel.document.loaded
                    text: panel.document.dirty ? "Modified" : "Editing"
                    color: panel.document.dirty ? Theme.warning : Theme.accent
                    font.pixelSize: Theme.fontSize(12)
                }
            }
        }

        Label {
            Layout.fillWidth: true
            text: "Open Audio… or drop audio files anywhere in this window to add them to the left rail."
            color: Theme.secondary
            font.pixelSize: Theme.fontSize(12)
            wrapMode: Text.Wrap
        }

        RowLayout {
            Layout.fillWidth: true
            spacing: 8
            Label {
                text: "Apply to"
                color: Theme.secondary
            }
            RuleCombo {
                id: scope
                objectName: "renameScope"
                Layout.fillWidth: true
                Accessible.name: "Rename file scope"
                enabled: !panel.documentBusy
                model: ["Current file", "Selected files (" + panel.batch.selectedPaths.length + ")",
                        "All loaded files (" + panel.document.files.length + ")"]
                onActivated: panel.renamer.invalidate()
            }
            ChromeButton {
                objectName: "previewNamesButton"
                text: "Preview"
                enabled: !panel.documentBusy && panel.document.files.length > 0
                onClicked: panel.previewNames()
            }
        }

        Label {
            Layout.fillWidth: true
            text: "Change names in their current folders. Extensions, metadata and audio stay intact."
            color: Theme.secondary
            font.pixelSize: Theme.fontSize(12)
            wrapMode: Text.Wrap
        }

        SplitView {
            id: split
            Layout.fillWidth: true
            Layout.fillHeight: true
            orientation: panel.stacked ? Qt.Vertical : Qt.Horizontal
            handle: Rectangle {
                implicitWidth: 10
                implicitHeight: 10
                color: "transparent"
            }

            SurfaceCard {
                id: rulesCard
                objectName: "filenameRulesCard"
                SplitView.preferredWidth: 360
                SplitView.minimumWidth: 290
                SplitView.preferredHeight: panel.height < 700 ? 145 : 350
                SplitView.minimumHeight: 120

                ColumnLayout {
                    anchors.fill: parent
                    spacing: 10

                    TabBar {
                        objectName: "filenameRuleTabs"
                        Layout.fillWidth: true
                        currentIndex: panel.ruleTab
                        onCurrentIndexChanged: panel.ruleTab = currentIndex
                        RuleTab { text: "Name" }
                        RuleTab { text: "Remove" }
                        RuleTab { text: "Add" }
                    }

                    ScrollView {
                        id: rulesScroll
                        objectName: "filenameRulesScroll"
                        Layout.fillWidth: true
                        Layout.fillHeight: true
                        clip: true
                        contentWidth: availableWidth

                        ColumnLayout {
                            width: rulesScroll.availableWidth
                            spacing: 14

                            ColumnLayout {
                                visible: panel.ruleTab === 0
                                spacing: 12
                                Layout.fillWidth: true
                                Heading { text: "Starting name" }
                                RuleCombo {
                                    objectName: "renameTemplatePreset"
                                    Layout.fillWidth: true
                                    Accessible.name: "Starting filename format"
                                    enabled: !panel.documentBusy
                                    model: ["Original filename", "Artist – Title", "Track – Artist – Title",
                                            "Custom metadata format"]
                                    currentIndex: panel.presetIndex()
                                    onActivated: index => panel.choosePreset(index)
                                }
                                RuleText {
                                    ruleKey: "template"
                                    label: "Metadata format (optional)"
                                    hint: "%a - %t [%p] adds the saved Provider; %artist% - %title% also works"
                                }
                                RuleText { ruleKey: "find"; label: "Find"; hint: "Text or regular expression" }
                                RuleText {
                                    ruleKey: "replace"
                                    label: "Replace with"
                                    hint: "Leave blank to remove matches"
                                }
                                Flow {
                                    Layout.fillWidth: true
                                    spacing: 4
                                    RuleCheck { objectName: "renameRegex"; ruleKey: "regex"; text: "Regex" }
                                    RuleCheck { ruleKey: "matchCase"; text: "Match case" }
                                    RuleCheck { ruleKey: "firstOnly"; text: "First match only" }
                                }
                                Note {
                                    objectName: "renameRegexNote"
                                    visible: panel.rules.regex === true
                                    text: "Regex captures: $1 or ${name}. Use $$ for a literal $. Lookaround and pattern backreferences are unsupported."
                                }
                                Label {
                                    text: "Letter case"
                                    color: Theme.secondary
                                    font.pixelSize: Theme.fontSize(12)
                                }
                                RuleCombo {
                                    objectName: "renameCase"
                                    Layout.fillWidth: true
                                    Accessible.name: "Filename letter case"
                                    enabled: !panel.documentBusy
                                    model: ["Keep case", "lowercase", "UPPERCASE", "Title Case"]
                                    currentIndex: Math.max(0, panel.caseCodes.indexOf(panel.ruleValue("case", "keep")))
                                    onActivated: index => panel.setRule("case", panel.caseCodes[index])
                                }
                                RuleCheck {
                                    objectName: "renameCleanSpacing"
                                    ruleKey: "cleanSpacing"
                                    text: "Trim and collapse whitespace"
                                }
                            }

                            ColumnLayout {
                                visible: panel.ruleTab === 1
                                spacing: 12
                                Layout.fillWidth: true
                                Heading { text: "Remove characters" }
                                RuleNumber { ruleKey: "removeFirst"; label: "From beginning" }
                                RuleNumber { ruleKey: "removeLast"; label: "From end" }
                                RuleNumber { ruleKey: "removeAt"; label: "Starting position"; initial: 1 }
                                RuleNumber { ruleKey: "removeCount"; label: "Characters at position" }
                                RuleText {
                                    ruleKey: "removeChars"
                                    label: "Remove these characters everywhere"
                                    hint: "For example: _[]"
                                }
                                RuleText {
                                    ruleKey: "trimChars"
                                    label: "Strip these characters from the edges"
                                    hint: "For example: _- "
                                }
                                RuleCombo {
                                    objectName: "renameTrimSide"
                                    Layout.fillWidth: true
                                    Accessible.name: "Character trimming edge"
                                    enabled: !panel.documentBusy
                                    model: ["Both edges", "Beginning only", "End only"]
                                    currentIndex: Math.max(0, panel.trimCodes.indexOf(panel.ruleValue("trimSide", "both")))
                                    onActivated: index => panel.setRule("trimSide", panel.trimCodes[index])
                                }
                                Note {
                                    text: "Positions start at 1 and count Unicode code points. Removal follows search and replace."
                                }
                            }

                            ColumnLayout {
                                visible: panel.ruleTab === 2
                                spacing: 12
                                Layout.fillWidth: true
                                RuleText { ruleKey: "prefix"; label: "Prefix" }
                                RuleText { ruleKey: "suffix"; label: "Suffix (before extension)" }
                                RuleText { ruleKey: "insert"; label: "Insert text" }
                                RuleNumber {
                                    ruleKey: "insertAt"
                                    label: "Insert before position"
                                    initial: 1
                                    maximum: 1025
                                }
                                Heading { text: "Numbering · loaded-file order" }
                                RuleCombo {
                                    objectName: "renameNumberSide"
                                    Layout.fillWidth: true
                                    Accessible.name: "Numbering position"
                                    enabled: !panel.documentBusy
                                    model: ["No numbering", "Number prefix", "Number suffix"]
                                    currentIndex: Math.max(0, panel.numberCodes.indexOf(panel.ruleValue("numberSide", "none")))
                                    onActivated: index => panel.setRule("numberSide", panel.numberCodes[index])
                                }
                                RuleNumber { ruleKey: "numberStart"; label: "Start at"; initial: 1; maximum: 999999 }
                                RuleNumber { ruleKey: "numberStep"; label: "Increment"; initial: 1; maximum: 999999 }
                                RuleNumber { ruleKey: "numberWidth"; label: "Minimum digits"; initial: 2; maximum: 8 }
                                RuleText {
                                    ruleKey: "numberSeparator"
                                    label: "Number separator"
                                    hint: "For example: - "
                                }
                            }
                        }
                    }
                }
            }

            SurfaceCard {
                SplitView.fillWidth: true
                SplitView.fillHeight: true
                SplitView.minimumHeight: 180
                SplitView.minimumWidth: 220

                ColumnLayout {
                    anchors.fill: parent
                    spacing: 10

                    RowLayout {
                        Layout.fillWidth: true
                        Label {
                            textFormat: Text.PlainText
                            text: panel.renamer.undoing ? "Undo review" : "Rename preview"
                            color: Theme.text
                            font.pixelSize: Theme.fontSize(17)
                            font.weight: Font.DemiBold
                        }
                        Item { Layout.fillWidth: true }
                        Label {
                            textFormat: Text.PlainText
                            text: panel.renamer.readyCount + " ready"
                            color: Theme.secondary
                            font.pixelSize: Theme.fontSize(12)
                        }
                    }

                    ListView {
                        id: reviewList
                        objectName: "renameReviewList"
                        Layout.fillWidth: true
                        Layout.fillHeight: true
                        clip: true
                        spacing: 8
                        model: panel.renamer.rows
                        ScrollBar.vertical: ScrollBar {}

                        delegate: SurfaceCard {
                            id: row
                            required property var modelData
                            readonly property var paths: modelData.actualPaths || []
                            width: ListView.view.width
                            height: rowColumn.implicitHeight + 2 * padding

                            ColumnLayout {
                                id: rowColumn
                                width: parent.width
                                spacing: 6
                                RowLayout {
                                    Layout.fillWidth: true
                                    Label {
                                        Layout.fillWidth: true
                                        text: row.modelData.before || ""
                                        textFormat: Text.PlainText
                                        color: Theme.text
                                        wrapMode: Text.Wrap
                                    }
                                    Label {
                                        text: row.modelData.status || ""
                                        textFormat: Text.PlainText
                                        color: row.modelData.status === "Ready" || row.modelData.status === "Renamed"
                                               ? Theme.accent : Theme.secondary
                                    }
                                }
                                Label {
                                    Layout.fillWidth: true
                                    text: "→ " + (row.modelData.after || "")
                                    textFormat: Text.PlainText
                                    color: Theme.accent
                                    wrapMode: Text.Wrap
                                }
                                Label {
                                    Layout.fillWidth: true
                                    text: row.modelData.folder || ""
                                    textFormat: Text.PlainText
                                    color: Theme.secondary
                                    elide: Text.ElideMiddle
                                    ToolTip.visible: folderHover.hovered
                                    ToolTip.text: text
                                    HoverHandler { id: folderHover }
                                }
                                Label {
                                    Layout.fillWidth: true
                                    visible: text !== ""
                                    text: row.modelData.message || ""
                                    textFormat: Text.PlainText
                                    color: Theme.secondary
                                    font.pixelSize: Theme.fontSize(12)
                                    wrapMode: Text.Wrap
                                }
                                Label {
                                    objectName: "renameSidecar"
                                    Layout.fillWidth: true
                                    visible: text !== ""
                                    text: row.modelData.sidecar || ""
                                    textFormat: Text.PlainText
                                    color: Theme.secondary
                                    font.pixelSize: Theme.fontSize(12)
                                    wrapMode: Text.Wrap
                                }
                                Label {
                                    objectName: "renameActualPaths"
                                    Layout.fillWidth: true
                                    visible: text !== ""
                                    text: Array.isArray(row.paths) ? row.paths.join("\n") : String(row.paths)
                                    textFormat: Text.PlainText
                                    color: Theme.secondary
                                    font.pixelSize: Theme.fontSize(11)
                                    wrapMode: Text.Wrap
                                }
                            }
                        }

                        Label {
                            objectName: "renameEmptyNote"
                            anchors.centerIn: parent
                            width: parent.width - 20
                            visible: reviewList.count === 0
                            text: "Choose rules, then Preview.\nNo files change until you apply."
                            color: Theme.secondary
                            wrapMode: Text.Wrap
                            horizontalAlignment: Text.AlignHCenter
                        }
                    }
                }
            }
        }

        Label {
            objectName: "renameStatus"
            Layout.fillWidth: true
            text: panel.renamer.status
            textFormat: Text.PlainText
            color: Theme.secondary
            wrapMode: Text.Wrap
        }

        RowLayout {
            Layout.fillWidth: true
            Layout.preferredHeight: 40
            spacing: 8
            BusyIndicator {
                Layout.preferredWidth: 24
                Layout.preferredHeight: 24
                visible: panel.renamer.busy
                running: panel.renamer.busy
            }
            Label {
                textFormat: Text.PlainText
                Layout.fillWidth: true
                text: panel.document.settings.renamePairedCdg === false ? "Paired CDG renaming disabled in Settings"
                                                                        : "Paired CDG names stay together"
                color: Theme.secondary
                font.pixelSize: Theme.fontSize(11)
                wrapMode: Text.Wrap
            }
            ChromeButton {
                objectName: "undoNamesButton"
                text: panel.renamer.busy ? "Cancel Work" : "Undo Last Rename…"
                description: "Review the latest rename in this app session before reversing it."
                enabled: panel.renamer.busy || (panel.renamer.canUndo && !panel.documentBusy)
                onClicked: panel.renamer.busy ? panel.renamer.cancel() : panel.renamer.reviewUndo()
            }
            ChromeButton {
                objectName: "applyNamesButton"
                primary: true
                text: (panel.renamer.undoing ? "Undo " : "Rename ") + panel.renamer.readyCount + " File(s)…"
                enabled: panel.renamer.reviewed && panel.renamer.readyCount > 0 && !panel.documentBusy
                onClicked: panel.renamer.requestApply()
            }
        }
    }

    SessionConfirmation {
        id: confirmation
        objectName: "renameConfirmation"
        session: panel.renamer
        title: panel.renamer.undoing ? "Undo the reviewed renames?" : "Rename the reviewed files?"
        question: (panel.renamer.undoing ? "Restore the reviewed names of " : "Rename ") + panel.renamer.readyCount
                  + " audio file(s) in their current folders?"
        confirmText: panel.renamer.undoing ? "Undo Renames" : "Rename Files"
        cancelName: "cancelNamesConfirmation"
        confirmName: "confirmNamesButton"

        Label {
            Layout.fillWidth: true
            text: "File contents stay unchanged. Existing destinations are never overwritten. Check CDG pair changes in the preview. Cancellation stops remaining files; completed renames are retained."
            color: Theme.secondary
            wrapMode: Text.Wrap
        }
    }
}
