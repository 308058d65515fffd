#!/bin/bash
# Takes the pictures of the guide (docs/pictures/*.png) from the real
# program: starts the built plumtree on a screen of its own (Xvfb), in a
# scratch folder of lessons and in Japanese, drives it with the mouse and
# the keys as a teacher would (xdotool), and crops each picture to the
# window or box it shows (ImageMagick). `make pictures` runs it; run it
# again after a change that the pictures show, and look at every picture
# before committing it.
#
#   docs/take-pictures.sh [build folder] [pictures folder]
#
# The two pictures of a network folder that does not answer need the tests'
# silent share (build/tests/plumtree_silent_share) and a FUSE mount; where
# the system allows none, they are left as they were and the script says so.

set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:-$here/../build}" && pwd)
out=$(mkdir -p "${2:-$here/pictures}" && cd "${2:-$here/pictures}" && pwd)
prog=$build/plumtree
share_server=$build/tests/plumtree_silent_share
for tool in Xvfb xdotool import convert; do
    command -v $tool >/dev/null || { echo "take-pictures: $tool is missing (make pictures installs it)" >&2; exit 1; }
done
[ -x "$prog" ] || { echo "take-pictures: build $prog first" >&2; exit 1; }

work=$(mktemp -d)
# A home of its own, so that the file windows show a teacher's folder and
# keep their recent files there.
export HOME=$work/home
lessons=$HOME/授業
mkdir -p "$lessons"
xvfb_pid= prog_pid= share_pid=
finish() {
    set +e
    # Only what this script started, by its id; the share after the program
    # that may wait on it.
    local pid
    for pid in "$prog_pid" "$share_pid" "$xvfb_pid"; do
        [ -n "$pid" ] || continue
        kill "$pid" 2>/dev/null
        wait "$pid" 2>/dev/null
    done
    rm -rf "$work"
}
trap finish EXIT

# A teacher's computer speaks Japanese: the locale is made here where the
# system has none, and the fonts follow it.
if ! locale -a 2>/dev/null | grep -qix 'ja_JP.utf8'; then
    mkdir -p "$work/locale"
    if localedef -i ja_JP -f UTF-8 "$work/locale/ja_JP.UTF-8" 2>/dev/null; then
        export LOCPATH=$work/locale
    else
        echo "take-pictures: no Japanese locale could be made; the pictures are taken in C.UTF-8" >&2
    fi
fi
if [ -n "${LOCPATH:-}" ] || locale -a 2>/dev/null | grep -qix 'ja_JP.utf8'; then
    export LANG=ja_JP.UTF-8 LC_ALL=ja_JP.UTF-8
else
    export LANG=C.UTF-8 LC_ALL=C.UTF-8
fi
unset LANGUAGE
export NO_AT_BRIDGE=1

# A screen of a school laptop's size, on a display number Xvfb picks.
exec 5>"$work/display"
Xvfb -displayfd 5 -screen 0 1024x768x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
exec 5>&-
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=:$(head -1 "$work/display")
SCREEN_W=1024

# --- helpers -----------------------------------------------------------------

