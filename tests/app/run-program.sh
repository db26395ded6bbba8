#!/usr/bin/env bash
# Starts the built program as a user would, on the X display of the test run, with a fresh
# configuration folder, and checks what the user sees and what it stores.
# Usage: run-program.sh <program> <case> <artefact folder>
#   blank: no argument shows the splash, then the untitled editor; Ctrl+Q quits with 0
#          and stores the window flags word 'wind' 0 and the editor's bounds 'wind' 11100.
#   sample: the sample layout opens under its name; SIGTERM quits with 0 and the recent
#           files 'FilH' 1000 hold it.
#   text: a text file shows the message; Return closes it and the untitled editor stays.
#   fifo: a named pipe shows the message at once, as the text file does, and the program
#         never waits for a writer.
#   layout: at first start the editor and the default tool windows stand on the screen
#           and no two of them overlap.
#   items: Import COLLADA File… of the Track menu opens the duck in the item editor; Save
#          offers the structure folder of the item library, and the saved item shows
#          in the Structures browser with its icon.
#   help: F1 in the editor asks the desktop's opener (xdg-open, here one that notes what
#         it is asked) to open the help page beside the program, by its file URL.
#   early: SIGTERM due before the program's first instruction ends it with 0 from the
#          splash, without the editor, and leaves no temporary file.
#   broken: a copy of the program without its resources says why it cannot start on
#           standard error and ends with a non-zero code.
#   layoutsize: on the sample layout, File > Layout Size… from the keyboard opens the size
#               dialog; 20 columns typed and OK give the editor 20 columns.
#   layoutsizeview: the demo layout grown to 30 rows around its top left corner; Ctrl+T's
#                   3D overview still shows its track, roads and houses, now far off.
#   demo: started as scripts/run.sh starts it, the demo layout opens; Ctrl+T starts its
#         trains and opens the 3D view, whose renderer warning Return answers; the view's
#         pictures change as the trains run.
#   windows: on an X server of its own with openbox as window manager (a user's desktop of
#            1600 x 1000): the panels opened from the Window menu and the default set stand
#            apart, frames included; a click on the editor or the 3D view leaves every tool
#            window above it, and a message stands above them all; Ctrl+Q in the 3D view
#            while the trains run asks about the changed layout, Return saves it and the
#            program ends with 0.
set -euo pipefail

program=$1
case_name=$2
artefacts=$3
mkdir -p "$artefacts"
folder=$(dirname "$program")
config=$(mktemp -d)
scratch=$(mktemp -d)
export XDG_CONFIG_HOME=$config
log=$artefacts/$case_name.log
source "$(dirname "$0")/program-support.sh"
cleanup_paths=("$config" "$scratch")

store() {
    cat "$config/Vantorel/Vantorel.ini" 2>/dev/null || true
}

# Starts the program with a file that is no layout: the untitled editor and the message
# show, Return closes the message, the editor stays, SIGTERM quits with 0 and the file
# does not enter the recent files.
refused_file() {
    "$program" "$1" > "$log" 2>&1 &
    pid=$!
    editor=$(wait_window "^untitled : \(11\*11\)$") || fail "no untitled editor"
    message=$(wait_window "^Vantorel$") || fail "no message"
    import -window root "$artefacts/$case_name.png"
    type_to "$message" Return || fail "the message never had the focus"
    wait_window_gone "^Vantorel$" || fail "the message stayed"
    wait_window "^untitled : \(11\*11\)$" > /dev/null || fail "the editor is gone"
    kill -TERM $pid
    wait_exit $pid
    [ "$code" = 0 ] || fail "exit code $code"
    store | grep -q "$(basename "$1")" && fail "the file entered the recent files"
    return 0
}

