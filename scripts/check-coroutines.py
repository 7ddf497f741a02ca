#!/usr/bin/env python3
"""Fails, naming file and line, where a coroutine of src/ waits for a dialog's closing through QCoro's
signal wait (`qCoro(dialog, &AlertDialog::closed)`): that wake-up is queued on the dialog and is lost with a
dialog deleted before it runs, so the waiting coroutine never ends; `co_await untilClosed(dialog)` resumes it
in every case. The same holds for a pushed page (`qCoro(page, &RoutePage::closed)`), which the navigator
deletes as it closes: `closeResultOf(page)`. scripts/check-format.sh runs this over the tree.

  scripts/check-coroutines.py [file ...]        (every .cpp and .h under src/ by default)
"""
import pathlib
import re
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent

DIALOG_WAIT = re.compile(r"\bqCoro\s*\([^;]*&\s*AlertDialog::closed\b")
PAGE_WAIT = re.compile(r"\bqCoro\s*\([^;]*&\s*RoutePage::closed\b")


def blank_comments_and_strings(text):
    """The text with comments and the contents of string and character literals blanked (newlines and
    the quotes stay), so that positions and line numbers are kept."""
    out = list(text)
    i, n = 0, len(text)
    while i < n:
        c = text[i]
        if text.startswith("//", i):
            while i < n and text[i] != "\n":
                out[i] = " "
                i += 1
        elif text.startswith("/*", i):
            end = text.find("*/", i + 2)
            end = n if end < 0 else end + 2
            for j in range(i, end):
                if text[j] != "\n":
                    out[j] = " "
            i = end
        elif c == "R" and text.startswith('R"', i) and (i == 0 or not (text[i - 1].isalnum() or text[i - 1] == "_")):
            open_paren = text.find("(", i)
            delimiter = text[i + 2:open_paren]
            end = text.find(")" + delimiter + '"', open_paren)
            end = n if end < 0 else end + len(delimiter) + 2
            for j in range(open_paren + 1, end - len(delimiter) - 2):
                if text[j] != "\n":
                    out[j] = " "
            i = end
        elif c in "\"'":
            if c == "'" and i > 0 and text[i - 1].isalnum():  # a digit separator: 1'000
                i += 1
                continue
            j = i + 1
            while j < n and text[j] != c and text[j] != "\n":
                if text[j] == "\\":
                    out[j] = " "
                    j += 1
                out[j] = " "
                j += 1
            i = j + 1
        else:
            i += 1
    return "".join(out)


def findings_in(path):
    text = path.read_text(encoding="utf-8")
    code = blank_comments_and_strings(text)
    found = []
    for wait in DIALOG_WAIT.finditer(code):
        line = text.count("\n", 0, wait.start()) + 1
        found.append((line, "a dialog awaited through qCoro, whose wake-up dies with a deleted dialog; "
                            "await untilClosed(dialog)"))
    for wait in PAGE_WAIT.finditer(code):
        line = text.count("\n", 0, wait.start()) + 1
        found.append((line, "a page awaited through qCoro, whose wake-up dies with the closed page; "
                            "await closeResultOf(page)"))
    return found


def main(argv):
    files = [pathlib.Path(a) for a in argv] or sorted(
        p for p in (ROOT / "src").rglob("*") if p.suffix in (".cpp", ".h"))
    failed = False
    for path in files:
        for line, what in sorted(set(findings_in(path))):
            failed = True
            name = path.relative_to(ROOT) if path.is_relative_to(ROOT) else path
            print(f"{name}:{line}: {what}")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
