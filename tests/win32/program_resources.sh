#!/usr/bin/env bash
# Each of the three programs carries, as Windows reads it: the version of project() in
# CMakeLists.txt (fixed and as text) under its own file name, and a well-formed manifest as
# resource 1 asking for per-monitor DPI awareness (v2, with the older per-monitor form for
# systems before it), common controls 6 and UTF-8 as the ANSI code page.
source "$(dirname "$0")/driver.sh"
e2e_begin

version=$(sed -n 's/^project(Ombrix VERSION \([0-9.]*\).*/\1/p' "$(dirname "$0")/../../CMakeLists.txt")
[ -n "$version" ] || fail "no version in CMakeLists.txt"
IFS=. read -r major minor patch <<<"$version"
fixed="$major.$minor.${patch:-0}.0"

for program in Ombrix OmbrixAttach OmbrixDetach; do
    shown="$E2E_TMP/$program.txt"
    wine "$WIN32_TOOLS/read_resources.exe" "$(winpath "$WIN32_TOOLS/$program.exe")" </dev/null >"$shown" 2>/dev/null ||
        fail "$program: resources not readable (exit $?)"
    for line in "version $fixed" "FileVersion $version" "ProductVersion $version" "OriginalFilename $program.exe"; do
        grep -qxF "$line" <(tr -d '\r' <"$shown") || fail "$program: no '$line' in: $(head -n 5 "$shown")"
    done
    sed -n '/^manifest$/,$p' "$shown" | tail -n +2 >"$E2E_TMP/$program.manifest"
    python3 - "$E2E_TMP/$program.manifest" <<'PY' || fail "$program: manifest"
import sys
import xml.etree.ElementTree as ET

root = ET.parse(sys.argv[1]).getroot()
def text(namespace, name):
    found = root.find(f".//{{{namespace}}}{name}")
    return None if found is None else found.text
wanted = {
    ("http://schemas.microsoft.com/SMI/2016/WindowsSettings", "dpiAwareness"): "PerMonitorV2",
    ("http://schemas.microsoft.com/SMI/2005/WindowsSettings", "dpiAware"): "true/pm",
    ("http://schemas.microsoft.com/SMI/2019/WindowsSettings", "activeCodePage"): "UTF-8",
}
faults = [f"{name}: {text(ns, name)!r}, wanted {value!r}" for (ns, name), value in wanted.items()
          if text(ns, name) != value]
controls = [identity.attrib for identity in root.iter("{urn:schemas-microsoft-com:asm.v1}assemblyIdentity")
            if identity.get("name") == "Microsoft.Windows.Common-Controls"]
if not any(c.get("version") == "6.0.0.0" and c.get("publicKeyToken") == "6595b64144ccf1df" for c in controls):
    faults.append(f"common controls 6 dependency: {controls}")
print("\n".join(faults), file=sys.stderr)
sys.exit(1 if faults else 0)
PY
done
e2e_pass