# Prints the windows that leave the screen ("width height") and the pairs that overlap, of
# lines "name left top right bottom".
frame_problems() {
    awk -v screen="$1" '
        BEGIN { split(screen, s, " ") }
        NF { n++; name[n] = $0; sub(/ -?[0-9]+ -?[0-9]+ -?[0-9]+ -?[0-9]+$/, "", name[n])
             l[n] = $(NF - 3); t[n] = $(NF - 2); r[n] = $(NF - 1); b[n] = $NF }
        END {
            for (i = 1; i <= n; i++) {
                if (l[i] < 0 || t[i] < 0 || r[i] > s[1] || b[i] > s[2]) print name[i] " leaves the screen"
                for (j = i + 1; j <= n; j++)
                    if (l[i] < r[j] && l[j] < r[i] && t[i] < b[j] && t[j] < b[i]) print name[i] " overlaps " name[j]
            }
        }' <<< "$2"
}

# The size dialog's fields, 70 x 24, stand 100 pixels in: columns 18 down, rows 52 down. A
# click in the field, then its text replaced.
type_size() {
    xdotool mousemove --window "$1" 135 "$2" click 1
    xdotool key ctrl+a
    xdotool type "$3"
}

case $case_name in
blank)
    "$program" > "$log" 2>&1 &
    pid=$!
    wait_window "^About Vantorel$" > /dev/null || fail "no splash"
    editor=$(wait_window "^untitled : \(11\*11\)$") || fail "no untitled editor"
    import -window root "$artefacts/blank.png"
    type_to "$editor" ctrl+q || fail "the editor never had the focus"
    wait_exit $pid
    [ "$code" = 0 ] || fail "exit code $code"
    store | grep -q '^wind\\0=' || fail "no window flags word"
    store | grep -q '^wind\\11100=' || fail "no editor bounds"
    ;;
sample)
    "$program" "$folder/Samples/Sample Layout.vnl" > "$log" 2>&1 &
    pid=$!
    editor=$(wait_window "^Sample Layout.vnl : \(14\*10\)$") || fail "the sample layout did not open"
    import -window root "$artefacts/sample.png"
    kill -TERM $pid
    wait_exit $pid
    [ "$code" = 0 ] || fail "exit code $code"
    store | grep -q 'Samples/Sample Layout.vnl' || fail "the recent files lack the sample"
    ;;
text)
    echo "This is no layout." > "$scratch/notes.txt"
    refused_file "$scratch/notes.txt"
    ;;
fifo)
    mkfifo "$scratch/layout.vnl"
    refused_file "$scratch/layout.vnl"
    ;;
demo)
    "$program" "$folder/Samples/Demo Layout.vnl" > "$log" 2>&1 &
    pid=$!
    editor=$(wait_window "^Demo Layout.vnl : \(20\*14\)$") || fail "the demo layout did not open"
    type_to "$editor" ctrl+t || fail "the editor never had the focus"
    view=$(wait_window "^3D View$") || fail "no 3D view"
    # Mesa's software renderer has no hardware acceleration: the warning comes first.
    warning=$(wait_window "^Vantorel$") || fail "no renderer warning"
    type_to "$warning" Return || fail "the warning never had the focus"
    wait_window_gone "^Vantorel$" || fail "the warning stayed"
    import -window "$view" "$scratch/first.png"
    changed=
    deadline=$((SECONDS + kPatience))
    while [ $SECONDS -lt $deadline ]; do
        sleep 1
        import -window "$view" "$scratch/next.png"
        if ! cmp -s "$scratch/first.png" "$scratch/next.png"; then
            changed=yes
            break
        fi
    done
    cp "$scratch/next.png" "$artefacts/demo.png"
    [ -n "$changed" ] || fail "the 3D view did not change while the trains ran"
    kill -KILL $pid
    wait $pid 2>/dev/null || true
    pid=
    ;;