# Waits until a shown window's name matches, and prints its id.
wait_window() {
    local id
    for _ in $(seq ${2:-100}); do
        id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | tail -1) || true
        [ -n "$id" ] && { echo "$id"; return 0; }
        sleep 0.2
    done
    echo "take-pictures: no window \"$1\" came; the screen was ${TMPDIR:-/tmp}/take-pictures-failed.png" >&2
    import -window root "${TMPDIR:-/tmp}/take-pictures-failed.png" || true
    return 1
}
# Waits for a shown window other than the main one, however it is named
# (a name of other letters than ASCII is not matched by xdotool's search).
wait_dialog() {
    local id
    for _ in $(seq 100); do
        for id in $(xdotool search --onlyvisible --name '.*' 2>/dev/null); do
            [ "$id" = "$MAIN" ] && continue
            geometry "$id"
            [ "$GW" -gt 50 ] && [ "$GH" -gt 50 ] && [ "$GW" -lt "$SCREEN_W" ] && { echo "$id"; return 0; }
        done
        sleep 0.2
    done
    echo "take-pictures: no dialog came" >&2
    return 1
}
wait_gone_id() {
    for _ in $(seq 100); do
        xdotool getwindowname "$1" >/dev/null 2>&1 || return 0
        xdotool search --onlyvisible --name '.*' 2>/dev/null | grep -qx "$1" || return 0
        sleep 0.2
    done
    echo "take-pictures: a dialog stayed" >&2
    return 1
}
wait_gone() {
    for _ in $(seq 100); do
        xdotool search --onlyvisible --name "$1" >/dev/null 2>&1 || return 0
        sleep 0.2
    done
    echo "take-pictures: window \"$1\" stayed" >&2
    return 1
}
# Sets GX GY GW GH to a window's place on the screen.
geometry() {
    eval "$(xdotool getwindowgeometry --shell "$1" | sed -n 's/^X=/GX=/p; s/^Y=/GY=/p; s/^WIDTH=/GW=/p; s/^HEIGHT=/GH=/p')"
}
# Keys to a window: with no window manager, the keys go where the focus is set.
keys() {
    local id=$1
    shift
    xdotool windowfocus "$id" 2>/dev/null || true
    sleep 0.2
    xdotool key --delay 80 "$@"
}
type_text() {
    xdotool type --delay 60 "$1"
}
# A box that may come (an incidence found, a question): answered with Enter.
answer_if() {
    local id
    for _ in $(seq ${2:-10}); do
        id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | tail -1) || true
        if [ -n "$id" ]; then
            keys "$id" Return
            wait_gone "$1"
            return 0
        fi
        sleep 0.2
    done
}
# The canvas redraws itself every tenth of a second.
settle() { sleep 0.5; }

# Mouse on the main window, in its own pixels.
at() { xdotool mousemove $((WX + $1)) $((WY + $2)); sleep 0.1; }
click() { at "$1" "$2"; xdotool click 1; settle; }
right_click() { at "$1" "$2"; xdotool click 3; settle; }
shift_click() { at "$1" "$2"; xdotool keydown shift click 1 keyup shift; settle; }
# On the canvas, in its pixels.
c_click() { click "$1" $((CANVAS_TOP + $2)); }
c_right_click() { right_click "$1" $((CANVAS_TOP + $2)); }
c_shift_click() { shift_click "$1" $((CANVAS_TOP + $2)); }
# A press, a drag in steps and, unless told to hold, the release.
c_press_drag() {
    local x0=$1 y0=$(($2 + CANVAS_TOP)) x1=$3 y1=$(($4 + CANVAS_TOP)) i
    at $x0 $y0
    xdotool mousedown 1
    for i in 1 2 3 4 5 6 7 8 9 10; do
        at $((x0 + (x1 - x0) * i / 10)) $((y0 + (y1 - y0) * i / 10))
    done
    settle
}
c_drag() { c_press_drag "$@"; xdotool mouseup 1; settle; }
# A toolbar tool by its row and place: the cells are 52 pixels wide, a
# separator 10, the rows as high as the toolbar's height allows.
tool() {
    local row=$1 col=$2 sep=${3:-0}
    click $((2 + col * 52 + sep * 10 + 26)) $((TOOLBAR_TOP + 2 + row * ROW_H + ROW_H / 2))
}
# The Mode menu's n-th style (1 Lumen, 2 Tarn, 3 Panel), by the keys.
style() {
    settle
    keys "$MAIN" F10 Right Right
    local i
    for i in $(seq "$1"); do xdotool key Down; sleep 0.1; done
    xdotool key Return
    settle
}
# A new lesson, the old one given up.
new_lesson() {
    keys "$MAIN" ctrl+n
    answer_if 'Are you sure' 15
    settle
}
# Opens a lesson of the lessons' folder by typing its name (Ctrl+L).
open_lesson() {
    keys "$MAIN" ctrl+o
    local chooser
    chooser=$(wait_window 'Choose a file')
    keys "$chooser" ctrl+l
    type_text "$1"
    sleep 0.5
    keys "$chooser" Return
    # The name's completion may take the first Enter.
    sleep 0.5
    xdotool search --onlyvisible --name 'Choose a file' >/dev/null 2>&1 && keys "$chooser" Return
    wait_gone 'Choose a file'
    answer_if 'Are you sure' 15
}

