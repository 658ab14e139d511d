// Lets Skeda list the windows and raise the one it types into, and tells it the keyboard layout
// the user has switched to: GNOME offers no interface for that to other programs. Written as an
// ES module (GNOME Shell 45 and later); scripts/gnome-extension makes the form of 43 and 44.
import Gio from 'gi://Gio';
import Meta from 'gi://Meta';
import * as KeyboardManager from 'resource:///org/gnome/shell/misc/keyboardManager.js';
import * as Main from 'resource:///org/gnome/shell/ui/main.js';
import {Extension} from 'resource:///org/gnome/shell/extensions/extension.js';

const BUS_NAME = 'org.skeda.WindowControl';
const OBJECT_PATH = '/org/skeda/WindowControl';
const INTERFACE = `<node>
  <interface name="org.skeda.WindowControl">
    <method name="List">
      <arg type="a(ts)" direction="out" name="windows"/>
    </method>
    <method name="Activate">
      <arg type="t" direction="in" name="id"/>
      <arg type="b" direction="out" name="focused"/>
    </method>
    <method name="LayoutGroup">
      <arg type="u" direction="out" name="group"/>
    </method>
  </interface>
</node>`;

// Normal windows and dialogs, topmost first.
function topLevelWindows() {
    return global.display.sort_windows_by_stacking(global.display.list_all_windows())
        .filter(w => w.get_window_type() === Meta.WindowType.NORMAL ||
                     w.get_window_type() === Meta.WindowType.DIALOG)
        .reverse();
}

class WindowControl {
    List() {
        return topLevelWindows().map(w => [w.get_id(), w.get_title() || '']);
    }

    Activate(id) {
        const window = topLevelWindows().find(w => w.get_id() === id);
        if (!window)
            return false;
        // The shell may show the overview: the window is raised behind it.
        if (Main.overview.visible)
            Main.overview.hide();
        // A D-Bus call carries no event time, and an activation without one only marks the window.
        window.activate(global.display.get_current_time_roundtrip());
        return global.display.get_focus_window() === window;
    }

    // The shell switches input sources by locking a group of the keymap it builds of them.
    LayoutGroup() {
        return KeyboardManager.getKeyboardManager().currentLayout?.groupIndex ?? 0;
    }
}

export default class WindowControlExtension extends Extension {
    enable() {
        this._object = Gio.DBusExportedObject.wrapJSObject(INTERFACE, new WindowControl());
        this._object.export(Gio.DBus.session, OBJECT_PATH);
        this._name = Gio.bus_own_name_on_connection(Gio.DBus.session, BUS_NAME,
            Gio.BusNameOwnerFlags.NONE, null, null);
    }

    disable() {
        Gio.bus_unown_name(this._name);
        this._object.unexport();
        this._object = null;
    }
}
