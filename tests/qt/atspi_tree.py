#!/usr/bin/python3
"""What a screen reader finds in the running window, read over AT-SPI: the names and
descriptions of the edit fields, the drawing's description, each box as an alert (the error
box's stop icon named), and a written file announced through the description of the button
that has the focus.

    atspi_tree.py FILE_NAME

Drives the window through AT-SPI itself (texts set, buttons pressed). Every wait has a bound;
prints the tree it read and exits 1 with a message on the first check that fails."""
import os
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

TIMEOUT = 20.0
METRES = "Meter, Dezimaltrennzeichen Komma"


def fail(message):
    print("FAIL: " + message, file=sys.stderr)
    sys.exit(1)


def within(seconds, condition):
    """The condition's first true value, polled for up to the given seconds; None if none."""
    deadline = time.monotonic() + seconds
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() > deadline:
            return None
        # Lets pending events through.
        GLib.MainContext.default().iteration(False)
        time.sleep(0.05)


def children(node):
    try:
        return [node.get_child_at_index(i) for i in range(node.get_child_count())]
    except GLib.Error:
        return []


def walk(node):
    yield node
    for child in children(node):
        if child is not None:
            yield from walk(child)


def application():
    desktop = Atspi.get_desktop(0)
    for app in children(desktop):
        if app is not None and app.get_name() == "drahtolin":
            return app
    return None


def window_named(app, name):
    for window in children(app):
        if window is not None and window.get_name() == name:
            return window
    return None


def alert(app):
    """The box shown, if any; a box closing meanwhile counts as gone."""
    try:
        for node in walk(app):
            if node.get_role() == Atspi.Role.ALERT and node.get_state_set().contains(
                    Atspi.StateType.SHOWING):
                return node
    except GLib.Error:
        pass
    return None


def press(node):
    node.do_action(0)


def set_text(node, text):
    Atspi.EditableText.set_text_contents(node, text)


def button(root, name):
    for node in walk(root):
        if node.get_role() == Atspi.Role.PUSH_BUTTON and node.get_name() == name:
            return node
    fail("no button " + name)


def read_alert(app, expected_text, stop_icon):
    box = within(TIMEOUT, lambda: alert(app))
    if box is None:
        fail("no alert for " + expected_text)
    # The icon is a label without text, named after what it shows.
    texts = [n.get_name() for n in walk(box) if n.get_role() in (Atspi.Role.LABEL, Atspi.Role.IMAGE)]
    print("alert: %r labels %r" % (box.get_name(), texts))
    if expected_text not in texts:
        fail("the alert says %r, not %r" % (texts, expected_text))
    if ("Fehler" in texts) != stop_icon:
        fail("the stop icon named \"Fehler\" in an error box only: %r" % texts)
    # What Orca speaks of the alert itself, without flat review.
    if (box.get_description() == "Fehler") != stop_icon:
        fail("the alert described %r" % box.get_description())
    press(button(box, "OK"))
    if within(TIMEOUT, lambda: alert(app) is None) is None:
        fail("the alert stays")


