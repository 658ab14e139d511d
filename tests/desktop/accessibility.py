"""What the tests' consent answerers read of the desktop's windows: the accessibility bus."""
import sys
import time

from gi.repository import Gio, GLib

# Of the accessibility interface's enumeration of states.
ACTIVE, CHECKED, FOCUSED, SENSITIVE = 1, 4, 12, 24
ACCESSIBLE = 'org.a11y.atspi.Accessible'
# Role names differ between toolkits and versions of at-spi2-core ("push button" became "button",
# "check box" "checkbox").
BUTTON = ('push button', 'button')
CHECK_BOX = ('check box', 'checkbox')
SWITCH = ('switch', 'toggle button') + CHECK_BOX
# Bounds only: a state normally comes within a fraction of a second.
STATE_TIMEOUT = 10


def accessibility_bus():
    address = Gio.bus_get_sync(Gio.BusType.SESSION).call_sync(
        'org.a11y.Bus', '/org/a11y/bus', 'org.a11y.Bus', 'GetAddress', None,
        GLib.VariantType('(s)'), Gio.DBusCallFlags.NONE, 5000, None).unpack()[0]
    return Gio.DBusConnection.new_for_address_sync(
        address, Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT |
        Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION, None, None)


BUS = accessibility_bus()


class Accessible:
    """An object on the accessibility bus, read afresh at every call: nothing is cached, so
    programs that end on the way leave nothing stale behind."""

    def __init__(self, name, path):
        self.name, self.path = name, path

    def _call(self, interface, method, arguments, reply):
        return BUS.call_sync(self.name, self.path, interface, method, arguments,
                             GLib.VariantType(reply), Gio.DBusCallFlags.NONE, 5000,
                             None).unpack()

    def children(self):
        return [Accessible(*child) for child in self._call(ACCESSIBLE, 'GetChildren', None,
                                                           '(a(so))')[0]]

    def get_name(self):
        return self._call('org.freedesktop.DBus.Properties', 'Get',
                          GLib.Variant('(ss)', (ACCESSIBLE, 'Name')), '(v)')[0]

    def role(self):
        return self._call(ACCESSIBLE, 'GetRoleName', None, '(s)')[0]

    def has(self, state):
        bits = self._call(ACCESSIBLE, 'GetState', None, '(au)')[0]
        return bool(bits[state // 32] & (1 << (state % 32)))

    def acts(self):
        """It offers an action. GTK 4 gives one to few widgets: libadwaita's switch row has the
        switch's role and name, and only the switch inside it can be toggled."""
        try:
            return self._call('org.freedesktop.DBus.Properties', 'Get',
                              GLib.Variant('(ss)', ('org.a11y.atspi.Action', 'NActions')),
                              '(v)')[0] > 0
        except GLib.Error:
            return False  # no Action interface

    def do_action(self, index=0):
        """Activates it as its first action says (press, toggle), as assistive input does."""
        return self._call('org.a11y.atspi.Action', 'DoAction', GLib.Variant('(i)', (index,)),
                          '(b)')[0]


def applications():
    """The programs on the accessibility bus, those that answer."""
    found = []
    for app in Accessible('org.a11y.atspi.Registry', '/org/a11y/atspi/accessible/root').children():
        try:
            found.append((app.get_name(), app))
        except GLib.Error:
            pass  # a program that has ended, such as a closed target
    return found


def active_frame(program, titles):
    """The active window of the program with one of the titles (any case), else None."""
    for name, app in applications():
        if name != program:
            continue
        for frame in app.children():
            if frame.get_name().lower() in titles and frame.has(ACTIVE):
                return frame
    return None


def find(accessible, matches):
    """The first accessible in the tree below that matches, depth first."""
    for child in accessible.children():
        if matches(child):
            return child
        found = find(child, matches)
        if found is not None:
            return found
    return None


def labelled(roles, label):
    """Matches a widget of one of the roles whose name is the label, its mnemonic mark left out,
    or ends with it."""
    def matches(accessible):
        if accessible.role() not in roles:
            return False
        name = accessible.get_name().replace('_', '').lower()
        return name == label.lower() or name.endswith(' ' + label.lower())
    return matches


def wait_for(what, condition, timeout=STATE_TIMEOUT):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        try:
            if condition():
                return
        except GLib.Error:
            pass  # the dialog or a program went away between two calls
        time.sleep(0.02)
    sys.exit(f'{sys.argv[0]}: {what} did not happen in time')
