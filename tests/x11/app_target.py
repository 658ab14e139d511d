#!/usr/bin/env python3
"""Starts a real application for the typing tests and ends it with everything it started.

  app_target.py writer PLUGIN DOCUMENT
      LibreOffice Writer with the VCL plugin PLUGIN (gtk3, gen) on the text file DOCUMENT, in
      a fresh profile beside it that types what it is given: no automatic correction, no word
      completion, and Ctrl+S keeps the text format without asking.
  app_target.py calc DOCUMENT
      LibreOffice Calc on the spreadsheet DOCUMENT, in a fresh profile beside it, with the same
      settings as Writer's.
  app_target.py run COMMAND [ARGUMENT...]
      Any program, whose process group SIGTERM ends.
  app_target.py textarea TITLE BROWSER [ARGUMENT...] FILE
      A page titled TITLE with one focused textarea, served on 127.0.0.1, in BROWSER; every
      change of the value is posted back and written whole to FILE.

SIGTERM ends the application's whole process group, then this script.
"""
import html
import http.server
import os
import pathlib
import signal
import subprocess
import sys
import threading

WRITER_SETTINGS = """<?xml version="1.0" encoding="UTF-8"?>
<oor:items xmlns:oor="http://openoffice.org/2001/registry"
 xmlns:xs="http://www.w3.org/2001/XMLSchema" xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance">
%s
</oor:items>
"""
WRITER_ITEMS = [
    ("/org.openoffice.Office.Writer/AutoFunction/Format/ByInput", "Enable", "false"),
    ("/org.openoffice.Office.Writer/AutoFunction/Completion", "Enable", "false"),
    ("/org.openoffice.Office.Common/Save/Document", "WarnAlienFormat", "false"),
    ("/org.openoffice.Office.Common/Misc", "ShowTipOfTheDay", "false"),
    ("/org.openoffice.Office.Common/Misc", "FirstRun", "false"),
]

PAGE = """<!doctype html>
<html><head><meta charset="utf-8"><title>%s</title></head>
<body style="margin:0">
<textarea id="text" autofocus spellcheck="false" autocomplete="off"
  style="width:100%%;height:90vh"></textarea>
<script>
const text = document.getElementById("text");
let posting = false;
let changed = false;
// Posts one at a time, so the last value written is the last one typed; values that come while
// one is on its way are left out but for the newest, so the file keeps up with fast typing.
function post() {
  if (posting) {
    changed = true;
    return;
  }
  posting = true;
  fetch("/value", {method: "POST", body: text.value}).finally(() => {
    posting = false;
    if (changed) {
      changed = false;
      post();
    }
  });
}
text.addEventListener("input", post);
// A TAB goes into the text, as in an editor, instead of moving the focus.
text.addEventListener("keydown", (event) => {
  if (event.key !== "Tab" || event.shiftKey || event.ctrlKey || event.altKey) return;
  event.preventDefault();
  text.setRangeText("\\t", text.selectionStart, text.selectionEnd, "end");
  post();
});
text.focus();
</script></body></html>
"""


def run_until_terminated(command, environment=None):
    child = subprocess.Popen(command, env=environment, start_new_session=True,
                             stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                             stderr=subprocess.DEVNULL)

    def end(*_):
        try:
            os.killpg(child.pid, signal.SIGTERM)
            child.wait(timeout=10)
        except (ProcessLookupError, subprocess.TimeoutExpired):
            try:
                os.killpg(child.pid, signal.SIGKILL)
            except ProcessLookupError:
                pass
        sys.exit(0)

    signal.signal(signal.SIGTERM, end)
    child.wait()
    end()


def office(module, plugin, document):
    document = pathlib.Path(document).resolve()
    profile = document.parent / (document.stem + "-profile")
    (profile / "user").mkdir(parents=True, exist_ok=True)
    items = "\n".join(
        '<item oor:path="%s"><prop oor:name="%s" oor:op="fuse"><value>%s</value></prop></item>'
        % item for item in WRITER_ITEMS)
    (profile / "user" / "registrymodifications.xcu").write_text(WRITER_SETTINGS % items)
    document.touch()
    environment = dict(os.environ)
    if plugin:
        environment["SAL_USE_VCLPLUGIN"] = plugin
    run_until_terminated(["soffice", "-env:UserInstallation=" + profile.as_uri(), "--norestore",
                          "--nologo", module, str(document)], environment)


def textarea(title, browser, out):
    page = (PAGE % html.escape(title)).encode("utf-8")

    class Handler(http.server.BaseHTTPRequestHandler):
        def do_GET(self):
            self.send_response(200)
            self.send_header("Content-Type", "text/html; charset=utf-8")
            self.send_header("Content-Length", str(len(page)))
            self.end_headers()
            self.wfile.write(page)

        def do_POST(self):
            value = self.rfile.read(int(self.headers.get("Content-Length", "0")))
            partial = out + ".part"
            with open(partial, "wb") as stream:
                stream.write(value)
            os.replace(partial, out)
            self.send_response(204)
            self.end_headers()

        def log_message(self, *_):
            pass

    server = http.server.HTTPServer(("127.0.0.1", 0), Handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    url = "http://127.0.0.1:%d/" % server.server_address[1]
    run_until_terminated(browser[:-1] + [browser[-1].replace("URL", url)])


def main():
    if sys.argv[1] == "writer":
        office("--writer", sys.argv[2], sys.argv[3])
    elif sys.argv[1] == "calc":
        office("--calc", None, sys.argv[2])
    elif sys.argv[1] == "run":
        run_until_terminated(sys.argv[2:])
    elif sys.argv[1] == "textarea":
        textarea(sys.argv[2], sys.argv[3:-1], sys.argv[-1])
    else:
        sys.exit("usage: app_target.py writer PLUGIN DOCUMENT | calc DOCUMENT | run COMMAND... |"
                 " textarea TITLE BROWSER... FILE")


main()
