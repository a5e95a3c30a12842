import QtQuick

// Start-up opens a theme surface by setting the window's property and reads
// it back to learn whether the surface shows.
MainWindowCase {
    id: testCase
    name: "MainWindowThemeSurfaces"

    function test_themeEditorSurfaceOpens() {
        const window = createMainWindow({})
        window.themeEditorVisible = true
        verify(window.themeEditorVisible === true)
        const editor = findHosted(window, function(o) { return o.fullscreenRequested !== undefined })
        tryVerify(function() { return editor.visible && editor.width >= 300 })
        verify(window.operatorDialogOpen, "counts as an open operator dialog")
    }

    function test_typographyPreviewSurfaceOpensAndClosesAgain() {
        const window = createMainWindow({})
        const preview = findHosted(window, function(o) { return o.objectName === "typographyPreviewWindow" })
        verify(!preview.visible)
        window.typographyPreviewVisible = true
        verify(window.typographyPreviewVisible === true)
        tryCompare(preview, "visible", true)
        compare(preview.title, "Kolo Typography Preview")
        verify(window.operatorDialogOpen)
        preview.dismissRequested()
        tryCompare(preview, "visible", false)
        tryCompare(window, "typographyPreviewVisible", false)
        window.typographyPreviewVisible = true
        tryCompare(preview, "visible", true, 2000, "a later request shows it again")
    }
}
