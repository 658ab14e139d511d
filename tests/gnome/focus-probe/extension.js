// Tells the GNOME tests the title of the window that has the keyboard focus: a window just
// mapped takes it only once its first frame is shown, and a test waits for that before it
// raises another. On a headless shell (SKEDA_TEST_SEAT set) it also gives the seat a keyboard,
// tapped once at start, as a desktop's seat has, and offers the shell's own switch of input
// sources. Written as an ES module; scripts/gnome-extension makes the form of GNOME Shell 43 and
// 44.
import Clutter from 'gi://Clutter';
import Gio from 'gi://Gio';
import GLib from 'gi://GLib';
import * as Keyboard from 'resource:///org/gnome/shell/ui/status/keyboard.js';
import {Extension} from 'resource:///org/gnome/shell/extensions/extension.js';

const BUS_NAME = 'org.skeda.tests.FocusProbe';
const OBJECT_PATH = '/org/skeda/tests/FocusProbe';
const INTERFACE = `<node>
  <interface name="org.skeda.tests.FocusProbe">
    <method name="FocusedTitle">
      <arg type="s" direction="out" name="title"/>
    </method>
    <method name="SwitchInputSource">
      <arg type="u" direction="in" name="index"/>
    </method>
  </interface>
</node>`;

class FocusProbe {
    constructor() {
        const seat = Clutter.get_default_backend().get_default_seat();
        this._keyboard = seat.create_virtual_device(Clutter.InputDeviceType.KEYBOARD_DEVICE);
        // A seat gets its keyboard once a key has been pressed on it.
        for (const state of [Clutter.KeyState.PRESSED, Clutter.KeyState.RELEASED])
            this._keyboard.notify_keyval(GLib.get_monotonic_time(), Clutter.KEY_Shift_L, state);
    }

    // Empty while no window has the focus (the overview, say).
    FocusedTitle() {
        const window = global.display.get_focus_window();
        return window ? window.get_title() || '' : '';
    }

    SwitchInputSource(index) {
        Keyboard.getInputSourceManager().inputSources[index].activate(true);
    }
}

export default class FocusProbeExtension extends Extension {
    enable() {
        this._probe = GLib.getenv('SKEDA_TEST_SEAT') ? new FocusProbe() : null;
        const methods = this._probe ?? {FocusedTitle: FocusProbe.prototype.FocusedTitle};
        this._object = Gio.DBusExportedObject.wrapJSObject(INTERFACE, methods);
        this._object.export(Gio.DBus.session, OBJECT_PATH);
        this._name = Gio.bus_own_name_on_connection(Gio.DBus.session, BUS_NAME,
            Gio.BusNameOwnerFlags.NONE, null, null);
    }

    disable() {
        Gio.bus_unown_name(this._name);
        this._object.unexport();
        this._object = null;
        this._probe = null;
    }
}
