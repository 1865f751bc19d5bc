'''UDisks2 for the external-drive tests: drives, blocks and loop devices the
test adds, mounted and unmounted by the test or by Filesystem.Unmount.'''

import dbus
import dbus.exceptions
from dbusmock import mockobject

BUS_NAME = 'org.freedesktop.UDisks2'
MAIN_OBJ = '/org/freedesktop/UDisks2'
MAIN_IFACE = 'org.freedesktop.DBus.ObjectManager'
SYSTEM_BUS = True
IS_OBJECT_MANAGER = True

CONTROL = 'com.larkspire.Test.UDisks2'
BLOCK = 'org.freedesktop.UDisks2.Block'
DRIVE = 'org.freedesktop.UDisks2.Drive'
FILESYSTEM = 'org.freedesktop.UDisks2.Filesystem'
LOOP = 'org.freedesktop.UDisks2.Loop'

REFUSAL = ("raise dbus.exceptions.DBusException('Not authorized to perform operation', "
           "name='org.freedesktop.UDisks2.Error.NotAuthorizedCanObtain')")


def load(mock, parameters):
    pass


def mount_points(paths):
    return dbus.Array([dbus.ByteArray(p.encode() + b'\0') for p in paths], signature='ay')


@dbus.service.method(CONTROL, in_signature='sa{sv}b', out_signature='o')
def AddDrive(self, name, properties, refuse):
    path = '/org/freedesktop/UDisks2/drives/' + name
    code = REFUSAL if refuse else ''
    self.AddObject(path, DRIVE, properties, [
        ('Eject', 'a{sv}', '', code),
        ('PowerOff', 'a{sv}', '', code),
    ])
    self.EmitSignal(MAIN_IFACE, 'InterfacesAdded', 'oa{sa{sv}}',
                    [dbus.ObjectPath(path), {DRIVE: mockobject.objects[path].GetAll(DRIVE)}])
    return path


@dbus.service.method(CONTROL, in_signature='soa{sv}bas', out_signature='o')
def AddBlock(self, name, drive, properties, loop, mounted):
    path = '/org/freedesktop/UDisks2/block_devices/' + name
    properties = dict(properties)
    properties['Drive'] = dbus.ObjectPath(drive if drive else '/')
    filesystem = {'MountPoints': mount_points(mounted)}
    self.AddObject(path, BLOCK, properties, [])
    block = mockobject.objects[path]
    block.AddProperties(FILESYSTEM, filesystem)
    block.AddMethod(FILESYSTEM, 'Unmount', 'a{sv}', '',
                    "self.UpdateProperties('%s', {'MountPoints': dbus.Array([], signature='ay')})" % FILESYSTEM)
    interfaces = {BLOCK: block.GetAll(BLOCK), FILESYSTEM: filesystem}
    if loop:
        block.AddProperties(LOOP, {'BackingFile': dbus.ByteArray(b'/tmp/image.img\0')})
        block.AddMethod(LOOP, 'Delete', 'a{sv}', '', '')
        interfaces[LOOP] = block.GetAll(LOOP)
    self.EmitSignal(MAIN_IFACE, 'InterfacesAdded', 'oa{sa{sv}}', [dbus.ObjectPath(path), interfaces])
    return path


@dbus.service.method(CONTROL, in_signature='oas', out_signature='')
def SetMountPoints(self, path, mounted):
    mockobject.objects[path].UpdateProperties(FILESYSTEM, {'MountPoints': mount_points(mounted)})


@dbus.service.method(CONTROL, in_signature='oo', out_signature='')
def VanishOnUnmount(self, block, drive):
    '''The drive goes as the block's filesystem is unmounted, as a stick pulled out during an eject does.'''
    mockobject.objects[block].AddMethod(
        FILESYSTEM, 'Unmount', 'a{sv}', '',
        "self.UpdateProperties('%s', {'MountPoints': dbus.Array([], signature='ay')}); "
        "objects['%s'].RemoveObject('%s'); "
        "objects['%s'].EmitSignal('%s', 'InterfacesRemoved', 'oas', [dbus.ObjectPath('%s'), ['%s']])"
        % (FILESYSTEM, MAIN_OBJ, drive, MAIN_OBJ, MAIN_IFACE, drive, DRIVE))