# The screen as it is; shoot parks the pointer first, out of the main
# window, so that no tooltip shows, and shoot_held leaves it where a press
# is held.
shoot_held() { import -window root "$work/screen.png"; }
shoot() { xdotool mousemove 1020 764; sleep 0.4; shoot_held; }
# Writes the part of the last screen shot at x y (on the screen) w h as a
# picture, scaled by the percentage given, in few colours: the pictures stay
# small.
keep() {
    local name=$1 x=$2 y=$3 w=$4 h=$5 scale=${6:-100}
    convert "$work/screen.png" -crop "${w}x${h}+${x}+${y}" +repage -resize "${scale}%" \
        -dither None -colors 128 "PNG8:$out/$name.png"
    echo "  $name.png ($(stat -c %s "$out/$name.png") bytes)"
}
# The main window, or its top-left part down to the canvas's row y.
keep_window() { keep "$1" "$WX" "$WY" "${3:-$WW}" "${2:-$WH}" "${4:-100}"; }
keep_window_to() { keep "$1" "$WX" "$WY" "${3:-$WW}" $((CANVAS_TOP + $2)) "${4:-100}"; }
# A window of its own (a box, a dialog), with a margin of what lies around it.
keep_box() {
    local id=$1 m=${3:-12}
    geometry "$id"
    keep "$2" $((GX - m)) $((GY - m)) $((GW + 2 * m)) $((GH + 2 * m)) "${4:-100}"
}
# A file window: its top (the name, the folder and its first files) over
# its bottom row (the buttons), the empty list between them left out.
keep_chooser() {
    local id=$1 top=${3:-150}
    geometry "$id"
    convert "$work/screen.png" \
        \( -clone 0 -crop "${GW}x${top}+${GX}+${GY}" +repage \) \
        \( -clone 0 -crop "${GW}x50+${GX}+$((GY + GH - 50))" +repage \) \
        -delete 0 -background '#888888' -splice 0x2 -append +repage -resize 75% \
        -dither None -colors 128 "PNG8:$out/$2.png"
    echo "  $2.png ($(stat -c %s "$out/$2.png") bytes)"
}
# Closes a file window: a first Escape may only close the name's completion.
close_chooser() {
    keys "$1" Escape
    sleep 0.5
    xdotool search --onlyvisible --name "$2" >/dev/null 2>&1 && keys "$1" Escape
    wait_gone "$2"
}

