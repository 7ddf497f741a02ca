#!/usr/bin/env python3
"""Fails, naming file and line, where a statement of src/ that awaits (co_await) also holds a value that
GCC 12 destroys once too often in a coroutine:

  - a braced temporary (`call(Record{...})`, `call({.a = 1})`, `co_await Wait{...}`);
  - a temporary text made in place (`QStringLiteral(...)`, `QString(...)`, `QString::number(...)`,
    `QLatin1String(...)`, `text.arg(...)`);
  - a conditional whose arms await (`flag ? co_await a() : co_await b()`), or one inside the awaited
    expression whose arms call something (`pick(bound ? bound->toLocalTime() : now())`);

and where a dialog's closing is awaited through QCoro's signal wait (`qCoro(dialog, &AlertDialog::closed)`):
that wake-up is queued on the dialog and is lost with a dialog deleted before it runs, so the waiting
coroutine never ends; `co_await untilClosed(dialog)` resumes it in every case. The same holds for a pushed
page (`qCoro(page, &RoutePage::closed)`), which the navigator deletes as it closes: `closeResultOf(page)`.

Build such a value in a variable of its own before the statement that awaits. Lambda bodies inside the
statement are not part of it. scripts/check-format.sh runs this over the tree.

  scripts/check-coroutines.py [file ...]        (every .cpp and .h under src/ by default)
"""
import pathlib
import re
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent

TEXT_MADE_IN_PLACE = re.compile(
    r"\bQStringLiteral\s*\(|\bQString\s*[({]|\bQString::\w+\s*\(|\bQLatin1String\s*[({]|\.arg\s*\(")
CONDITIONAL_COLON = re.compile(r"(?<!:):(?!:)")
CALL_AHEAD = re.compile(r"\s*[\w:.>-]+\s*\(")
DIALOG_WAIT = re.compile(r"\bqCoro\s*\([^;]*&\s*AlertDialog::closed\b")
PAGE_WAIT = re.compile(r"\bqCoro\s*\([^;]*&\s*RoutePage::closed\b")
AWAITING_ARM = re.compile(r"[?]\s*co_await\b|(?<![:])[:](?![:])\s*co_await\b")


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


def previous_significant(code, i):
    i -= 1
    while i >= 0 and code[i].isspace():
        i -= 1
    return i


def matching(code, i, opening, closing):
    """The index after the bracket that closes the one at i."""
    depth = 0
    n = len(code)
    while i < n:
        if code[i] == opening:
            depth += 1
        elif code[i] == closing:
            depth -= 1
            if depth == 0:
                return i + 1
        i += 1
    return n


def statement_around(code, at):
    """The start and end of the statement that holds position `at`: back to the nearest ; { or } that is
    not inside brackets, forward to the ; that ends it (or the bracket that closes around it)."""
    depth = 0
    start = at
    while start > 0:
        c = code[start - 1]
        if c in ")]":
            depth += 1
        elif c in "([":
            if depth == 0:
                break
            depth -= 1
        elif c in ";{}" and depth == 0:
            break
        start -= 1
    depth = 0
    end = at
    n = len(code)
    while end < n:
        c = code[end]
        if c in "([{":
            depth += 1
        elif c in ")]}":
            if depth == 0:
                break
            depth -= 1
        elif c == ";" and depth == 0:
            break
        end += 1
    return start, end


def lambda_bodies(code, start, end):
    """The spans of lambda bodies between start and end: a capture list where an expression begins, its
    parameters and specifiers, then the body in braces."""
    spans = []
    i = start
    while i < end:
        if code[i] == "[":
            before = previous_significant(code, i)
            if before < start or code[before] in "(,={?:" or code[before:before + 1] == "n":  # `return [`
                j = matching(code, i, "[", "]")
                while j < end and code[j] != "{" and code[j] != ";":
                    if code[j] == "(":
                        j = matching(code, j, "(", ")")
                    else:
                        j += 1
                if j < end and code[j] == "{":
                    body_end = matching(code, j, "{", "}")
                    spans.append((j, body_end))
                    i = body_end
                    continue
        i += 1
    return spans


def findings_in(path):
    text = path.read_text(encoding="utf-8")
    code = blank_comments_and_strings(text)
    found = []
    seen = set()
    for match in re.finditer(r"(?<!operator )\bco_await\b", code):
        start, end = statement_around(code, match.start())
        if (start, end) in seen:
            continue
        seen.add((start, end))
        skipped = lambda_bodies(code, start, end)
        if any(a <= match.start() < b for a, b in skipped):
            continue  # awaited inside a lambda of the statement: that lambda's own statements count
        own = list(code[start:end])
        for a, b in skipped:
            for j in range(a - start, b - start):
                if own[j] != "\n":
                    own[j] = " "
        statement = "".join(own)
        problems = []
        for brace in re.finditer(r"\{", statement):
            before = previous_significant(statement, brace.start())
            if before >= 0 and (statement[before].isalnum() or statement[before] in "_>(,"):
                problems.append((brace.start(), "a braced temporary"))
        for made in TEXT_MADE_IN_PLACE.finditer(statement):
            problems.append((made.start(), "a temporary text"))
        question = statement.find("?")
        if question >= 0:
            for arm in AWAITING_ARM.finditer(statement, question):
                problems.append((question, "a conditional that awaits in its arms"))
        # A conditional inside the awaited expression whose arms call something makes its result in
        # place: `pick(this, bound ? bound->toLocalTime() : QDateTime::currentDateTime())`.
        awaited = statement.find("co_await")
        for question in re.finditer(r"\?(?!\s*co_await)", statement[awaited:] if awaited >= 0 else ""):
            at = awaited + question.end()
            colon = CONDITIONAL_COLON.search(statement, at)
            if colon and ("(" in statement[at:colon.start()] or CALL_AHEAD.match(statement, colon.end())):
                problems.append((awaited + question.start(), "a conditional that makes its value by a call"))
        for offset, what in problems:
            line = text.count("\n", 0, start + offset) + 1
            found.append((line, f"{what} where the statement awaits: GCC 12 destroys it once too often; "
                                "build it in a variable first"))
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
