#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Reads a running Wexo's accessible tree through AT-SPI, as a screen reader does, and
checks what a screen reader would announce and read.

  accessible-tree.py main-window PID PROGRAM-PATH PARAMETER-FILE-PATH
  accessible-tree.py font-dialog PID
  accessible-tree.py edit-box PID

edit-box prints the edit box's height in pixels and its text, separated by a tab.

Waits for the window to be announced; prints each fault and exits 1 when there is one.
"""
import sys
import time

import pyatspi

TIMEOUT_SECONDS = 30
MAIN_TITLE = "TParameter のテスト"
DIALOG_TITLE = "フォント"


def application(pid):
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.get_process_id() == pid:
            return app
    return None


def wait_for_window(pid, title):
    """The top-level object of the process named title, once the registry knows it."""
    deadline = time.monotonic() + TIMEOUT_SECONDS
    while time.monotonic() < deadline:
        app = application(pid)
        if app is not None:
            # A window opened after the first look is seen only in a fresh copy.
            app.clear_cache()
            for window in app:
                if window is not None and window.name == title:
                    return window
        time.sleep(0.1)
    sys.exit(f"FAILED: no window \"{title}\" of process {pid} in the accessible tree "
             f"within {TIMEOUT_SECONDS}s")


def descendants(accessible):
    for child in accessible:
        if child is not None:
            yield child
            yield from descendants(child)


def labels_of(accessible):
    return [relation.getTarget(i).name
            for relation in accessible.getRelationSet()
            if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY
            for i in range(relation.getNTargets())]


def displayed_text(accessible):
    try:
        text = accessible.queryText()
    except NotImplementedError:
        return None
    return text.getText(0, text.characterCount)


def describe(accessible):
    return f"{accessible.getRoleName()} \"{accessible.name}\""


def check_main_window(pid, program, parameter_file):
    window = wait_for_window(pid, MAIN_TITLE)
    faults = []
    if window.getRole() != pyatspi.ROLE_FRAME:
        faults.append(f"the main window is a {window.getRoleName()}, not a frame")
    everything = list(descendants(window))
    for label, path in (("アプリケーションの実行ファイル名", program),
                        ("アプリケーションのパラメータ保存ファイル名", parameter_file)):
        labelled = [accessible for accessible in everything if label in labels_of(accessible)]
        if len(labelled) != 1:
            faults.append(f"\"{label}\" labels {len(labelled)} objects, not the one panel")
        elif (labelled[0].name, labelled[0].description) != (label, path):
            faults.append(f"the panel that \"{label}\" labels is {describe(labelled[0])} "
                          f"telling \"{labelled[0].description}\", not \"{label}\" telling {path}")
    return faults


def check_font_dialog(pid):
    dialog = wait_for_window(pid, DIALOG_TITLE)
    faults = []
    if dialog.getRole() != pyatspi.ROLE_DIALOG:
        faults.append(f"the font dialog is a {dialog.getRoleName()}, not a dialog")
    everything = list(descendants(dialog))
    fields = [(accessible.getRoleName(), accessible.name) for accessible in everything
              if accessible.getRole() in (pyatspi.ROLE_COMBO_BOX, pyatspi.ROLE_SPIN_BUTTON)]
    expected = [("combo box", "フォント名"), ("combo box", "スタイル"),
                ("spin button", "サイズ"), ("combo box", "色")]
    if fields != expected:
        faults.append(f"the fields are {fields}, expected {expected}")
    # The value that the name no longer carries is still read: the text a box shows.
    shown = [(accessible.name, displayed_text(accessible)) for accessible in everything
             if accessible.getRole() == pyatspi.ROLE_COMBO_BOX]
    expected = [("フォント名", "ＭＳ Ｐゴシック"), ("スタイル", "標準"), ("色", "黒")]
    if shown != expected:
        faults.append(f"the combo boxes show {shown}, expected {expected}")
    for accessible in everything:
        if accessible.getState().contains(pyatspi.STATE_FOCUSABLE) and not accessible.name:
            parent = accessible.parent
            faults.append(f"a focusable {accessible.getRoleName()} in {describe(parent)} has no name")
    return faults


def print_edit_box(pid):
    window = wait_for_window(pid, MAIN_TITLE)
    # A fresh copy: the box's text and size are read as they are now.
    window.clear_cache()
    boxes = [accessible for accessible in descendants(window)
             if accessible.getRole() == pyatspi.ROLE_TEXT]
    if len(boxes) != 1:
        print(f"FAILED: {len(boxes)} edit boxes in the main window, not one", file=sys.stderr)
        return 1
    height = boxes[0].queryComponent().getExtents(pyatspi.DESKTOP_COORDS).height
    print(f"{height}\t{displayed_text(boxes[0])}")
    return 0


def main():
    check, pid = sys.argv[1], int(sys.argv[2])
    if check == "main-window":
        faults = check_main_window(pid, *sys.argv[3:5])
    elif check == "font-dialog":
        faults = check_font_dialog(pid)
    elif check == "edit-box":
        return print_edit_box(pid)
    else:
        sys.exit(f"unknown check {check}")
    for fault in faults:
        print(f"FAILED: {fault}", file=sys.stderr)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
