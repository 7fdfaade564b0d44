#!/usr/bin/env bash
# Takes a screenshot of Quorvel's main window under Xvfb with a Japanese font, over a throw-away
# program folder with a few sample accounts. Usage: tools/screenshot_main_window.sh [out.png]
# The default output, build/screenshots/main_window.png, stays out of git (build/ is ignored).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=$(realpath -m "${1:-$root/build/screenshots/main_window.png}")
exe=${QUORVEL_EXE:-$root/build/app/Quorvel}

for tool in xvfb-run xwd xwdtopnm pnmtopng iconv; do
  command -v "$tool" >/dev/null || { echo "missing $tool: run scripts/install-deps.sh" >&2; exit 1; }
done
fc-list :lang=ja | grep -q . || { echo "no Japanese font: run scripts/install-deps.sh" >&2; exit 1; }
[ -x "$exe" ] || "$root/scripts/build.sh" Quorvel

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/program/etc" "$(dirname "$out")"

# Files hold Shift-JIS with CR LF.
sjis() { sed 's/$/\r/' | iconv -f UTF-8 -t CP932 > "$1"; }
sjis "$work/program/etc/config.ini" <<'INI'
[SERVICES]
MAKER_SERVER=http://127.0.0.1:9
[CONFIG]
FREERDM1=1
INI
sjis "$work/program/etc/bloglist.dat" <<'LIST'
"FC2","映画の感想ブログ","http://example.blog.fc2.localhost/","user1","pass",="","1","","メモ","大"
"ライブドア","音楽ニュース","http://music.livedoor.localhost/","user2","pass",="music","","1","","小"
LIST
sjis "$work/program/etc/taccounts.dat" <<'LIST'
"movie_fan","pw","","","メインアカウント"
LIST
sjis "$work/program/etc/category.lst" <<'LIST'
日記
動画
LIST
sjis "$work/program/etc/free1.dat" <<'TEXT'
<p>今日のおすすめ動画です。</p>
TEXT

export QUORVEL_PROGRAM_DIR="$work/program" QUORVEL_CONFIG_DIR="$work/config" QUORVEL_RUNTIME_DIR="$work/runtime"
unset QT_QPA_PLATFORM
flags="--disable-gpu"
[ "$(id -u)" -eq 0 ] && flags="$flags --no-sandbox"
export QTWEBENGINE_CHROMIUM_FLAGS="$flags"

xvfb-run -a -s "-screen 0 1280x800x24" bash -c '
  "$1" & pid=$!
  sleep "${QUORVEL_SCREENSHOT_WAIT:-6}"
  xwd -root -silent | xwdtopnm 2>/dev/null | pnmtopng > "$2"
  kill "$pid"; wait "$pid" 2>/dev/null || true
' screenshot "$exe" "$out"
echo "$out"