# One column of the last screen shot, "y rrggbb" a line.
column() {
    convert "$work/screen.png" -crop "1x${3}+${1}+${2}" +repage txt:- |
        sed -n 's/^0,\([0-9]*\):.*#\([0-9A-Fa-f]\{6\}\).*/\1 \2/p'
}
# Whether a colour is a grey of the window's frame, not the canvas's.
is_grey() {
    local r=$((16#${1:0:2})) g=$((16#${1:2:2})) b=$((16#${1:4:2}))
    local hi=$(( r > g ? (r > b ? r : b) : (g > b ? g : b) )) lo=$(( r < g ? (r < b ? r : b) : (g < b ? g : b) ))
    [ $((hi - lo)) -lt 24 ]
}
# Finds the toolbar and the canvas in the window: the toolbar begins under
# the menu bar's border line and ends where the canvas's colour begins.
measure() {
    shoot
    local x=$((WX + WW - 8)) y c first= border= top= bottom=
    while read -r y c; do
        [ -z "$first" ] && first=$c
        if [ -z "$border" ]; then [ "$c" != "$first" ] && border=$y; continue; fi
        if ! is_grey "$c"; then top=$y; break; fi
    done < <(column "$x" "$WY" "$WH")
    while read -r y c; do
        is_grey "$c" || bottom=$y
    done < <(column "$x" "$WY" "$WH")
    [ -n "$border" ] && [ -n "$top" ] && [ -n "$bottom" ] || { echo "take-pictures: the window's layout was not found" >&2; exit 1; }
    TOOLBAR_TOP=$((border + 1))
    CANVAS_TOP=$top
    CANVAS_H=$((bottom + 1 - top))
    ROW_H=$(((CANVAS_TOP - TOOLBAR_TOP - 4) / 2))
}
# The three round buttons of the touch-panel style, along the canvas's
# bottom-left edge: 64 pixels wide each.
panel_button() { click $(( ($1 - 1) * 64 + 32 )) $((CANVAS_TOP + CANVAS_H - 16)); }

# --- the program --------------------------------------------------------------

cd "$lessons"
# Pictures of the lessons, drawn here.
convert -size 160x120 radial-gradient:'#fff3b0-#ffb36b' \
    -fill '#d94a4a' -draw 'circle 80,66 80,30' -fill '#3a8c3a' -draw 'rectangle 77,10 83,32' \
    -fill white -draw 'circle 68,56 68,48' hana.png
printf 'not a picture\n' >kowareta.png

"$prog" >"$work/program.log" 2>&1 &
prog_pid=$!
MAIN=$(wait_window '^Plumtree - ')
geometry "$MAIN"
WX=$GX WY=$GY WW=$GW WH=$GH
sleep 1
measure
echo "take-pictures: window $WW x $WH at $WX,$WY; toolbar from $TOOLBAR_TOP, rows of $ROW_H; canvas from $CANVAS_TOP, $CANVAS_H high"

# Lumen's tools: row 0 ends with 選択 不可視 | 移動 点 直線, row 1 holds the rest.
L_POINT="0 14 1" L_LINE="0 15 1" L_MOVE="0 13 1" L_SELECT="0 11" L_SEGMENT="1 14"
L_MID="1 2" L_CIRCLE="1 3" L_CIRCLE3="1 13" L_IMAGE="1 11"
# Tarn's and the touch panel's: row 0 ends with 不可視 | 直線 線分 交点.
T_LINE="0 12 1" T_MID="1 2" T_CIRCLE="1 3"

echo "take-pictures: the window, for the README"
tool $L_SEGMENT
tool $L_POINT
c_click 300 400; c_click 640 400; c_click 420 130
tool $L_LINE
c_drag 300 400 640 400; answer_if 'Incidency|Tangency'
c_drag 640 400 420 130; answer_if 'Incidency|Tangency'
c_drag 420 130 300 400; answer_if 'Incidency|Tangency'
tool $L_MID
c_drag 300 400 640 400; answer_if 'Incidency|Tangency'
tool $L_CIRCLE3
c_click 300 400; c_click 640 400; c_click 420 130; answer_if 'Incidency|Tangency'
tool $L_MOVE
c_click 850 500
shoot
keep_window window
# New lines whole again; nothing is selected to take the switch.
tool $L_SEGMENT
keys "$MAIN" ctrl+s
chooser=$(wait_window 'Input a file name')
keys "$chooser" ctrl+a
type_text sankaku
keys "$chooser" Return
wait_gone 'Input a file name'
answer_if 'replace|Replace|置き換' 5

echo "take-pictures: Lumen"
new_lesson
tool $L_POINT
c_click 250 230; c_click 400 180
tool $L_LINE
c_press_drag 250 230 345 198
shoot_held
keep_window_to lumen-drag 300 "" 80
c_press_drag 345 198 400 180
xdotool mouseup 1; settle
answer_if 'Incidency|Tangency'
tool $L_CIRCLE
c_drag 250 230 400 180; answer_if 'Incidency|Tangency'
tool $L_MID
c_drag 250 230 400 180; answer_if 'Incidency|Tangency'
shoot
keep_window_to lumen 400 "" 80

echo "take-pictures: Tarn"
style 2
new_lesson
measure
c_right_click 250 230; c_right_click 400 180
c_click 250 230; c_shift_click 400 180
shoot
keep_window_to tarn 300 "" 80

echo "take-pictures: the touch panel"
style 3
new_lesson
measure
shoot
keep panel-buttons "$WX" $((WY + CANVAS_TOP + CANVAS_H - 34)) 196 34 150
panel_button 1
panel_button 2
c_click 250 230; c_click 400 180
shoot
keep_window panel "" "" 70
tool $T_LINE; answer_if 'Incidency|Tangency'

echo "take-pictures: saving and opening"
style 1
keys "$MAIN" ctrl+s
chooser=$(wait_window 'Input a file name')
sleep 1
shoot
keep_chooser "$chooser" save
close_chooser "$chooser" 'Input a file name'
keys "$MAIN" ctrl+o
chooser=$(wait_window 'Choose a file')
keys "$chooser" ctrl+l
type_text sankaku.qvf
sleep 1
shoot
keep_chooser "$chooser" open
close_chooser "$chooser" 'Choose a file'
open_lesson sankaku.qvf
settle

echo "take-pictures: sheets and the slide show"
keys "$MAIN" alt+m
settle
# The circle through the three points, chosen with the right button.
c_right_click 470 124
keys "$MAIN" a
dialog=$(wait_dialog)
sleep 0.5
shoot
keep_box "$dialog" effect 0
keys "$dialog" Escape
wait_gone_id "$dialog"

echo "take-pictures: pictures"
new_lesson
tool $L_IMAGE
c_click 520 40
chooser=$(wait_window 'Choose a image file')
keys "$chooser" ctrl+l
type_text hana.png
sleep 0.5
keys "$chooser" Return
sleep 0.5
xdotool search --onlyvisible --name 'Choose a image file' >/dev/null 2>&1 && keys "$chooser" Return
wait_gone 'Choose a image file'
tool $L_MOVE
settle
printf '//Sheet 0;\r\nimage im1=Image(hana.png,520,40,160,120);\r\nimage im2=Image(kaeru.png,60,60,160,120);\r\nimage im3=Image(kowareta.png,60,260,160,120);\r\n' >e-nashi.qvf
open_lesson e-nashi.qvf
chooser=$(wait_window 'Choose kaeru.png')
close_chooser "$chooser" 'Choose kaeru.png'
box=$(wait_window '^Image$')
sleep 0.5
shoot
keep_box "$box" picture-missing
keys "$box" Return
wait_gone_id "$box"
# Then the broken one, in a box of its own.
box=$(wait_window '^Image$')
sleep 0.5
shoot
keep_box "$box" picture-broken
keys "$box" Return
wait_gone_id "$box"
settle

echo "take-pictures: printing"
open_lesson sankaku.qvf
settle
# ファイル > 印刷プレビュー, the ninth item.
keys "$MAIN" F10
for _ in 1 2 3 4 5 6 7 8 9; do xdotool key Down; sleep 0.1; done
xdotool key Return
preview=$(wait_window 'Print Preview')
sleep 1.5
shoot
keep_box "$preview" print-preview 0 60
geometry "$preview"
xdotool mousemove $((GX + GW - 51)) $((GY + 22)) click 1
wait_gone 'Print Preview'

echo "take-pictures: a network folder that does not answer"
if [ -x "$share_server" ]; then
    mkdir -p "$work/share"
    coproc SHARE { exec "$share_server" "$work/share" 1 stopped; }
    share_pid=$SHARE_PID
    read -r -t 10 said <&"${SHARE[0]}" || said=
    if [ "$said" = m ]; then
        printf '//Sheet 0;\r\nimage im1=Image(hana.png,520,40,160,120);\r\nimage im2=Image(../../share/0.png,60,60,160,120);\r\n' >kyouyuu.qvf
        open_lesson kyouyuu.qvf
        box=$(wait_window '^Plumtree$')
        sleep 1
        shoot
        keep_box "$box" share-wait
        box=$(wait_window '^Image$' 150)
        sleep 0.5
        shoot
        keep_box "$box" share-unanswered
        keys "$box" Return
        wait_gone '^Image$'
    else
        echo "take-pictures: the silent share could not be mounted ($said): share-*.png left as they were" >&2
    fi
else
    echo "take-pictures: no $share_server (build the tests): share-*.png left as they were" >&2
fi
echo "take-pictures: done; look at each picture in $out before committing it"
