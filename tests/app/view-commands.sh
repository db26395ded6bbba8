#!/usr/bin/env bash
# The commands that close the 3D view, chosen while it is open and the trains run. On an X
# server of its own with openbox, the built program opens a copy of the demo layout; for
# each row the layout is changed (so every save question is due), the trains are started
# (the 3D view opens), and the row's command is chosen by the keyboard from one menu bar:
#   view: the 3D view's own menus;
#   editor: the layout editor's menus, the editor brought to the front first (the commands
#           still pass through the 3D view, which stays the target).
# Each command's dialogs are answered (the save question with Don't Save, Quit's with
# Cancel), and the row waits for what the command shows: the new or opened layout, the new
# size, the item editor (closed again by the window manager), the program still running
# after Quit's Cancel. Last the program is ended by SIGTERM: it ends with 0, without a
# sanitizer report, and leaves no temporary file behind.
# Usage: view-commands.sh <program> <view|editor> <artefact folder>
set -euo pipefail

program=$1
menus=$2
artefacts=$3
case_name=$menus
mkdir -p "$artefacts"
log=$artefacts/$case_name.log
source "$(dirname "$0")/program-support.sh"
folder=$(dirname "$program")

new_user_on_own_display

layout="$scratch/layouts/Demo Layout.vnl"
cp "$folder/Samples/Demo Layout.vnl" "$layout"
kDemoTitle="^Demo Layout.vnl : \(20\*14\)$"
kModels=/usr/share/assimp/models/Collada
# A KMZ package: its document links the cube.
kmz=$scratch/layouts/cube.kmz
python3 - "$kmz" "$kModels/cube_triangulate.dae" << 'EOF'
import sys, zipfile
with zipfile.ZipFile(sys.argv[1], "w") as package:
    package.writestr("doc.kml", "<kml><Model><Link><href>models/cube.dae</href></Link></Model></kml>")
    package.write(sys.argv[2], "models/cube.dae")
EOF

# The row's command from the row's menu bar: the menu's Alt key, then the keys to its item.
choose_command() {
    local window=$view
    if [ "$menus" = editor ]; then
        timeout $kPatience xdotool windowactivate --sync "$editor" > /dev/null 2>&1 || fail "the editor never came to the front"
        window=$editor
    fi
    choose "$window" "$@"
}

# Opens the 3D view with the trains running, on a changed layout. Only Quit's Cancel leaves
# the view open, with the trains stopped: Ctrl+T starts them again.
start_row() {
    change_layout
    type_to "$editor" ctrl+t || fail "the editor never had the focus"
    if shown "^3D View$"; then
        wait_chosen "$editor" alt+f
    else
        view=$(wait_window "^3D View$") || fail "$row: no 3D view"
    fi
}

# Preferences: no warnings about the software renderer (the 3D view's and the item
# editor's), and no shadows, which only cost the sanitizer build's drawing time.
kWarnItemEditorBox="27 184"
kWarnViewBox="27 232"
kShadowsBox="27 280"
quiet_renderer() {
    local prefs
    choose "$editor" alt+e Up Return
    prefs=$(wait_window "^Preferences$") || fail "no preferences"
    timeout $kPatience xdotool windowfocus --sync "$prefs" || fail "the preferences never had the focus"
    for box in "$kWarnItemEditorBox" "$kWarnViewBox" "$kShadowsBox"; do
        # shellcheck disable=SC2086
        xdotool mousemove --window "$prefs" $box click 1
    done
    xdotool key Return
    wait_window_gone_id "$prefs" || fail "the preferences stayed"
}

shown() { find_windows --onlyvisible --name "$1" > /dev/null; }
gone() { ! shown "$1"; }

