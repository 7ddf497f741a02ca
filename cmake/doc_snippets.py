#!/usr/bin/env python3
"""Writes every C++ snippet of the docs as a source of its own, so that the build compiles them all.

A block fenced as ```cpp stands at namespace scope inside namespace velmora; a block fenced as
```cpp fragment is the body of a function there; a block fenced as ```cpp api stands inside namespace
velmora::api, as the request layer's domain sources do. #include lines move to the top of the source, after the
context header (cmake/doc_snippet_context.h) that declares what the examples name. Only sources whose
text changed are written again."""
import pathlib
import re
import sys

FENCE = re.compile(r"^```cpp([^\n]*)\n(.*?)^```", re.M | re.S)


def source_of(doc: pathlib.Path, number: int, info: str, code: str) -> str:
    includes = [line for line in code.splitlines() if line.startswith("#include")]
    body = "\n".join(line for line in code.splitlines() if not line.startswith("#include"))
    if "fragment" in info.split():
        body = "[[maybe_unused]] static void docSnippet() {\n" + body + "\n}"
    namespace = "velmora::api" if "api" in info.split() else "velmora"
    return (f"// {doc.name}, snippet {number}: written by cmake/doc_snippets.py, compiled to check the docs.\n"
            '#include "doc_snippet_context.h"\n' + "\n".join(includes) +
            f"\n\nnamespace {namespace} {{\n" + body + f"\n}} // namespace {namespace}\n")


def main() -> int:
    docs, out = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2])
    out.mkdir(parents=True, exist_ok=True)
    written = set()
    for doc in sorted(docs.glob("*.md")):
        for number, match in enumerate(FENCE.finditer(doc.read_text(encoding="utf-8")), start=1):
            target = out / f"{doc.stem}_{number}.cpp"
            text = source_of(doc, number, match.group(1), match.group(2))
            if not target.exists() or target.read_text(encoding="utf-8") != text:
                target.write_text(text, encoding="utf-8")
            written.add(target.name)
    for stale in out.glob("*.cpp"):
        if stale.name not in written:
            stale.unlink()
    print(";".join(str(out / name) for name in sorted(written)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
