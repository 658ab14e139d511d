// Tells the GNOME tests the title of the window that has the keyboard focus: a window just
// mapped takes it only once its first frame is shown, and a test waits for that before it
// raises another. On a headless shell (SKEDA_TEST_SEAT set) it is also the seat's keyboard and
// pointer, as a desktop's are: a keyboard tapped once at start, keys and clicks for the tests,
// and the shell's own switch of input sources. Written as an ES module; scripts/gnome-extension
// makes the form of GNOME Shell 43 and 44.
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
    <method name="Frame">
      <arg type="s" direction="in" name="title"/>
      <arg type="ai" direction="out" name="rectangle"/>
    </method>
    <method name="Key">
      <arg type="u" direction="in" name="keyval"/>
      <arg type="b" direction="in" name="pressed"/>
    </method>
    <method name="Click">
      <arg type="i" direction="in" name="x"/>
      <arg type="i" direction="in" name="y"/>
    </method>
    <method name="SwitchInputSource">
      <arg type="u" direction="in" name="index"/>
    </method>
  </interface>
</node>`;

function now() {
    return GLib.get_monotonic_time();
}

class FocusProbe {
    constructor() {
        const seat = Clutter.get_default_backend().get_default_seat();
        this._keyboard = seat.create_virtual_device(Clutter.InputDeviceType.KEYBOARD_DEVICE);
        this._pointer = seat.create_virtual_device(Clutter.InputDeviceType.POINTER_DEVICE);
        // A seat gets its keyboard once a key has been pressed on it.
        this.Key(Clutter.KEY_Shift_L, true);
        this.Key(Clutter.KEY_Shift_L, false);
    }

    // Empty while no window has the focus (the overview, say).
    FocusedTitle() {
        const window = global.display.get_focus_window();
        return window ? window.get_title() || '' : '';
    }

    // x, y, width, height of the window's frame; empty when none has the title.
    Frame(title) {
        const window = global.display.list_all_windows().find(w => w.get_title() === title);
        if (!window)
            return [];
        const frame = window.get_frame_rect();
        return [frame.x, frame.y, frame.width, frame.height];
    }

    Key(keyval, pressed) {
        this._keyboard.notify_keyval(now(), keyval,
            pressed ? Clutter.KeyState.PRESSED : Clutter.KeyState.RELEASED);
    }

    Click(x, y) {
        this._pointer.notify_absolute_motion(now(), x, y);
        this._pointer.notify_button(now(), Clutter.BUTTON_PRIMARY, Clutter.ButtonState.PRESSED);
        this._pointer.notify_button(now(), Clutter.BUTTON_PRIMARY, Clutter.ButtonState.RELEASED);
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
