import QtQuick
import QtTest

SettingsCase {
    name: "SettingsRemotePane"

    function editName(window, typed) {
        const field = named(window, "remoteLocalName")
        field.text = typed
        field.editingFinished()
        return field
    }

    function test_localNameShowsWhatWasStored_data() {
        return [
            { tag: "normalised", typed: " Stage-1.LOCAL ", shown: "stage-1", refused: false },
            { tag: "leading hyphen", typed: "-stage", shown: "kolo", refused: true },
            { tag: "trailing hyphen", typed: "stage-", shown: "kolo", refused: true },
            { tag: "space", typed: "main stage", shown: "kolo", refused: true },
            { tag: "underscore", typed: "main_stage", shown: "kolo", refused: true },
        ]
    }

    function test_localNameShowsWhatWasStored(data) {
        const window = openSettings({ settingsPaneIndex: 10 })
        const field = editName(window, data.typed)
        compare(field.text, data.shown)
        compare(operatorState.remoteAccess.name, data.shown)
        const result = named(window, "remoteExportStatus")
        compare(result.visible, data.refused)
        if (data.refused)
            compare(result.text, "Use 1–63 letters, digits or hyphens. The suffix is .local.")
        // The field follows the owner again after an edit.
        operatorState.remoteAccess.name = "booth"
        compare(field.text, "booth")
    }

    function test_exportNeedsAnAddress() {
        const window = openSettings({ settingsPaneIndex: 10 })
        verify(!named(window, "saveRemoteQr").enabled)
        verify(!named(window, "printRemoteQr").enabled)
        verify(!named(window, "remoteAccessUrl").visible)
        operatorState.remoteAccess.url = "http://192.168.1.20:8080/"
        verify(named(window, "saveRemoteQr").enabled)
        verify(named(window, "printRemoteQr").enabled)
        compare(named(window, "remoteAccessUrl").text, "http://192.168.1.20:8080/")
    }

    function test_usePort80ReportsTheMove() {
        const window = openSettings({ settingsPaneIndex: 10 })
        named(window, "remoteUsePort80").clicked()
        compare(operatorState.takeRecorded(), ["remoteQueuePort([80])"])
        compare(named(window, "remoteQueueStatusText").text, "Remote queue port set to 80")
        compare(named(window, "settingsSpin_remoteQueuePort").value, 80)
    }

    function test_qrChoicesWriteTheirIndex() {
        const window = openSettings({ settingsPaneIndex: 10 })
        compare(named(window, "audienceQrCorner").currentText, "Top right")
        named(window, "audienceQrMode").activated(2)
        named(window, "audienceQrCorner").activated(3)
        compare(operatorState.takeRecorded(), ["remoteAccess.qrMode([2])", "remoteAccess.corner([3])"])
        compare(named(window, "audienceQrMode").currentText, "Always")
    }

    function test_printDialogRereadsPrinters() {
        operatorState.remoteAccess.url = "http://192.168.1.20:8080/"
        const window = openSettings({ settingsPaneIndex: 10 })
        named(window, "printRemoteQr").clicked()
        const print = named(window, "remoteQrPrintButton")
        tryVerify(() => String(named(window, "remoteQrPrintImage").source).indexOf("image://kolo-qr/http%3A%2F%2F") === 0)
        verify(!print.enabled, "no printer installed")
        named(window, "remoteQrPrintDialog").close()
        operatorState.remoteAccess.installedPrinters = ["Office"]
        named(window, "printRemoteQr").clicked()
        verify(print.enabled)
        print.clicked()
        compare(operatorState.takeRecorded(), ["remoteAccess.refreshPrinters", "remoteAccess.refreshPrinters",
                                               "remoteAccess.printQr([\"Office\"])"])
        operatorState.remoteAccess.url = ""
        verify(!print.enabled)
        // The test host registers no QR image provider.
        verify(testSupport.takeWarnings().every(w => w.indexOf("Invalid image provider: image://kolo-qr/") >= 0))
    }

    function test_openRemoteQueue() {
        const window = openSettings({ settingsPaneIndex: 10 })
        named(window, "remoteOpenQueue").clicked()
        compare(operatorState.takeRecorded(), ["showRemoteQueue"])
    }
}
