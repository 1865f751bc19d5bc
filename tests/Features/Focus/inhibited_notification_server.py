'''python3-dbusmock template: a notification server with inhibitions whose Do
Not Disturb is on from its start, as a server that keeps it across a restart.
Everything is in place before the mock answers its first call.'''

import dbus

BUS_NAME = 'org.freedesktop.Notifications'
MAIN_OBJ = '/org/freedesktop/Notifications'
MAIN_IFACE = 'org.freedesktop.Notifications'
SYSTEM_BUS = False


def load(mock, parameters):
    mock.AddMethod(MAIN_IFACE, 'GetCapabilities', '', 'as', "ret = ['body', 'inhibitions']")
    mock.AddProperty(MAIN_IFACE, 'Inhibited', dbus.Boolean(True))
