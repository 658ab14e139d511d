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
  app_target.py form TITLE BROWSER [ARGUMENT...] FILE
      A web form titled TITLE, served on 127.0.0.1, in BROWSER: three inputs, the first one
      focused, a textarea and a submit button. Each submission writes its four values to FILE,
      joined by TAB, the textarea's line breaks as LF, and the form is emptied, its first input
      focused; each time it is ready for the next row, FILE.ready holds one more line.
      FILE.field holds what the first input held at the last change typed into it.

In both, the address in the browser's last argument is written URL.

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
import urllib.parse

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

# Posts a field's value to the path at every change, one post at a time, so the last value written
# is the last one typed; values that come while one is on its way are left out but for the
# newest, so the file keeps up with fast typing. poster() gives back the function that posts.
POSTER = """function poster(path, field) {
  let posting = false;
  let changed = false;
  function post() {
    if (posting) {
      changed = true;
      return;
    }
    posting = true;
    fetch(path, {method: "POST", body: field.value}).finally(() => {
      posting = false;
      if (changed) {
        changed = false;
        post();
      }
    });
  }
  field.addEventListener("input", post);
  return post;
}"""

PAGE = """<!doctype html>
<html><head><meta charset="utf-8"><title>%s</title></head>
<body style="margin:0">
<textarea id="text" autofocus spellcheck="false" autocomplete="off"
  style="width:100%%;height:90vh"></textarea>
<script>
%s
const text = document.getElementById("text");
const post = poster("/value", text);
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


FORM_PAGE = """<!doctype html>
<html><head><meta charset="utf-8"><title>%s</title></head>
<body>
<form id="form" method="post" action="/submit">
<input name="a" autocomplete="off" spellcheck="false">
<input name="b" autocomplete="off" spellcheck="false">
<input name="c" autocomplete="off" spellcheck="false">
<textarea name="d" autocomplete="off" spellcheck="false"></textarea>
<button type="submit">Save</button>
</form>
<script>
%s
const form = document.getElementById("form");
const first = form.querySelector("input");
poster("/field", first);
// Submitted in the page, as web applications do, and emptied for the next row; a page loaded
// anew would drop the keys that come while the browser replaces it.
form.addEventListener("submit", (event) => {
  event.preventDefault();
  const values = new URLSearchParams(new FormData(form));
  form.reset();
  first.focus();
  fetch("/submit", {method: "POST", body: values}).then(() => fetch("/ready", {method: "POST"}));
});
first.focus();
fetch("/ready", {method: "POST"});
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
    page = (PAGE % (html.escape(title), POSTER)).encode("utf-8")

    class Handler(http.server.BaseHTTPRequestHandler):
        def do_GET(self):
            self.send_response(200)
            self.send_header("Content-Type", "text/html; charset=utf-8")
            self.send_header("Content-Length", str(len(page)))
            self.end_headers()
            self.wfile.write(page)

        def do_POST(self):
            write_whole(out, self.rfile.read(int(self.headers.get("Content-Length", "0"))))
            self.send_response(204)
            self.end_headers()

        def log_message(self, *_):
            pass

    serve(Handler, browser)


def write_whole(path, data):
    partial = path + ".part"
    with open(partial, "wb") as stream:
        stream.write(data)
    os.replace(partial, path)


def form(title, browser, out):
    page = (FORM_PAGE % (html.escape(title), POSTER)).encode("utf-8")
    loads = []

    class Handler(http.server.BaseHTTPRequestHandler):
        def do_GET(self):
            self.send_response(200)
            self.send_header("Content-Type", "text/html; charset=utf-8")
            self.send_header("Content-Length", str(len(page)))
            self.send_header("Cache-Control", "no-store")
            self.end_headers()
            self.wfile.write(page)

        def do_POST(self):
            body = self.rfile.read(int(self.headers.get("Content-Length", "0")))
            if self.path == "/ready":
                loads.append(1)
                write_whole(out + ".ready", b"loaded\n" * len(loads))
                self.send_response(204)
                self.end_headers()
                return
            if self.path == "/field":
                write_whole(out + ".field", body)
                self.send_response(204)
                self.end_headers()
                return
            fields = urllib.parse.parse_qs(body.decode("utf-8"), keep_blank_values=True)
            values = [fields.get(name, [""])[0].replace("\r\n", "\n") for name in "abcd"]
            write_whole(out, "\t".join(values).encode("utf-8"))
            self.send_response(204)
            self.end_headers()

        def log_message(self, *_):
            pass

    serve(Handler, browser)


def serve(handler, browser):
    server = http.server.HTTPServer(("127.0.0.1", 0), handler)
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
    elif sys.argv[1] == "form":
        form(sys.argv[2], sys.argv[3:-1], sys.argv[-1])
    else:
        sys.exit("usage: app_target.py writer PLUGIN DOCUMENT | calc DOCUMENT | run COMMAND... |"
                 " textarea TITLE BROWSER... FILE | form TITLE BROWSER... FILE")


main()
