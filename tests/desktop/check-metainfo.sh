#!/usr/bin/env bash
# The installed AppStream metadata validates offline, belongs to the installed desktop entry and
# names the version being installed, with its description in Russian and English.
#   check-metainfo.sh STAGE PREFIX APP_ID VERSION
set -euo pipefail
stage=$1 prefix=$2 app_id=$3 version=$4
root=$stage$prefix
metainfo=$root/share/metainfo/$app_id.metainfo.xml
status=0
bad() { echo "FAIL: $*" >&2; status=1; }

[ -f "$metainfo" ] || { echo "FAIL: $metainfo is not installed" >&2; exit 1; }
# Nothing to find, down to the pedantic hints, but for two the metadata keeps on purpose:
# the application id is the desktop's reverse-DNS name with its capital (the window's class, the
# entry's and the icons' names), and appstreamcli 0.16 wants a summary or description to start
# with a capital it knows only in Latin letters, so the Russian ones are flagged: the capitals
# are checked below in every script instead. The author is named in a <developer> element, as
# appstreamcli 1.0 asks; 0.16 does not know it yet and only mentions it as an unknown tag (its
# predecessor <developer_name> is deprecated in 1.0).
report=$(appstreamcli validate --no-net --pedantic --explain "$metainfo" 2>&1) ||
  bad "appstreamcli rejects $metainfo: $report"
while IFS=: read -r severity _ line tag; do
  tag=${tag# }
  case $tag in
  "unknown-tag developer") continue ;;
  esac
  tag=${tag%% *}
  case $tag in
  cid-contains-uppercase-letter) continue ;;
  summary-first-word-not-capitalized | description-first-word-not-capitalized) continue ;;
  esac
  bad "appstreamcli: $severity:$line: $tag"
done < <(grep -E '^[EWIP]: ' <<<"$report")

# What the metadata says, one fact a line, read with the XML parser of the standard library.
facts=$(python3 - "$metainfo" <<'PY'
import sys
import xml.etree.ElementTree as ET
lang = '{http://www.w3.org/XML/1998/namespace}lang'
root = ET.parse(sys.argv[1]).getroot()
print('id', root.findtext('id'))
for launchable in root.findall('launchable'):
    print('launchable', launchable.get('type'), launchable.text)
for release in root.findall('releases/release'):
    print('release', release.get('version'))
for p in root.findall('description/p'):
    print('paragraph', p.get(lang, 'default'))
for element in root.findall('summary') + root.findall('description/p'):
    text = ''.join(element.itertext()).strip()
    if not text or not (text[0].isupper() or text[0].isdigit()):
        print('uncapitalised', element.tag, element.get(lang, 'default'), text[:20])
print('licence', root.findtext('project_license'))
for name in root.findall('developer/name'):
    if name.get(lang) == 'en':
        print('developer', name.text)
homepage = root.findtext("url[@type='homepage']") or ''
print('homepage', 'yes' if homepage.startswith('https://') else 'no')
print('rating', root.find('content_rating').get('type'))
PY
)
expect() { grep -qx -- "$1" <<<"$facts" || bad "metadata lacks '$1'"; }
expect "id $app_id"
expect "launchable desktop-id $app_id.desktop"
expect "release $version"
expect "paragraph default"
expect "paragraph en"
expect "licence MIT"
expect "developer The zh958r developers"
expect "homepage yes"
expect "rating oars-1.1"
! grep '^uncapitalised ' <<<"$facts" >&2 || bad "a summary or paragraph starts in lower case"
[ "$(grep '^release ' <<<"$facts" | head -n 1)" = "release $version" ] ||
  bad "the newest release is not $version"
[ -f "$root/share/applications/$app_id.desktop" ] ||
  bad "the launchable $app_id.desktop is not installed"
exit $status