layout)
    "$program" > "$log" 2>&1 &
    pid=$!
    # The control window opens last: once all stand, the editor has its first-start size.
    ids=()
    for name in "untitled : \(11\*11\)" "Track Items" "Vehicles" "Structures" "Landscape" "Light" "Control"; do
        ids+=("$(wait_window "^$name\$")") || fail "no window $name"
    done
    frames=
    for id in "${ids[@]}"; do
        # name, then left top right bottom: the frame as the X server holds it.
        frames+="$(xdotool getwindowname "$id") $(xwininfo -id "$id" | awk '/Absolute upper-left X/ {x=$NF}
            /Absolute upper-left Y/ {y=$NF} /Width:/ {w=$NF} /Height:/ {h=$NF} END {print x, y, x + w, y + h}')"$'\n'
    done
    screen=$(xwininfo -root | awk '/Width:/ {w=$NF} /Height:/ {h=$NF} END {print w, h}')
    import -window root "$artefacts/layout.png"
    kill -TERM $pid
    wait_exit $pid
    [ "$code" = 0 ] || fail "exit code $code"
    problems=$(frame_problems "$screen" "$frames")
    [ -z "$problems" ] || fail "$problems"$'\n'"$frames"
    ;;
layoutsize)
    # Under a window manager, as users run it: a menu's keyboard grab moves the focus.
    own_display_with_window_manager "$scratch/display"
    "$program" "$folder/Samples/Sample Layout.vnl" > "$log" 2>&1 &
    pid=$!
    editor=$(wait_window "^Sample Layout.vnl : \(14\*10\)$") || fail "the sample layout did not open"
    dialog=$(open_layout_size "$editor") || fail "no layout size dialog with the focus"
    type_size "$dialog" 30 20
    import -window root "$artefacts/layoutsize.png"
    xdotool key Return
    wait_window_gone "^Layout Size$" || fail "the dialog stayed"
    wait_window "^Sample Layout.vnl : \(20\*10\)$" > /dev/null || fail "the layout did not take 20 columns"
    kill -KILL $pid
    wait $pid 2>/dev/null || true
    pid=
    ;;
layoutsizeview)
    # Under a window manager, as the layoutsize case.
    own_display_with_window_manager "$scratch/display"
    "$program" "$folder/Samples/Demo Layout.vnl" > "$log" 2>&1 &
    pid=$!
    editor=$(wait_window "^Demo Layout.vnl : \(20\*14\)$") || fail "the demo layout did not open"
    dialog=$(open_layout_size "$editor") || fail "no layout size dialog with the focus"
    type_size "$dialog" 64 30
    # The anchor's top left arrow.
    xdotool mousemove --window "$dialog" 211 36 click 1
    xdotool key Return
    wait_window_gone "^Layout Size$" || fail "the dialog stayed"
    wait_window "^Demo Layout.vnl : \(20\*30\)$" > /dev/null || fail "the layout did not take 30 rows"
    type_to "$editor" ctrl+t || fail "the editor never had the focus"
    view=$(wait_window "^3D View$") || fail "no 3D view"
    warning=$(wait_window "^Vantorel$") || fail "no renderer warning"
    type_to "$warning" Return || fail "the warning never had the focus"
    wait_window_gone "^Vantorel$" || fail "the warning stayed"
    # A strip of the view left of the light and the hill, from the outer loop's upper side
    # down to the road loop: drawn, the layout puts rails, sleepers and road there, grey
    # with their textures and white before they arrive; the empty board there is sand, or
    # black untextured, and holds a hundred such pixels at most.
    kLayoutPixels=1500
    shown=0
    deadline=$((SECONDS + kPatience))
    while [ $SECONDS -lt $deadline ]; do
        import -window "$view" "$scratch/view.png"
        shown=$(convert "$scratch/view.png" -crop 110x210+200+90 +repage \
            -fx "abs(r-g) < 0.08 && abs(g-b) < 0.1 && r > 0.3" -format "%[fx:round(mean*w*h)]" info:)
        [ "$shown" -ge $kLayoutPixels ] && break
        sleep 0.5
    done
    cp "$scratch/view.png" "$artefacts/layoutsizeview.png"
    [ "$shown" -ge $kLayoutPixels ] || fail "the overview lacks the layout ($shown pixels of it)"
    kill -KILL $pid
    wait $pid 2>/dev/null || true
    pid=
    ;;