def main():
    file_name = sys.argv[1]
    app = within(TIMEOUT, application)
    if app is None:
        fail("drahtolin is not on the accessibility bus")
    form = within(TIMEOUT, lambda: window_named(app, "Drahtolinbau"))
    if form is None:
        fail("no window Drahtolinbau")

    fields = {}
    preview = None
    labels = []
    for node in walk(form):
        role = node.get_role()
        print("%s | %s | %s" % (node.get_role_name(), node.get_name(), node.get_description()))
        if role in (Atspi.Role.ENTRY, Atspi.Role.TEXT, Atspi.Role.PASSWORD_TEXT):
            fields[node.get_name()] = node
        if node.get_name() == "Vorschau":
            preview = node
        if role == Atspi.Role.LABEL:
            labels.append(node.get_name())
    names = [name for name in fields if name]
    if len(names) != 25:
        fail("%d distinct non-empty names on the edit fields, not 25: %r" % (len(names), names))
    for name, node in fields.items():
        if name != "Dateiname" and node.get_description() != METRES:
            fail("%s: description %r" % (name, node.get_description()))
    for name in ("Durchhang oberes Seil", "Abstand 1 von Mast bis Gleis 1",
                 "Abstand 21 von Gleis 20 bis Mast", "Dateiname"):
        if name not in fields:
            fail("no field named " + name)
    # The caption under the gaps, its words one space apart as speech should hear them.
    positions = " - ".join(["Mast"] + [str(k) for k in range(1, 21)] + ["Mast"])
    if positions not in labels:
        fail("no label named %r among %r" % (positions, labels))
    if preview is None:
        fail("no drawing named Vorschau")
    if preview.get_role() != Atspi.Role.IMAGE:
        fail("the drawing is a %s, not an image" % preview.get_role_name())
    if preview.get_description() != "Bitte Gleisabstände eingeben!":
        fail("the drawing's description: %r" % preview.get_description())

    erstelle = button(form, "Erstelle")
    # A notice, then an error, each as an alert.
    press(erstelle)
    read_alert(app, "Bitte Gleisabstände eingeben!", stop_icon=False)
    set_text(fields["Fahrdrahthöhe"], "x")
    press(erstelle)
    read_alert(app, "'x' ist kein gültiger Gleitkommawert.", stop_icon=True)
    set_text(fields["Fahrdrahthöhe"], "5,35")

    # The drawing follows the texts.
    set_text(fields["Abstand 1 von Mast bis Gleis 1"], "4,5")
    expected = ("kein Gleis, Spannweite 4,50 m, Abstand 4,50 m, Fahrdrahthöhe 5,35 m, "
                "Höhe oberes Richtseil 7,75 m, Durchhang 4,20 m")
    if within(TIMEOUT, lambda: preview.get_description() == expected) is None:
        fail("the drawing's description after a gap: %r" % preview.get_description())

    # A written file: heard as a change of the description of what has the focus, the
    # button pressed, with nothing shown. A screen reader speaks the event's data, which must
    # be the text itself.
    heard = []

    def on_change(event):
        data = event.any_data if isinstance(event.any_data, str) else "<no text>"
        heard.append((event.source.get_name(), data))

    listener = Atspi.EventListener.new(on_change)
    listener.register("object:property-change:accessible-description")
    set_text(fields["Dateiname"], file_name)
    if not Atspi.Component.grab_focus(erstelle) or within(
            TIMEOUT, lambda: erstelle.get_state_set().contains(Atspi.StateType.FOCUSED)) is None:
        fail("Erstelle! takes no focus")
    press(erstelle)
    place = "Datei %s im Ordner %s" % (os.path.basename(file_name),
                                       os.path.realpath(os.path.dirname(file_name)))
    news = ("Erstelle", place + " geschrieben")

    def told(times):
        return lambda: heard.count(news) >= times

    if within(TIMEOUT, told(1)) is None:
        fail("no announcement %r; heard %r" % (news, heard))
    if alert(app) is not None:
        fail("a written file shows a box")
    # The same file once more, with the description already as the first run left it.
    # The same file once more: now it replaces the one there.
    news = ("Erstelle", place + " ersetzt")
    press(erstelle)
    if within(TIMEOUT, told(1)) is None:
        fail("the second run is not heard; heard %r" % heard)
    # The focus moves on: the button has its own description back, the drawing kept its own.
    Atspi.Component.grab_focus(fields["Dateiname"])
    if within(TIMEOUT, lambda: erstelle.get_description() == "Schreibt die Objektdatei") is None:
        fail("Erstelle! keeps the news: %r" % erstelle.get_description())
    print("heard: %r" % heard)
    if preview.get_description() != expected:
        fail("the drawing's description after a run: %r" % preview.get_description())
    print("OK")


main()
