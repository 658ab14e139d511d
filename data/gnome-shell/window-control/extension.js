// Lets Skeda list the windows and raise the one it types into, tells it the keyboard layout the
// user has switched to, and commits text into the window over the shell's input method, as the
// on-screen keyboard does: GNOME offers no interface for that to other programs, and its
// compositor drops keysyms that the layout lacks. Written as an ES module (GNOME Shell 45 and
// later); scripts/gnome-extension makes the form of 43 and 44.
//
// Committing grants nothing the user has not: only a caller with a remote desktop session of
// the desktop portal of its own (the portal names the session's object after the caller's bus
// name, and it exists only while the session is open) is served, only while the shell runs a
// remote desktop session (which the portal starts once the user has consented), and only into
// the focused window that the caller names, with the overview hidden.
import GLib from 'gi://GLib';
import Gio from 'gi://Gio';
import IBus from 'gi://IBus';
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
    <method name="CanCommit">
      <arg type="t" direction="in" name="id"/>
      <arg type="b" direction="out" name="takes_text"/>
    </method>
    <method name="Commit">
      <arg type="t" direction="in" name="id"/>
      <arg type="o" direction="in" name="session"/>
      <arg type="s" direction="in" name="text"/>
      <arg type="b" direction="out" name="delivered"/>
    </method>
  </interface>