items)
    # A copy of the program with a library of its own: the build's library stays as it is.
    home=$(mktemp -d "$artefacts/items.XXXXXX")
    cleanup_paths+=("$home")
    cp -al "$folder/." "$home/app"
    rm -rf "$home/app/data"
    cp -r "$folder/data" "$home/app/data"
    duck=/usr/share/assimp/models/Collada/duck.dae
    "$home/app/vantorel" > "$log" 2>&1 &
    pid=$!
    editor=$(wait_window "^untitled : \(11\*11\)$") || fail "no untitled editor"
    browser=$(wait_window "^Structures$") || fail "no structure browser"
    # Track > Import COLLADA File…, the menu's last item.
    type_to "$editor" alt+t || fail "the editor never had the focus"
    xdotool key Up Return
    chooser=$(wait_window "^Open") || fail "no open dialog"
    timeout $kPatience xdotool windowfocus --sync "$chooser" || fail "the open dialog never had the focus"
    xdotool type "$duck"
    xdotool key Return
    # Mesa's software renderer has no hardware acceleration: the previews warn first.
    item=
    deadline=$((SECONDS + kPatience))
    while [ $SECONDS -lt $deadline ]; do
        warning=$(find_windows --onlyvisible --name "^Vantorel$" | head -1 || true)
        if [ -n "$warning" ]; then
            type_to "$warning" Return || fail "a warning never had the focus"
            wait_window_gone_id "$warning" || fail "the warning stayed"
            continue
        fi
        item=$(find_windows --onlyvisible --name "^Item Editor$" | head -1 || true)
        [ -n "$item" ] && break
        sleep 0.1
    done
    [ -n "$item" ] || fail "no item editor"
    wait_window_gone "^Open" || fail "the open dialog stayed"
    import -window "$browser" "$scratch/before.png"
    import -window root "$artefacts/items-editor.png"
    # Save stands at the top of the control pane, 300 pixels wide on the window's right,
    # below the window's menu bar.
    width=$(xwininfo -id "$item" | awk '/Width:/ {print $NF}')
    xdotool mousemove --window "$item" $((width - 300 + 255)) 60 click 1
    saver=$(wait_window "^Save") || fail "no save dialog"
    type_to "$saver" Return || fail "the save dialog never had the focus"
    # The editor by its id: a name search can miss a window while the save dialog goes.
    wait_window_gone_id "$item" || fail "the item editor stayed"
    saved="$home/app/data/Structure/duck.vn3"
    wait_file "$saved" || fail "the item is not in the structure folder: $(find "$home/app/data" -newer "$log" -name '*.vn3')"
    grep -q "PNG" "$saved" || fail "the item has no icon"
    # The browser shows one cell more, drawn from the icon, and the count changes.
    deadline=$((SECONDS + kPatience))
    changed=0
    while [ $SECONDS -lt $deadline ]; do
        import -window "$browser" "$scratch/after.png"
        changed=$(compare -metric AE "$scratch/before.png" "$scratch/after.png" null: 2>&1 || true)
        [ "${changed%%.*}" -ge 100 ] 2>/dev/null && break
        sleep 0.2
    done
    import -window root "$artefacts/items.png"
    [ "${changed%%.*}" -ge 100 ] || fail "the browser did not show the item ($changed pixels changed)"
    kill -TERM $pid
    wait_exit $pid
    [ "$code" = 0 ] || fail "exit code $code"
    ;;
