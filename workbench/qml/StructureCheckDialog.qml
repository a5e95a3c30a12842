// The read-only structure check of the open or any chosen file, with the
// checked file's hierarchy and three reviewed MP4 chapter copies. Every copy
// needs a fresh plan, an acknowledgement and a save dialog; a new report
// drops all plans and the edit draft.
import QtQuick
import QtQuick.Controls
import QtQuick.Dialogs
import QtQuick.Layouts

Dialog {
    id: dialog
    objectName: "structureCheckDialog"

    required property QtObject document
    readonly property var checkReport: document.structureCheck || ({})
    property int selectedRecord: -1
    readonly property var selected: selectedRecord >= 0 && selectedRecord < (checkReport.chapters || []).length
                                    ? checkReport.chapters[selectedRecord] : ({})
    readonly property bool filePickerOpen: structureFileDialog.visible
    property var mp4RepairPlan: ({})
    property var mp4TrackPlan: ({})
    property var mp4TitlePlan: ({})
    property var mp4TitleDraft: []
    property var mp4StartDraft: []
    property bool mp4TitleEditorOpen: false

    readonly property bool busy: document.busy
    readonly property string reportPath: checkReport.path || ""
    readonly property bool mp4Report: /\.(mp4|m4a|m4b)$/i.test(reportPath)
    readonly property var samples: checkReport.chapterSamples || ({})
    readonly property var timeline: checkReport.chapterTimeline || ({})
    readonly property var layout: checkReport.containerLayout || ({})
    readonly property int maximumChapters: 255

    function clearTitlePlan() {
        mp4TitlePlan = {}
        titleAcknowledge.checked = false
    }

    function updateTitle(index, text) {
        if (index < 0 || index >= mp4TitleDraft.length)
            return
        const next = mp4TitleDraft.slice()
        next[index] = text
        mp4TitleDraft = next
        clearTitlePlan()
    }

    function updateStart(index, text) {
        if (index < 0 || index >= mp4StartDraft.length)
            return
        const next = mp4StartDraft.slice()
        next[index] = text
        mp4StartDraft = next
        clearTitlePlan()
    }

    function insertChapter(after) {
        if (mp4TitleDraft.length >= maximumChapters)
            return
        const start = Number(mp4StartDraft[after]) || 0
        const end = after + 1 < mp4StartDraft.length ? Number(mp4StartDraft[after + 1]) || 0
                  : Number((samples.sampleTable || {}).durationSeconds) || start
        const titles = mp4TitleDraft.slice()
        const starts = mp4StartDraft.slice()
        titles.splice(after + 1, 0, "New chapter")
        starts.splice(after + 1, 0, ((start + end) / 2).toFixed(3))
        mp4TitleDraft = titles
        mp4StartDraft = starts
        clearTitlePlan()
    }

    function deleteChapter(index) {
        if (mp4TitleDraft.length <= 1 || index < 0 || index >= mp4TitleDraft.length)
            return
        const titles = mp4TitleDraft.slice()
        const starts = mp4StartDraft.slice()
        titles.splice(index, 1)
        starts.splice(index, 1)
        if (index === 0)
            starts[0] = "0.000"
        mp4TitleDraft = titles
        mp4StartDraft = starts
        clearTitlePlan()
    }

    function openTitleEditor() {
        const list = samples.samples || []
        mp4TitleDraft = list.map(sample => sample.title || "")
        mp4StartDraft = list.map(sample => Number(sample.startTime || 0).toFixed(3))
        clearTitlePlan()
        mp4TitleEditorOpen = true
    }

    function previewTitles() {
        const entries = mp4TitleDraft.map((title, i) => ({ "title": title, "startTime": Number(mp4StartDraft[i]) }))
        mp4TitlePlan = document.previewMp4ChapterEdit(entries)
        titleAcknowledge.checked = false
    }

    function chapterLines(rows, fromList) {
        return (rows || []).map((row, i) => (i + 1) + ". " + (row.title || "Untitled") + " · "
            + (fromList ? Number(row.start100ns || 0) / 10000000 : Number(row.startTime || 0)).toFixed(3) + " s").join("\n")
    }

    function sampleLines(rows) {
        return (rows || []).map((row, i) => (i + 1) + ". " + (row.title || "Damaged text") + " · "
            + Number(row.startTime || 0).toFixed(3) + " s · byte " + row.offset + " + " + row.size + " · "
            + (row.status || "unverified") + (row.detail ? " · " + row.detail : "")).join("\n")
    }

    function reviewedRequest(plan) {
        return Object.assign({}, plan.request || {}, { "reviewed": true })
    }

    function clearPlans() {
        mp4RepairPlan = {}
        mp4TrackPlan = {}
        clearTitlePlan()
        repairAcknowledge.checked = false
        trackAcknowledge.checked = false
        mp4TitleDraft = []
        mp4StartDraft = []
        mp4TitleEditorOpen = false
    }

    function boxHeight(count, maximum) {
        return Math.max(42, Math.min(maximum, 24 * count))
    }

    onCheckReportChanged: clearPlans()
    onAboutToShow: selectedRecord = -1

    title: "File structure check"
    parent: Overlay.overlay
    anchors.centerIn: parent
    modal: true
    padding: 16
    width: Math.min(900, (parent ? parent.width : 932) - 32)
    height: Math.min(760, (parent ? parent.height : 808) - 48)
    closePolicy: busy ? Popup.NoAutoClose : Popup.CloseOnEscape
    background: Surface { tone: "raised"; radius: 12 }
    header: Label {
        textFormat: Text.PlainText
        text: dialog.title
        color: Theme.text
        font.pixelSize: Theme.fontSize(18)
        padding: 16
    }

    component Line: Label {
        Layout.fillWidth: true
        textFormat: Text.PlainText
        wrapMode: Text.WrapAnywhere
        color: Theme.secondary
        font.pixelSize: Theme.fontSize(12)
    }

    component Heading: Label {
        Layout.fillWidth: true
        color: Theme.text
        font.weight: Font.DemiBold
        wrapMode: Text.Wrap
    }

    component PlanText: ScrollView {
        property alias text: area.text
        Layout.fillWidth: true
        clip: true
        TextArea {
            id: area
            readOnly: true
            textFormat: TextEdit.PlainText
            color: Theme.text
            font.pixelSize: Theme.fontSize(12)
        }
    }

    ScrollView {
        id: scroll
        objectName: "structureReviewScroll"
        anchors.fill: parent
        clip: true
        contentWidth: availableWidth

        ColumnLayout {
            width: scroll.availableWidth
            spacing: 10

            RowLayout {
                spacing: 8
                ChromeButton {
                    objectName: "checkCurrentStructureButton"
                    text: "Check Current File"
                    enabled: dialog.document.loaded && !dialog.busy
                    onClicked: dialog.document.checkCurrentFileStructure()
                }
                ChromeButton {
                    objectName: "chooseStructureFileButton"
                    text: "Choose File…"
                    enabled: !dialog.busy
                    onClicked: structureFileDialog.open()
                }
            }

            Line {
                objectName: "structureCheckPath"
                text: dialog.busy ? "Checking file identity, metadata, streams and complete audio decode…"
                      : dialog.reportPath !== "" ? dialog.reportPath
                      : "Choose a file to inspect, including files that cannot open in the editor."
            }

            Line {
                visible: !dialog.busy && dialog.document.error !== ""
                text: dialog.document.error
                color: Theme.error
            }

            Label {
                textFormat: Text.PlainText
                objectName: "structureVerdict"
                Layout.fillWidth: true
                visible: dialog.reportPath !== ""
                wrapMode: Text.Wrap
                text: dialog.checkReport.status === "checks-passed" ? "Checks passed within the stated scope."
                      : "Review findings. Failed or unverified checks need attention."
                color: dialog.checkReport.status === "checks-passed" ? Theme.accent : Theme.warning
            }

            Repeater {
                objectName: "structureSections"
                model: [["Metadata parser", "metadata", false], ["Container and streams", "container", false],
                        ["MP4 atom layout", "containerLayout", true], ["Referenced text samples", "chapterSamples", true],
                        ["Demuxed chapter timeline", "chapterTimeline", true], ["Complete audio decode", "audioDecode", false]]
                ColumnLayout {
                    id: section
                    required property var modelData
                    readonly property var content: dialog.checkReport[modelData[1]] || ({})
                    objectName: "structureSection"
                    Layout.fillWidth: true
                    visible: !modelData[2] || dialog.mp4Report
                    spacing: 2
                    Label {
                        objectName: "structureSectionTitle"
                        text: section.modelData[0] + " · " + (section.content.status || "Not checked")
                        textFormat: Text.PlainText
                        color: Theme.text
                        font.pixelSize: Theme.fontSize(13)
                    }
                    Label {
                        Layout.fillWidth: true
                        visible: text !== ""
                        text: section.content.detail || ""
                        textFormat: Text.PlainText
                        color: Theme.warning
                        font.pixelSize: Theme.fontSize(12)
                        wrapMode: Text.Wrap
                    }
                }
            }

            Repeater {
                model: dialog.layout.chapterModels || []
                Line {
                    required property var modelData
                    readonly property bool healthy: modelData.status === "parsed" || modelData.status === "references-only"
                    text: "MP4 chapter representation · " + modelData.kind + " · " + modelData.status + " · "
                          + modelData.path + (modelData.count !== undefined ? " · " + modelData.count
                                                                             + " entries/references" : "")
                    color: healthy ? Theme.secondary : Theme.warning
                }
            }

            ChromeButton {
                objectName: "reviewMp4ChapterTitlesButton"
                text: "Edit, add or delete chapters in a reviewed copy…"
                visible: dialog.samples.status === "passed" && dialog.timeline.status === "passed"
                enabled: !dialog.busy
                onClicked: dialog.openTitleEditor()
            }

            ColumnLayout {
                Layout.fillWidth: true
                visible: dialog.mp4TitleEditorOpen
                spacing: 6
                Heading { text: "Edit chapters in both MP4 representations" }
                Line {
                    wrapMode: Text.Wrap
                    text: "Change titles and starts, add chapters, or delete chapters. The first start remains 0 and the existing track end is preserved. No file changes until you review and save a new copy."
                }
                Repeater {
                    model: dialog.mp4TitleDraft.length
                    RowLayout {
                        id: chapterRow
                        required property int index
                        Layout.fillWidth: true
                        spacing: 6
                        Label {
                            textFormat: Text.PlainText
                            Layout.preferredWidth: 85
                            text: "Chapter " + (chapterRow.index + 1)
                            color: Theme.secondary
                        }
                        DarkField {
                            objectName: "mp4ChapterStartField" + chapterRow.index
                            Layout.preferredWidth: 110
                            maximumLength: 20
                            readOnly: chapterRow.index === 0
                            text: dialog.mp4StartDraft[chapterRow.index] || ""
                            Accessible.name: "MP4 chapter " + (chapterRow.index + 1) + " start seconds"
                            onTextEdited: dialog.updateStart(chapterRow.index, text)
                        }
                        DarkField {
                            objectName: "mp4ChapterTitleField" + chapterRow.index
                            Layout.fillWidth: true
                            maximumLength: 255
                            text: dialog.mp4TitleDraft[chapterRow.index] || ""
                            Accessible.name: "MP4 chapter " + (chapterRow.index + 1) + " title"
                            onTextEdited: dialog.updateTitle(chapterRow.index, text)
                        }
                        ChromeButton {
                            objectName: "insertMp4ChapterButton" + chapterRow.index
                            text: "+"
                            Accessible.name: "Add chapter after " + (chapterRow.index + 1)
                            enabled: dialog.mp4TitleDraft.length < dialog.maximumChapters
                            onClicked: dialog.insertChapter(chapterRow.index)
                        }
                        ChromeButton {
                            objectName: "deleteMp4ChapterButton" + chapterRow.index
                            text: "−"
                            Accessible.name: "Delete chapter " + (chapterRow.index + 1)
                            enabled: dialog.mp4TitleDraft.length > 1
                            onClicked: dialog.deleteChapter(chapterRow.index)
                        }
                    }
                }
                ChromeButton {
                    objectName: "previewMp4ChapterTitlesButton"
                    text: "Preview Complete Chapter Changes"
                    enabled: !dialog.busy
                    onClicked: dialog.previewTitles()
                }
                Line {
                    visible: dialog.mp4TitlePlan.ok === false
                    wrapMode: Text.Wrap
                    color: Theme.warning
                    text: dialog.mp4TitlePlan.error || "These MP4 chapter changes cannot be saved by the bounded copy path."
                }
                ColumnLayout {
                    objectName: "mp4TitlePlanReview"
                    Layout.fillWidth: true
                    visible: dialog.mp4TitlePlan.ok === true
                    Line { wrapMode: Text.Wrap; text: dialog.mp4TitlePlan.detail || "" }
                    Line { text: "Current chapters:" }
                    PlanText { text: dialog.chapterLines(dialog.mp4TitlePlan.removed, false) }
                    Line { text: "Chapters in the new copy:" }
                    PlanText { text: dialog.chapterLines(dialog.mp4TitlePlan.rebuilt, false) }
                    CheckBox {
                        id: titleAcknowledge
                        objectName: "mp4TitleAcknowledge"
                        text: "I reviewed every chapter, title, start time and the new-copy scope"
                    }
                    ChromeButton {
                        objectName: "saveMp4ChapterTitlesButton"
                        text: "Save Edited Chapter Copy…"
                        enabled: titleAcknowledge.checked && !dialog.busy
                        onClicked: titleCopyDialog.open()
                    }
                }
            }

            ChromeButton {
                objectName: "reviewMp4ChapterListRepairButton"
                text: "Review chapter-list rebuild"
                visible: dialog.timeline.status === "failed"
                enabled: !dialog.busy
                onClicked: {
                    dialog.mp4RepairPlan = dialog.document.previewMp4ChapterListRepair()
                    repairAcknowledge.checked = false
                }
            }
            Line {
                visible: dialog.mp4RepairPlan.ok === false
                wrapMode: Text.Wrap
                color: Theme.warning
                text: dialog.mp4RepairPlan.error || "This MP4 cannot use the bounded chapter-list rebuild."
            }
            ColumnLayout {
                Layout.fillWidth: true
                visible: dialog.mp4RepairPlan.ok === true
                readonly property var removed: dialog.mp4RepairPlan.removed || []
                readonly property var rebuilt: dialog.mp4RepairPlan.rebuilt || []
                Heading { text: "Review one chapter-list deletion and rebuild" }
                Line { wrapMode: Text.Wrap; text: dialog.mp4RepairPlan.detail || "" }
                Line {
                    wrapMode: Text.Wrap
                    color: Theme.warning
                    text: dialog.mp4RepairPlan.removedCorrupt
                          ? "Remove the entire malformed list:" + (dialog.mp4RepairPlan.removedDetail
                                                                   ? " " + dialog.mp4RepairPlan.removedDetail : "")
                          : "Remove the conflicting list and its entries:"
                }
                PlanText {
                    objectName: "mp4RepairRemovedText"
                    Layout.preferredHeight: dialog.boxHeight(parent.removed.length, 120)
                    text: parent.removed.length === 0 && dialog.mp4RepairPlan.removedCorrupt
                          ? "No complete entries could be trusted." : dialog.chapterLines(parent.removed, true)
                }
                Line { text: "Rebuild the list from the demuxed chapter timeline:" }
                PlanText {
                    Layout.preferredHeight: dialog.boxHeight(parent.rebuilt.length, 120)
                    text: dialog.chapterLines(parent.rebuilt, false)
                }
                CheckBox {
                    id: repairAcknowledge
                    objectName: "mp4RepairAcknowledge"
                    text: "I reviewed the list removal and complete rebuilt chapters"
                }
                ChromeButton {
                    objectName: "saveMp4ChapterListCopyButton"
                    text: "Save Rebuilt Copy…"
                    enabled: repairAcknowledge.checked && !dialog.busy
                    onClicked: repairCopyDialog.open()
                }
            }

            ChromeButton {
                objectName: "reviewMp4ChapterTrackRepairButton"
                text: "Review chapter text-track rebuild"
                visible: dialog.samples.status === "failed"
                enabled: !dialog.busy
                onClicked: {
                    dialog.mp4TrackPlan = dialog.document.previewMp4ChapterTrackRepair()
                    trackAcknowledge.checked = false
                }
            }
            Line {
                visible: dialog.mp4TrackPlan.ok === false
                wrapMode: Text.Wrap
                color: Theme.warning
                text: dialog.mp4TrackPlan.error || "This chapter text track cannot use the bounded rebuild."
            }
            ColumnLayout {
                Layout.fillWidth: true
                visible: dialog.mp4TrackPlan.ok === true
                readonly property var removed: dialog.mp4TrackPlan.removed || []
                readonly property var rebuilt: dialog.mp4TrackPlan.rebuilt || []
                Heading { text: "Review chapter text-track sample retirement and rebuild" }
                Line { wrapMode: Text.Wrap; text: dialog.mp4TrackPlan.detail || "" }
                Line {
                    wrapMode: Text.Wrap
                    color: Theme.warning
                    text: "Retire these sample references; original media bytes remain unchanged:"
                }
                PlanText {
                    Layout.preferredHeight: dialog.boxHeight(parent.removed.length, 140)
                    text: dialog.sampleLines(parent.removed)
                }
                Line { text: "Rebuild all chapter text samples from the intact chapter list:" }
                PlanText {
                    Layout.preferredHeight: dialog.boxHeight(parent.rebuilt.length, 140)
                    text: dialog.chapterLines(parent.rebuilt, false)
                }
                CheckBox {
                    id: trackAcknowledge
                    objectName: "mp4TrackAcknowledge"
                    text: "I reviewed the sample retirement and complete rebuilt chapters"
                }
                ChromeButton {
                    objectName: "saveMp4ChapterTrackCopyButton"
                    text: "Save Rebuilt Track Copy…"
                    enabled: trackAcknowledge.checked && !dialog.busy
                    onClicked: trackCopyDialog.open()
                }
            }

            Line {
                visible: !!dialog.checkReport.chapterWarning
                wrapMode: Text.Wrap
                color: Theme.warning
                text: "Chapter structure · " + (dialog.checkReport.chapterWarning || "")
            }

            Flow {
                objectName: "structureBranchButtons"
                Layout.fillWidth: true
                visible: !!dialog.timeline.entries
                spacing: 8
                ChromeButton {
                    objectName: "showChapterLocationsButton"
                    text: "Chapter locations"
                    onClicked: graph.showBranch("Chapter locations")
                }
                ChromeButton {
                    objectName: "showChapterSamplesButton"
                    text: "Text samples"
                    visible: dialog.samples.status !== "absent"
                    onClicked: graph.showBranch("Referenced text samples")
                }
                ChromeButton {
                    objectName: "showChapterTimelineButton"
                    text: "Demuxed timeline"
                    onClicked: graph.showBranch("Demuxed chapter timeline")
                }
                ChromeButton {
                    objectName: "showAtomLayoutButton"
                    text: "File atom tree"
                    onClicked: graph.showBranch("Atom layout")
                }
                ChromeButton {
                    objectName: "showSampleMapButton"
                    text: "Samples in atom tree"
                    visible: !!dialog.samples.sampleTable
                    onClicked: graph.showBranch("Chapter sample map")
                }
            }

            ChapterHierarchy {
                id: graph
                objectName: "checkedChapterStructureGraph"
                Layout.fillWidth: true
                visible: dialog.reportPath !== ""
                graphHeight: 400
                structureReport: dialog.checkReport
                document: ({ "chapters": dialog.checkReport.chapters || [], "filePath": dialog.reportPath,
                             "tagVersionLabel": "Inspected metadata" })
                selectedRecord: dialog.selectedRecord
                onRecordSelected: index => dialog.selectedRecord = index
            }

            Line {
                objectName: "structureSelectedRecord"
                visible: dialog.selectedRecord >= 0
                text: {
                    const record = dialog.selected
                    if (record.readOnly)
                        return "Protected record · " + (record.reason || "")
                    let text = (record.title || "Untitled") + " · " + (record.elementId || "Unknown ID")
                    if (record.kind === "chapter")
                        text += "\n" + (Number(record.startTime || 0) / 1000).toFixed(3) + "–"
                                + (Number(record.endTime || 0) / 1000).toFixed(3) + " seconds"
                    else if (record.kind === "toc")
                        text += "\nChildren: " + (record.children || []).join(", ")
                    return text
                }
            }

            Line {
                objectName: "structureScope"
                wrapMode: Text.Wrap
                text: dialog.checkReport.scope
                      || "This check does not modify files. Unsupported tools, decoders and structures stay unverified."
            }

            Line {
                visible: dialog.reportPath !== ""
                wrapMode: Text.Wrap
                text: "The structure check is read only. Reviewed strict-ID3 repair is available from the Chapters page. Supported MP4 chapter damage can be rebuilt, or healthy chapters added, deleted and edited, into a new copy after review; other container/audio failures remain unchanged."
            }
        }
    }

    footer: DialogButtonBox {
        background: null
        ChromeButton {
            objectName: "cancelStructureCheckButton"
            text: "Cancel Check"
            visible: dialog.busy
            onClicked: dialog.document.cancelOperation()
        }
        ChromeButton {
            objectName: "closeStructureCheckButton"
            text: "Done"
            enabled: !dialog.busy
            onClicked: dialog.close()
        }
    }

    FileDialog {
        id: structureFileDialog
        objectName: "structureFileDialog"
        title: "Check an audio file's structure"
        onAccepted: dialog.document.checkFileStructure(selectedFile)
    }
    FileDialog {
        id: repairCopyDialog
        objectName: "mp4RepairCopyDialog"
        title: "Save reviewed MP4 chapter-list copy"
        fileMode: FileDialog.SaveFile
        nameFilters: ["MP4 audio (*.m4a *.m4b *.mp4)"]
        onAccepted: dialog.document.saveReviewedMp4ChapterListCopy(dialog.reviewedRequest(dialog.mp4RepairPlan), selectedFile)
    }
    FileDialog {
        id: trackCopyDialog
        objectName: "mp4TrackCopyDialog"
        title: "Save reviewed MP4 chapter-track copy"
        fileMode: FileDialog.SaveFile
        nameFilters: ["MP4 audio (*.m4a *.m4b *.mp4)"]
        onAccepted: dialog.document.saveReviewedMp4ChapterTrackCopy(dialog.reviewedRequest(dialog.mp4TrackPlan), selectedFile)
    }
    FileDialog {
        id: titleCopyDialog
        objectName: "mp4TitleCopyDialog"
        title: "Save reviewed MP4 chapter copy"
        fileMode: FileDialog.SaveFile
        nameFilters: ["MP4 audio (*.m4a *.m4b *.mp4)"]
        onAccepted: dialog.document.saveReviewedMp4ChapterEditCopy(dialog.reviewedRequest(dialog.mp4TitlePlan), selectedFile)
    }
}
