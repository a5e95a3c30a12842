// Stand-in until this area's rows land: the area's heading only.
SettingsPane {
    SettingsSectionHeader { text: "Theme" }
}
