// Tells the GNOME tests the title of the window that has the keyboard focus: a window just
// mapped takes it only once its first frame is shown, and a test waits for that before it
// raises another. GNOME Shell 45 and later (ES modules).
import Gio from 'gi://Gio';
import {Extension} from 'resource:///org/gnome/shell/extensions/extension.js';

const BUS_NAME = 'org.skeda.tests.FocusProbe';
const OBJECT_PATH = '/org/skeda/tests/FocusProbe';
const INTERFACE = `<node>
  <interface name="org.skeda.tests.FocusProbe">
    <method name="FocusedTitle">
      <arg type="s" direction="out" name="title"/>
    </method>
  </interface>
</node>`;

class FocusProbe {
    // Empty while no window has the focus (the overview, say).
    FocusedTitle() {
        const window = global.display.get_focus_window();
        return window ? window.get_title() || '' : '';
    }
}

export default class FocusProbeExtension extends Extension {
    enable() {
        this._object = Gio.DBusExportedObject.wrapJSObject(INTERFACE, new FocusProbe());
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