# Answers what the command shows until the condition of the second argument holds: the
# save question (Don't Save, or Cancel in the quit row), the renderer warnings, the file
# chooser (given the path of the first argument), the layout size dialog (30 columns) and
# Preferences (OK). Questions counts the save questions answered, answered all the
# program's messages (the save question, and others such as reopening the open layout's
# question).
answer_until() {
    local path=$1 until=$2 deadline=$((SECONDS + kPatience)) id width
    questions=0
    answered=0
    until eval "$until"; do
        [ $SECONDS -lt $deadline ] || fail "$row: never came to: $until"
        kill -0 $pid 2> /dev/null || fail "$row: the program ended"
        id=$(shown_warning)
        if [ -n "$id" ]; then
            width=$({ xwininfo -id "$id" 2> /dev/null || true; } | awk '/Width:/ {print $NF}')
            if [ "$width" = "$kQuestionWidth" ]; then
                timeout $kPatience xdotool windowfocus --sync "$id" || fail "$row: the question never had the focus"
                if [ "$row" = quit ]; then xdotool key Escape; else xdotool mousemove --window "$id" 75 131 click 1; fi
                wait_window_gone_id "$id" || fail "$row: the question stayed"
                questions=$((questions + 1))
            else
                answer_warning "$id"
            fi
            answered=$((answered + 1))
            continue
        fi
        if id=$(find_windows --onlyvisible --name "^Open$" | head -1) && [ -n "$id" ]; then
            timeout $kPatience xdotool windowfocus --sync "$id" || fail "$row: the chooser never had the focus"
            xdotool type "$path"
            xdotool key Return
            wait_window_gone_id "$id" || fail "$row: the chooser stayed"
            continue
        fi
        if id=$(find_windows --onlyvisible --name "^Layout Size$" | head -1) && [ -n "$id" ]; then
            timeout $kPatience xdotool windowfocus --sync "$id" || fail "$row: the size dialog never had the focus"
            xdotool mousemove --window "$id" 135 30 click 1 key ctrl+a 3 0 Return
            wait_window_gone_id "$id" || fail "$row: the size dialog stayed"
            continue
        fi
        if id=$(find_windows --onlyvisible --name "^Preferences$" | head -1) && [ -n "$id" ]; then
            type_to "$id" Return || fail "$row: Preferences never had the focus"
            wait_window_gone_id "$id" || fail "$row: Preferences stayed"
            continue
        fi
        sleep 0.1
    done
}

# Waits until the item editor stands, then closes it by the window manager.
close_item_editor() {
    local item
    item=$(wait_window "^Item Editor$") || fail "$row: no item editor"
    timeout $kPatience xdotool windowactivate --sync "$item" > /dev/null 2>&1 || fail "$row: the item editor never came to the front"
    xdotool key alt+F4
    wait_window_gone_id "$item" || fail "$row: the item editor stayed"
}

# The save question's width tells it from the renderer warnings of the same name.
kQuestionWidth=460

"$program" "$layout" > "$log" 2>&1 &
pid=$!
editor=$(wait_window "$kDemoTitle") || fail "the demo layout did not open"
quiet_renderer

# Each row: the command's keys in its menu (a menu opens with its first item chosen; Up
# from there reaches the last), the path the chooser is given, and the condition that holds
# once the command has shown what it shows. Preferences… is chosen only while the editor is
# the front window, so only from the editor's menus.
rows=(
    "layoutsize|alt+f Up Up Up Return||shown '^Demo Layout.vnl : \\(30\\*14\\)$'"
    "new|alt+f Return||shown '^untitled : \\(11\\*11\\)$'"
    "open|alt+f Down Return|$layout|[ \$questions = 1 ] && gone '^3D View$' && shown '$kDemoTitle'"
    "recent|alt+f Down Down Right Return||[ \$answered = 1 ] && gone '^3D View$'"
    "collada|alt+t Up Return|$kModels/cube_triangulate.dae|shown '^Item Editor$'"
    "zipped|alt+t Up Up Return|$kModels/duck.zae|shown '^Item Editor$'"
    "kmz|alt+t Up Up Up Return|$kmz|shown '^Item Editor$'"
    "quit|alt+f Up Return||[ \$questions = 1 ]"
)
[ "$menus" = editor ] && rows+=("preferences|alt+e Up Return||gone '^Preferences$' && gone '^3D View$'")
for entry in "${rows[@]}"; do
    IFS='|' read -r row keys path until <<< "$entry"
    start_row
    # shellcheck disable=SC2086
    choose_command $keys
    # No message or progress window (all named "Vantorel") stands at the end either.
    answer_until "$path" "$until && gone '^Vantorel\$'"
    # The command is done once the program shows the next menu.
    wait_chosen "$editor" alt+f
    # A command that closes the 3D view leaves none standing; the program answers.
    if [ "$row" != quit ]; then
        shown "^3D View$" && fail "$row: the 3D view stayed"
    fi
    case $row in
    collada | zipped | kmz) close_item_editor ;;
    # The new layout has no trains: the demo is opened again for the next row.
    new)
        type_to "$editor" ctrl+o || fail "the editor never had the focus"
        answer_until "$layout" "shown '$kDemoTitle' && gone '^Vantorel\$'"
        ;;
    esac
    import -window root "$artefacts/$case_name-$row.png" || true
done
shown "$kDemoTitle" || fail "the demo layout is no longer open"

# A clean end: the changed layout's question is answered Don't Save.
end_without_saving
echo "ok ($case_name)"
