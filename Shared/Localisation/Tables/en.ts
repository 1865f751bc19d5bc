<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>Localizable</name>
    <message>
        <source>menuBar.version</source>
        <translation>Version: %1</translation>
    </message>
    <message>
        <source>menuBar.openLarkspire</source>
        <translation>Open Larkspire</translation>
    </message>
    <message>
        <source>menuBar.customizeHome</source>
        <translation>Customize Home…</translation>
    </message>
    <message>
        <source>menuBar.clipboardHistory</source>
        <translation>Clipboard History</translation>
    </message>
    <message>
        <source>menuBar.fileShelf</source>
        <translation>File Shelf</translation>
    </message>
    <message>
        <source>menuBar.floatingPlayer</source>
        <translation>Floating Player</translation>
    </message>
    <message>
        <source>menuBar.checkForUpdates</source>
        <translation>Check for Updates</translation>
    </message>
    <message>
        <source>menuBar.settings</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>menuBar.showMenuBarIcon</source>
        <translation>Show Menu Bar Icon</translation>
    </message>
    <message>
        <source>menuBar.restart</source>
        <translation>Restart</translation>
    </message>
    <message>
        <source>menuBar.quit</source>
        <translation>Quit</translation>
    </message>
    <message>
        <source>settings.title</source>
        <translation>Larkspire Settings</translation>
    </message>
    <message>
        <source>onboarding.skip</source>
        <translation>Skip</translation>
    </message>
    <message>
        <source>onboarding.back</source>
        <translation>Back</translation>
    </message>
    <message>
        <source>onboarding.next</source>
        <translation>Next</translation>
    </message>
    <message>
        <source>onboarding.getStarted</source>
        <translation>Get started</translation>
    </message>
    <message>
        <source>onboarding.openPermissions</source>
        <translation>Open Permissions</translation>
    </message>
    <message>
        <source>onboarding.openSettings</source>
        <translation>Open Settings</translation>
    </message>
    <message>
        <source>onboarding.progress</source>
        <translation>%1 / %2</translation>
    </message>
</context>
</TS>
