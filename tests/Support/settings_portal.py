'''The desktop settings portal of a test desktop, for python3-dbusmock.

Serves org.freedesktop.portal.Settings with the settings a test stores through
the mock interface's SetSetting, which also announces the change as the portal
does when the desktop changes a setting.
'''

import dbus

from dbusmock import MOCK_IFACE

BUS_NAME = 'org.freedesktop.portal.Desktop'
MAIN_OBJ = '/org/freedesktop/portal/desktop'
MAIN_IFACE = 'org.freedesktop.portal.Settings'
SYSTEM_BUS = False


def load(mock, parameters):
    mock.portal_settings = {}
    mock.AddProperties(MAIN_IFACE, {'version': dbus.UInt32(1)})


@dbus.service.method(MAIN_IFACE, in_signature='as', out_signature='a{sa{sv}}')
def ReadAll(self, namespaces):
    return dbus.Dictionary({
        namespace: dbus.Dictionary(values, signature='sv')
        for namespace, values in self.portal_settings.items()
        if not namespaces or namespace in namespaces
    }, signature='sa{sv}')


@dbus.service.method(MOCK_IFACE, in_signature='ssv', out_signature='')
def SetSetting(self, namespace, key, value):
    self.portal_settings.setdefault(namespace, {})[key] = value
    self.EmitSignal(MAIN_IFACE, 'SettingChanged', 'ssv', [namespace, key, value])
