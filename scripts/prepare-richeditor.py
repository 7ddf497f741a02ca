#!/usr/bin/python3
"""Prepares the rich text editor's bundled files in resources/richeditor from their npm package.

Run by hand when the editor changes; the prepared files are committed, so a build never runs this and
the program never downloads anything. Needs npm.

Where each file comes from (jodit 4.18.7):
  jodit.min.js   es2021/jodit.min.js
  jodit.min.css  es2021/jodit.min.css
  LICENSE-jodit.txt  LICENSE.txt
The build assembles them with resources/richeditor/editor_page.html.in and bridge.js into the one page
the editor's web view loads (":/richeditor/editor.html").
"""

import shutil
import subprocess
import tarfile
import tempfile
from pathlib import Path

PACKAGE = "jodit@4.18.7"
FILES = {
    "es2021/jodit.min.js": "jodit.min.js",
    "es2021/jodit.min.css": "jodit.min.css",
    "LICENSE.txt": "LICENSE-jodit.txt",
}


def main() -> None:
    target = Path(__file__).resolve().parent.parent / "resources" / "richeditor"
    target.mkdir(parents=True, exist_ok=True)
    with tempfile.TemporaryDirectory() as work:
        subprocess.run(["npm", "pack", PACKAGE, "--silent"], cwd=work, check=True, stdout=subprocess.DEVNULL)
        archive = next(Path(work).glob("jodit-*.tgz"))
        with tarfile.open(archive) as tar:
            tar.extractall(work, filter="data")
        for source, name in FILES.items():
            shutil.copyfile(Path(work) / "package" / source, target / name)
            print(f"{name} <- {PACKAGE} {source}")


if __name__ == "__main__":
    main()
