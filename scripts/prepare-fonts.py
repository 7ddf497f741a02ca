#!/usr/bin/python3
"""Prepares the faces bundled in resources/fonts from their npm packages.

Run by hand when a face changes; the prepared files are committed, so a build never runs this and the
program never downloads anything. Needs npm and Debian's python3-fonttools and python3-brotli.

Where each file comes from:
  Rubik-<weight>.ttf          @fontsource/rubik 5.3.0, files/rubik-latin-<weight>-normal.woff2 and
                              files/rubik-arabic-<weight>-normal.woff2, merged into one face per weight
  Roboto-<weight>.ttf         @fontsource/roboto 5.3.0, files/roboto-latin-<weight>-normal.woff2
  NotoSansArabic-<weight>.ttf @fontsource/noto-sans-arabic 5.3.0,
                              files/noto-sans-arabic-arabic-<weight>-normal.woff2
  fa-solid-900.ttf, fa-regular-400.ttf, fa-brands-400.ttf
                              @fortawesome/fontawesome-free 6.7.2, webfonts/ (copied as they are)
  LICENSE-*.txt               each package's licence file
"""

import shutil
import subprocess
import sys
import tarfile
import tempfile
from pathlib import Path

from fontTools.merge import Merger
from fontTools.ttLib import TTFont

PACKAGES = {
    "rubik": "@fontsource/rubik@5.3.0",
    "roboto": "@fontsource/roboto@5.3.0",
    "noto-sans-arabic": "@fontsource/noto-sans-arabic@5.3.0",
    "font-awesome": "@fortawesome/fontawesome-free@6.7.2",
}
RUBIK_WEIGHTS = (400, 500, 600, 700)
ROBOTO_WEIGHTS = (400, 500, 700)
NOTO_WEIGHTS = (400, 700)
ICON_FONTS = ("fa-solid-900.ttf", "fa-regular-400.ttf", "fa-brands-400.ttf")


def unpack(spec: str, work: Path) -> Path:
    name = subprocess.run(["npm", "pack", "--silent", spec], cwd=work, check=True, capture_output=True,
                          text=True).stdout.strip().splitlines()[-1]
    target = work / name.removesuffix(".tgz")
    with tarfile.open(work / name) as archive:
        archive.extractall(target)
    return target / "package"


def woff2_to_ttf(source: Path, target: Path) -> None:
    font = TTFont(source)
    font.flavor = None
    font.save(target)


def set_family(path: Path, family: str, weight: int) -> None:
    """The merged face keeps one family name, so the font database sees one "Rubik" in every weight."""
    font = TTFont(path)
    style = "Regular" if weight == 400 else {500: "Medium", 600: "SemiBold", 700: "Bold"}[weight]
    names = font["name"]
    for record in list(names.names):
        if record.nameID in (1, 2, 4, 6, 16, 17):
            names.removeNames(nameID=record.nameID)
    names.setName(family, 1, 3, 1, 0x409)
    names.setName(style if weight in (400, 700) else "Regular", 2, 3, 1, 0x409)
    names.setName(f"{family} {style}", 4, 3, 1, 0x409)
    names.setName(f"{family}-{style}", 6, 3, 1, 0x409)
    names.setName(family, 16, 3, 1, 0x409)
    names.setName(style, 17, 3, 1, 0x409)
    font["OS/2"].usWeightClass = weight
    font.save(path)


def main() -> int:
    out = Path(__file__).resolve().parent.parent / "resources" / "fonts"
    out.mkdir(parents=True, exist_ok=True)
    with tempfile.TemporaryDirectory() as temp:
        work = Path(temp)
        packages = {key: unpack(spec, work) for key, spec in PACKAGES.items()}

        rubik = packages["rubik"] / "files"
        for weight in RUBIK_WEIGHTS:
            parts = []
            for subset in ("latin", "arabic"):
                part = work / f"rubik-{subset}-{weight}.ttf"
                woff2_to_ttf(rubik / f"rubik-{subset}-{weight}-normal.woff2", part)
                parts.append(str(part))
            merged = Merger().merge(parts)
            target = out / f"Rubik-{weight}.ttf"
            merged.save(target)
            set_family(target, "Rubik", weight)

        for weight in ROBOTO_WEIGHTS:
            target = out / f"Roboto-{weight}.ttf"
            woff2_to_ttf(packages["roboto"] / "files" / f"roboto-latin-{weight}-normal.woff2", target)
            set_family(target, "Roboto", weight)
        for weight in NOTO_WEIGHTS:
            target = out / f"NotoSansArabic-{weight}.ttf"
            woff2_to_ttf(packages["noto-sans-arabic"] / "files" / f"noto-sans-arabic-arabic-{weight}-normal.woff2",
                         target)
            set_family(target, "Noto Sans Arabic", weight)

        for name in ICON_FONTS:
            shutil.copyfile(packages["font-awesome"] / "webfonts" / name, out / name)

        shutil.copyfile(packages["rubik"] / "LICENSE", out / "LICENSE-rubik.txt")
        shutil.copyfile(packages["roboto"] / "LICENSE", out / "LICENSE-roboto.txt")
        shutil.copyfile(packages["noto-sans-arabic"] / "LICENSE", out / "LICENSE-noto-sans-arabic.txt")
        shutil.copyfile(packages["font-awesome"] / "LICENSE.txt", out / "LICENSE-font-awesome.txt")
    return 0


if __name__ == "__main__":
    sys.exit(main())