windows)
    own_display_with_window_manager "$scratch/display"
    deadline=$((SECONDS + kPatience))
    # A copy: the running trains change the layout, and quitting saves it.
    cp "$folder/Samples/Demo Layout.vnl" "$scratch/"
    touch -d '1 hour ago' "$scratch/Demo Layout.vnl"
    touch "$scratch/started"
    "$program" "$scratch/Demo Layout.vnl" > "$log" 2>&1 &
    pid=$!
    editor=$(wait_window "^Demo Layout.vnl : \(20\*14\)$") || fail "the demo layout did not open"
    tools=()
    for name in "Track Items" "Vehicles" "Structures" "Landscape" "Light" "Control"; do
        tools+=("$(wait_window "^$name\$")") || fail "no window $name"
    done
    # Each panel from the Window menu, by the keyboard; the downs count the enabled items
    # above the panel's.
    for entry in "Management:4" "Trains:5" "Switches:6" "Custom Track:11"; do
        name=${entry%:*}
        choose "$editor" alt+w --repeat "${entry#*:}" Down key Return
        tools+=("$(wait_window "^$name\$")") || fail "no window $name from the Window menu"
    done
    # The frames as the window manager draws them: the window and its decorations.
    frames=
    for id in "${tools[@]}"; do
        extents=$(xprop -id "$id" _NET_FRAME_EXTENTS | tr -dc '0-9,\n')
        frames+="$(xdotool getwindowname "$id") $(xwininfo -id "$id" | awk -v e="$extents" '
            BEGIN { split(e, m, ",") }
            /Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF} /Width:/ {w=$NF} /Height:/ {h=$NF}
            END {print x - m[1], y - m[3], x + w + m[2], y + h + m[4]}')"$'\n'
    done
    screen=$(xwininfo -root | awk '/Width:/ {w=$NF} /Height:/ {h=$NF} END {print w, h}')
    import -window root "$artefacts/windows-panels.png"
    problems=$(frame_problems "$screen" "$frames")
    [ -z "$problems" ] || fail "$problems"$'\n'"$frames"
    # Names the given windows that the window manager stacks below (or above) the first one.
    stacked() {
        local side=$1 window=$2 order mine theirs
        shift 2
        order=$(xprop -root _NET_CLIENT_LIST_STACKING | grep -o '0x[0-9a-f]*')
        mine=$(grep -n "^$(printf '0x%x' "$window")\$" <<< "$order" | cut -d: -f1)
        for id in "$@"; do
            theirs=$(grep -n "^$(printf '0x%x' "$id")\$" <<< "$order" | cut -d: -f1)
            if { [ "$side" = below ] && [ "$theirs" -lt "$mine" ]; } ||
                { [ "$side" = above ] && [ "$theirs" -gt "$mine" ]; }; then
                xdotool getwindowname "$id"
            fi
        done
    }
    # Waits until the window manager has stacked none of the given windows below (or above)
    # the first one: it restacks after a click or a new window, a moment later. Prints the
    # ones still wrongly stacked when the patience runs out.
    settled() {
        local covered patience=$((SECONDS + kPatience))
        until covered=$(stacked "$@") && [ -z "$covered" ]; do
            [ $SECONDS -lt $patience ] || { echo "$covered"; return 1; }
            sleep 0.1
        done
    }
    # Clicks a window's title bar as a user does and waits until it is the active window.
    click_title() {
        local at
        at=$(xwininfo -id "$1" | awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF}
            END {print x + 200, y - 10}')
        xdotool mousemove $at click 1
        until [ "$(xprop -root _NET_ACTIVE_WINDOW | grep -o '0x[0-9a-f]*')" = "$(printf '0x%x' "$1")" ]; do
            [ $SECONDS -lt $deadline ] || fail "$(xdotool getwindowname "$1") never came to the front"
            sleep 0.1
        done
    }
    click_title "$editor"
    covered=$(settled below "$editor" "${tools[@]}") || fail "a click on the editor covered: $covered"
    import -window root "$artefacts/windows-editor-clicked.png"
    type_to "$editor" ctrl+t || fail "the editor never had the focus"
    view=$(wait_window "^3D View$") || fail "no 3D view"
    warning=$(wait_window "^Vantorel$") || fail "no renderer warning"
    covered=$(settled above "$warning" "${tools[@]}") || fail "tool windows cover the renderer warning: $covered"
    type_to "$warning" Return || fail "the warning never had the focus"
    wait_window_gone "^Vantorel$" || fail "the warning stayed"
    click_title "$view"
    covered=$(settled below "$view" "${tools[@]}") || fail "a click on the 3D view covered: $covered"
    import -window root "$artefacts/windows-view-clicked.png"
    type_to "$view" ctrl+q || fail "the 3D view never had the focus"
    question=$(wait_window "^Vantorel$") || fail "no question about the changed layout"
    type_to "$question" Return || fail "the question never had the focus"
    wait_exit $pid
    pid=
    [ "$code" = 0 ] || fail "quitting while the trains ran ended with $code"
    [ "$scratch/Demo Layout.vnl" -nt "$scratch/started" ] || fail "the layout was not saved"
    ;;
