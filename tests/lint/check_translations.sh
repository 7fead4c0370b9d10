#!/usr/bin/env bash
# Every text of the program has a finished German and French translation: lupdate reads
# the sources again into copies of translations/*.ts, and no entry may be left unfinished
# (a text added or changed since the last translation shows as one).
# Usage: check_translations.sh LUPDATE SOURCE_DIR [LUPDATE_OPTION...]
set -euo pipefail
lupdate="$1"
source_dir="$2"
shift 2
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cp "$source_dir"/translations/*.ts "$work"/
"$lupdate" "$@" "$source_dir/src" -ts "$work"/*.ts >"$work/lupdate.log" 2>&1 ||
  { cat "$work/lupdate.log"; exit 1; }
status=0
for ts in "$work"/*.ts; do
  python3 - "$ts" <<'PY' || status=1
import sys
import xml.etree.ElementTree as ET
path = sys.argv[1]
def done(m):
    t = m.find('translation')
    if t.get('type') == 'unfinished':
        return False
    # A text with a count has one form per plural form of the language, none empty.
    forms = t.findall('numerusform')
    if m.get('numerus') == 'yes':
        return bool(forms) and all((f.text or '').strip() for f in forms)
    return bool(t.text or '')
bad = [m.findtext('source') for m in ET.parse(path).iter('message') if not done(m)]
for source in bad:
    print(f"{path.rsplit('/', 1)[-1]}: not translated: {source!r}")
sys.exit(1 if bad else 0)
PY
done
[ "$status" -eq 0 ] && echo "every text is translated"
exit "$status"
