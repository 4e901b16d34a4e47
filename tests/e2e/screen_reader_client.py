"""Reads the running reader through the accessibility bus as a screen reader does, and presses
its buttons there. Run by screen_reader_test.sh inside the reader's D-Bus session:

    screen_reader_client.py DATABASE RECITATION_LOG

DATABASE is the shipped content, which says what the screen must read; RECITATION_LOG is the
request log of the recitation host the reader plays from. Prints every step and the tree it saw;
exits non-zero at the first check that fails."""

import sqlite3
import sys
import time

import pyatspi
from gi.repository import GLib

# The stored text writes the open tanween with these; what is read out must use Unicode's own.
STORED_OPEN_TANWEEN = "\u0656\u0657\u065e"
STANDARD_OPEN_TANWEEN = str.maketrans({"\u0657": "\u08f0", "\u065e": "\u08f1", "\u0656": "\u08f2"})

BUTTON_ROLES = {"push button", "toggle button", "check box", "radio button", "menu item"}
FIELD_ROLES = {"text", "entry", "password text", "spin button", "slider", "combo box"}


def say(message):
    print(message, flush=True)


def fail(message):
    print("FAIL: " + message, file=sys.stderr, flush=True)
    sys.exit(1)


# The alerts the bus announced as they appeared, as (name) in order.
announced_alerts = []


def listen_for_alerts():
    def on_showing(event):
        try:
            if event.detail1 and event.source.getRoleName() == "alert":
                announced_alerts.append(event.source.name)
        except Exception:  # a source that has gone already
            pass

    pyatspi.Registry.registerEventListener(on_showing, "object:state-changed:showing")


def deliver_events():
    context = GLib.MainContext.default()
    while context.pending():
        context.iteration(False)


def wait_for(seconds, what, probe):
    """The first true result of `probe`, tried every 0.3 s; fails after `seconds`."""
    deadline = time.monotonic() + seconds
    while True:
        deliver_events()
        try:
            result = probe()
        except Exception:  # the tree changed under the walk: try again
            result = None
        if result:
            return result
        if time.monotonic() > deadline:
            fail("timed out waiting for " + what)
        time.sleep(0.3)


class Node:
    def __init__(self, accessible, depth):
        self.accessible = accessible
        self.depth = depth
        self.role = accessible.getRoleName()
        self.name = accessible.name or ""

    def __repr__(self):
        return "%s%s %r" % ("  " * self.depth, self.role, self.name[:70])


def application():
    desktop = pyatspi.Registry.getDesktop(0)
    for index in range(desktop.childCount):
        app = desktop.getChildAtIndex(index)
        if app is not None and app.name == "velarin":
            return app
    return None


def tree():
    """Every node under the application, depth first: the order a screen reader reads in."""
    nodes = []

    def visit(accessible, depth):
        nodes.append(Node(accessible, depth))
        for index in range(accessible.childCount):
            child = accessible.getChildAtIndex(index)
            if child is not None:
                visit(child, depth + 1)

    visit(application(), 0)
    return nodes


def showing(node):
    return node.accessible.getState().contains(pyatspi.STATE_SHOWING)


def find(nodes, role, matches):
    return next((node for node in nodes if node.role == role and matches(node.name)), None)


def found(role, matches):
    """A probe for wait_for: the first node of `role` whose name `matches`."""
    return lambda: find(tree(), role, matches)


def press(node):
    action = node.accessible.queryAction()
    names = [action.getName(index) for index in range(action.nActions)]
    if "Press" not in names:
        fail("%r offers no Press action, only %s" % (node, names))
    action.doAction(names.index("Press"))


def check_names(nodes, where):
    """Every button and field is named, and nothing reads HTML or the stored open tanween."""
    for node in nodes:
        if node.role in BUTTON_ROLES | FIELD_ROLES and not node.name.strip():
            fail("unnamed %s on %s (%d nodes)" % (node.role, where, len(nodes)))
        if "<" in node.name or "\\r" in node.name or "\\n" in node.name:
            fail("%r on %s reads markup or escapes" % (node, where))
        if any(mark in node.name for mark in STORED_OPEN_TANWEEN):
            fail("%r on %s reads a stored open tanween" % (node, where))
    say("%s: %d nodes, every button and field named, no markup, no stored open tanween"
        % (where, len(nodes)))


def check_reading_order(nodes, expected, where):
    """`expected` is a list of (role, predicate, label), met in this order in `nodes`."""
    position = 0
    for role, matches, label in expected:
        while position < len(nodes) and not (nodes[position].role == role
                                             and matches(nodes[position].name)):
            position += 1
        if position == len(nodes):
            fail("on %s, %s (%s) is missing or out of reading order" % (where, label, role))
        say("  read %s: %r" % (label, nodes[position]))
        position += 1


def first_line(stored_text):
    """The stored texts write their line breaks as escapes."""
    return stored_text.split("\\r\\n")[0]


class Content:
    def __init__(self, path):
        self.db = sqlite3.connect("file:%s?mode=ro" % path, uri=True)

    def verses(self, chapter, first, last):
        """The verses as the screen shows them: with Unicode's open tanween."""
        rows = self.db.execute(
            'SELECT "text" FROM ayas WHERE sura_id = ? AND "index" BETWEEN ? AND ? '
            'ORDER BY "index"', (chapter, first, last)).fetchall()
        return [text.translate(STANDARD_OPEN_TANWEEN) for (text,) in rows]

    def introduction(self, chapter):
        return self.db.execute(
            "SELECT title, intro FROM introductions WHERE sura_id = ?", (chapter,)).fetchone()

    def first_range(self, chapter):
        """Subject and translation of the chapter's first range."""
        return self.db.execute(
            "SELECT ayas_subject, ayas_translation FROM language_range "
            "JOIN ranges ON ranges.id = range_id WHERE sura_id = ? ORDER BY index_from LIMIT 1",
            (chapter,)).fetchone()