help)
    # The desktop's opener, first on the path: it notes its arguments and opens nothing.
    mkdir "$scratch/bin"
    cat > "$scratch/bin/xdg-open" <<EOF
#!/bin/sh
printf '%s\n' "\$*" > "$scratch/opened.part" && mv "$scratch/opened.part" "$scratch/opened"
EOF
    chmod +x "$scratch/bin/xdg-open"
    PATH="$scratch/bin:$PATH" "$program" > "$log" 2>&1 &
    pid=$!
    editor=$(wait_window "^untitled : \(11\*11\)$") || fail "no untitled editor"
    type_to "$editor" F1 || fail "the editor never had the focus"
    wait_file "$scratch/opened" || fail "F1 asked the desktop to open nothing"
    # The page's file URL: its path, with what a URL must escape escaped.
    page=$(realpath "$folder/Help/index.html" | sed -e 's/%/%25/g' -e 's/ /%20/g' -e 's/#/%23/g' -e 's/?/%3F/g')
    opened=$(cat "$scratch/opened")
    [ "$opened" = "file://$page" ] || fail "F1 opened \"$opened\", not file://$page"
    kill -TERM $pid
    wait_exit $pid
    [ "$code" = 0 ] || fail "exit code $code"
    ;;
early)
    # SIGTERM that came before the program's first instruction: the starter holds it back
    # (blocked, so pending) across the exec, and it is due the moment the program can take
    # it.
    mkdir "$scratch/temporary" "$scratch/runtime"
    chmod 700 "$scratch/runtime"
    TMPDIR=$scratch/temporary XDG_RUNTIME_DIR=$scratch/runtime python3 -c '
import os, signal, sys
signal.pthread_sigmask(signal.SIG_BLOCK, {signal.SIGTERM})
os.kill(os.getpid(), signal.SIGTERM)
os.execv(sys.argv[1], sys.argv[1:])' "$program" > "$log" 2>&1 &
    pid=$!
    deadline=$((SECONDS + kPatience))
    while kill -0 $pid 2> /dev/null; do
        [ $SECONDS -lt $deadline ] || fail "the program did not end"
        find_windows --all --onlyvisible --pid $pid --name "^untitled" > /dev/null &&
            fail "the program started as if no signal had come"
        sleep 0.1
    done
    wait_exit $pid
    [ "$code" = 0 ] || fail "exit code $code"
    store | grep -q '^wind\\11100=' && fail "the start went on to the editor"
    left=$(find "$scratch/temporary" -mindepth 1)
    [ -z "$left" ] || fail "temporary files left behind: $left"
    ;;
broken)
    alone=$(mktemp -d)
    cp "$program" "$alone/vantorel"
    code=0
    # Without Qt's GLX probe: a start that never draws would unload Mesa's driver at exit,
    # and the leak checker can then no longer tell the driver's own leaks from ours.
    QT_XCB_GL_INTEGRATION=none timeout $kPatience "$alone/vantorel" > "$log" 2>&1 || code=$?
    rm -rf "$alone"
    [ "$code" != 0 ] || fail "a start without resources ended with 0"
    grep -q "^vantorel: the menus could not be read" "$log" || fail "no reason on standard error"
    ;;
*)
    fail "unknown case"
    ;;
esac
grep -q "ERROR: AddressSanitizer\|runtime error:\|LeakSanitizer" "$log" && fail "sanitizer report"
echo "ok ($case_name)"