</node>`;

const PORTAL = 'org.freedesktop.portal.Desktop';
// A commit much over 4,000 bytes kills the receiving program; two in one step of the shell
// deliver only the last, and a GTK 3 text view crashed under commits 5 ms apart.
const PIECE_BYTES = 2000;
const PIECE_PACE_MS = 20;
// How long a window just raised is given to take the input method's focus.
const ANSWER_WITHIN_US = 150000;

// How long IBus may take to answer for a key before a commit goes without its answer.
const IBUS_ANSWER_MS = 2000;
// How long a window is given to take a key before text committed after it: a GTK 3 window takes
// a commit as soon as it reads it, and a key it read with it a moment later.
const KEY_AHEAD_US = 20000;

function idle(callback) {
    GLib.idle_add(GLib.PRIORITY_DEFAULT_IDLE, () => {
        callback();
        return GLib.SOURCE_REMOVE;
    });
}

// Normal windows and dialogs, topmost first.
function topLevelWindows() {
    return global.display.sort_windows_by_stacking(global.display.list_all_windows())
        .filter(w => w.get_window_type() === Meta.WindowType.NORMAL ||
                     w.get_window_type() === Meta.WindowType.DIALOG)
        .reverse();
}

// Pieces of at most PIECE_BYTES bytes of UTF-8, on whole characters.
function pieces(text) {
    const encoder = new TextEncoder();
    const result = [];
    let piece = '';
    let bytes = 0;
    for (const character of text) {
        const size = encoder.encode(character).length;
        if (bytes + size > PIECE_BYTES) {
            result.push(piece);
            piece = '';
            bytes = 0;
        }
        piece += character;
        bytes += size;
    }
    if (piece)
        result.push(piece);
    return result;
}

class WindowControl {
    constructor() {
        // The remote desktop sessions the shell runs; those that record the screen are not.
        this._sessions = new Set();
        this._controller = global.backend.get_remote_access_controller();
        this._handleId = this._controller?.connect('new-handle', (o, handle) => {
            if (handle.isRecording)
                return;
            this._sessions.add(handle);
            handle.connect('stopped', () => this._sessions.delete(handle));
        });
        // Commits wait here, in the order they came, with the keys the caller sends between
        // them waiting on the caller's side for each commit's answer.
        this._queue = [];
        this._timeout = 0;
        this._waiting = false;
        // A key into a window that takes text goes to IBus first, and on to the window only when
        // the input method hears back, while a commit goes at once: when the shell was busy, a
        // commit that came 20 ms after a key overtook it. The time the last key was handed on
        // tells how long a commit waits.
        this._keyHandedOnUs = 0;
        const inputMethod = Main.inputMethod;
        inputMethod.notify_key_event = (event, filtered) => {
            this._keyHandedOnUs = GLib.get_monotonic_time();
            Object.getPrototypeOf(inputMethod).notify_key_event.call(inputMethod, event, filtered);
        };
    }

    destroy() {
        delete Main.inputMethod.notify_key_event;
        if (this._handleId)
            this._controller.disconnect(this._handleId);
        if (this._timeout)
            GLib.source_remove(this._timeout);
        for (const job of this._queue)
            job.invocation.return_value(new GLib.Variant('(b)', [false]));
        this._queue = [];
    }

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

    // A window just raised takes the input method's focus a moment after the keyboard's, once
    // it has answered the compositor; one that does not take text never does.
    CanCommitAsync([id], invocation) {
        const deadline = GLib.get_monotonic_time() + ANSWER_WITHIN_US;
        const check = () => {
            const focused = global.display.get_focus_window()?.get_id() === id;
            if (this._takesText(id) || !focused || GLib.get_monotonic_time() >= deadline) {
                invocation.return_value(new GLib.Variant('(b)', [this._takesText(id)]));
                return GLib.SOURCE_REMOVE;
            }
            return GLib.SOURCE_CONTINUE;
        };
        if (check() === GLib.SOURCE_CONTINUE)
            GLib.timeout_add(GLib.PRIORITY_DEFAULT, 10, check);
    }

    CommitAsync([id, session, text], invocation) {
        const refuse = () => invocation.return_value(new GLib.Variant('(b)', [false]));
        const caller = invocation.get_sender().slice(1).replace(/\./g, '_');
        if (!session.startsWith(`/org/freedesktop/portal/desktop/session/${caller}/`) ||
            this._sessions.size === 0 || !this._takesText(id)) {
            refuse();
            return;
        }
        // The session is the caller's own and still open when the portal knows it.
        Gio.DBus.session.call(PORTAL, session, 'org.freedesktop.DBus.Properties', 'Get',
            new GLib.Variant('(ss)', ['org.freedesktop.portal.Session', 'version']), null,
            Gio.DBusCallFlags.NONE, 5000, null, (connection, result) => {
                try {
                    connection.call_finish(result);
                } catch (e) {
                    refuse();
                    return;
                }
                if (text === '') {
                    invocation.return_value(new GLib.Variant('(b)', [true]));
                    return;
                }
                this._queue.push({id, pieces: pieces(text), invocation});
                this._pump();
            });
    }

    _takesText(id) {
        const window = global.display.get_focus_window();
        return !!window && window.get_id() === id && !Main.overview.visible &&
            !!Main.inputMethod.currentFocus;
    }

    // Calls back once the keys that reached the shell before now have been handed on to the
    // window and given their time there. Queued events are handled before an idle; IBus answers
    // in order, so once it has answered a key of nothing sent after them, it has answered them.
    _afterKeysHandedOn(callback) {
        const afterTheirTime = () => {
            const left = this._keyHandedOnUs + KEY_AHEAD_US - GLib.get_monotonic_time();
            if (left <= 0) {
                callback();
                return;
            }
            GLib.timeout_add(GLib.PRIORITY_DEFAULT, Math.ceil(left / 1000), () => {
                callback();
                return GLib.SOURCE_REMOVE;
            });
        };
        idle(() => {
            const context = Main.inputMethod._context;
            if (!context) {
                afterTheirTime();
                return;
            }
            context.process_key_event_async(IBus.KEY_VoidSymbol, 0,
                IBus.ModifierType.RELEASE_MASK, IBUS_ANSWER_MS, null, (source, result) => {
                    try {
                        source.process_key_event_async_finish(result);
                    } catch (e) {
                        // No answer: the keys before it have had the time IBus may take.
                    }
                    // The keys passed back are queued events.
                    idle(afterTheirTime);
                });
        });
    }

    // Hands the first job's next piece on, one piece per step of the shell, paced; the first
    // piece of a text after the keys sent before it.
    _pump() {
        if (this._timeout || this._waiting || this._queue.length === 0)
            return;
        const job = this._queue[0];
        if (!job.afterKeys) {
            job.afterKeys = true;
            this._waiting = true;
            this._afterKeysHandedOn(() => {
                this._waiting = false;
                this._pump();
            });
            return;
        }
        const piece = job.pieces.shift();
        const ok = piece !== undefined && this._sessions.size > 0 && this._takesText(job.id);
        if (ok)
            Main.inputMethod.commit(piece);
        // The caller hears of its text once the last piece is handed on; the next piece, of
        // this text or the next, waits its turn.
        if (!ok || job.pieces.length === 0) {
            this._queue.shift();
            job.invocation.return_value(new GLib.Variant('(b)', [ok]));
        }
        this._timeout = GLib.timeout_add(GLib.PRIORITY_DEFAULT, PIECE_PACE_MS, () => {
            this._timeout = 0;
            this._pump();
            return GLib.SOURCE_REMOVE;
        });
    }
}

export default class WindowControlExtension extends Extension {
    enable() {
        this._control = new WindowControl();
        this._object = Gio.DBusExportedObject.wrapJSObject(INTERFACE, this._control);
        this._object.export(Gio.DBus.session, OBJECT_PATH);
        this._name = Gio.bus_own_name_on_connection(Gio.DBus.session, BUS_NAME,
            Gio.BusNameOwnerFlags.NONE, null, null);
    }

    disable() {
        Gio.bus_unown_name(this._name);
        this._object.unexport();
        this._object = null;
        this._control.destroy();
        this._control = null;
    }
}