def first_range_reading(content, chapter, verses_match, opening_formula):
    """What a screen reader reads of a chapter's first range card, in order."""
    subject, translation = content.first_range(chapter)
    formula = [("label", lambda name: name.startswith("بِسْمِ"), "the opening formula")]
    return [
        ("push button", lambda name: name == subject.upper(), "the first range's subject"),
    ] + (formula if opening_formula else []) + [
        ("paragraph", verses_match, "the verses"),
        ("push button", lambda name: name == "播放", "the play button"),
        ("heading", lambda name: name == "【译文】", "the translation's heading"),
        ("paragraph", lambda name: name.startswith(first_line(translation) + "\n"),
         "the translation, from its first verse"),
    ]


def check_chapter_1(content):
    verses = content.verses(1, 1, 7)
    wait_for(60, "chapter 1's Arabic", found("paragraph", lambda name: verses[0] in name))
    nodes = tree()
    title, introduction = content.introduction(1)
    check_reading_order(nodes, [
        ("heading", lambda name: name == title.strip(), "the introduction's title"),
        ("paragraph", lambda name: name == introduction.strip(), "the introduction"),
        ("text", lambda name: name == "输入节号跳转 (1-7)", "the go-to-verse field"),
    ] + first_range_reading(content, 1, lambda name: all(verse in name for verse in verses),
                            opening_formula=False), "chapter 1")
    check_names(nodes, "chapter 1")


def check_recitation(log_path):
    play = wait_for(10, "the play button", found("push button", lambda name: name == "播放"))
    press(play)
    wait_for(30, "the recitation host to be asked for 1:1",
             lambda: "GET /arabic/voxenar/64/001001.mp3" in open(log_path).read())
    pause = wait_for(30, "the play button to offer a pause",
                     found("push button", lambda name: name == "暂停"))
    say("pressed 播放: the host served 1:1 and the button now reads %r" % pause.name)
    press(pause)
    wait_for(10, "the recitation to stop", lambda: not find(tree(), "push button",
                                                              lambda name: name == "暂停"))


def check_more_menu():
    """The more button opens its menu; an entry pressed there runs (the about sheet opens)."""
    press(wait_for(10, "the more button", found("push button", lambda name: name == "更多")))
    wait_for(10, "the more menu", lambda: [
        node for node in tree() if node.role == "popup menu" and showing(node)])
    entries = [node for node in tree() if node.role == "menu item"]
    say("pressed 更多: the menu reads %s" % [entry.name for entry in entries])
    if len(entries) < 5 or not all(entry.name.strip() for entry in entries):
        fail("the more menu's entries are not all named: %s" % entries)
    # The window's own close button has the same name: the sheet's comes last, over the window.
    def close_buttons():
        return [node for node in tree()
                if node.role == "push button" and node.name == "关闭" and showing(node)]

    window_close = close_buttons()
    press(find(entries, "menu item", lambda name: name == "关于本应用"))
    close = wait_for(10, "the about sheet", lambda: close_buttons()[len(window_close):])[-1]
    if any(node.role == "popup menu" for node in tree()):
        fail("the more menu stayed open")
    say("pressed 关于本应用: the menu closed and the about sheet shows %r" % close.name)
    press(close)
    wait_for(10, "the about sheet to close", lambda: len(close_buttons()) == len(window_close))


def check_chapter_2(content):
    drawer_row = wait_for(10, "chapter 2 in the drawer",
                          found("push button", lambda name: name.startswith("2. ")))
    press(drawer_row)
    verses = content.verses(2, 1, 7)
    paragraph = wait_for(60, "the Arabic of 2:1-7", found(
        "paragraph", lambda name: all(verse in name for verse in verses)))
    say("pressed %r: the first range reads %d verses, 2:7 ends %r"
        % (drawer_row.name, len(verses), paragraph.name.split(" ")[-3:]))
    nodes = tree()
    check_reading_order(nodes, [
        ("heading", lambda name: name == content.introduction(2)[0], "the introduction's title"),
    ] + first_range_reading(content, 2, lambda name: name == paragraph.name,
                            opening_formula=True), "chapter 2")
    check_names(nodes, "chapter 2")
    return nodes


def check_toast():
    """A toast is an alert the bus announces as it appears (it shows for 2 s only)."""
    share = wait_for(10, "a share button", found("push button", lambda name: name == "分享本段链接"))
    press(share)
    announced = wait_for(10, "the toast's announcement", lambda: announced_alerts)
    say("pressed %r: the bus announced the alert %r" % (share.name, announced[-1]))
    if announced[-1] != "链接已复制到剪贴板":
        fail("the toast read %r" % announced[-1])


def main():
    database, recitation_log = sys.argv[1:3]
    content = Content(database)
    listen_for_alerts()
    wait_for(60, "the reader on the accessibility bus", application)
    check_chapter_1(content)
    check_recitation(recitation_log)
    check_more_menu()
    nodes = check_chapter_2(content)
    check_toast()
    say("the tree of chapter 2:")
    for node in nodes:
        if node.name or node.role not in {"filler", "panel", "unknown"}:
            say(repr(node))


if __name__ == "__main__":
    main()
