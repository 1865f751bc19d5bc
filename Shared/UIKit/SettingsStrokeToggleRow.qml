// A switch row without icon: title, description, switch.
SettingsToggleRow {
    iconBadge: false
}
