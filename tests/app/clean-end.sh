#!/usr/bin/env bash
# A clean end from every state a user can leave the program in. On an X server of its own
# with openbox as window manager, the built program opens a copy of the demo layout and is
# brought into a state by the keyboard and the mouse, as a user brings it; then it is ended
# in one of these ways:
#   term: SIGTERM, as the desktop sends at log-out. A modal dialog that runs its own loop
#         holds the quit until it is answered by its buttons; the About box ends by itself.
#   hup: SIGHUP, as a terminal closing at log-out sends it; as term.
#   close: Alt+F4, the window manager's close, on the layout editor. A modal dialog has the
#          focus first and takes the first Alt+F4 (its close box answers it as Cancel, or as
#          its only button); the second closes the editor.
# Either way the program ends with 0 and without a sanitizer report; it asks about the
# layout exactly when the layout changed (answered as the state says: Don't Save unless
# said otherwise), writes the layout file on Save only, offers to save a movie being
# recorded, and leaves no temporary file behind.
# Usage: clean-end.sh <program> <state> <term|close|hup> <artefact folder>
# States:
#   splash: the start-up splash stands while the item library is indexed; the program ends
#           from it without making the editor window.
#   itemeditor: Track > Import COLLADA File… has the cube in the item editor.
#   trains: the trains run in the 3D view; the layout changed (Show landscape ticked, so
#           that the question is due however far the trains have come). The first question
#           is cancelled: the program goes on, and the second end asks again.
#   movie: as trains, and 3D View > Record Movie… records; the quit offers the movie's save
#          dialog, which is cancelled.
#   panels: every panel and browser open from the Window menu, and the trains running in
#           the 3D view, as in trains.
#   preferences: Edit > Preferences… stands.
#   layoutsize: File > Layout Size… waits for an answer; after SIGTERM or SIGHUP 30 columns
#               and OK change the layout.
#   layoutinfo: File > Layout Information waits for OK.
#   texturepicker: a ground texture of the landscape panel was clicked: the texture picker
#                  waits for an answer (Cancel).
#   about: Help > About Vantorel stands.
#   glinfo: Help > OpenGL Information waits for OK.
#   chooser: File > Open… waits for a file (Cancel).
#   terrain: Landscape > New Random Terrain changed the layout; the question is answered
#            Save, and the layout file is written.
#   fog: Fog ticked on the landscape panel's Environment tab changed the layout; the
#        question is answered Save, and the layout file is written.
set -euo pipefail

program=$1
state=$2
end=$3
artefacts=$4
case_name=$state.$end
mkdir -p "$artefacts"
log=$artefacts/$case_name.log
source "$(dirname "$0")/program-support.sh"
folder=$(dirname "$program")

new_user_on_own_display

# The layout, an hour old, so that a write shows in its time as well as its bytes.
layout="$scratch/layouts/Demo Layout.vnl"
cp "$folder/Samples/Demo Layout.vnl" "$layout"
touch -d '1 hour ago' "$layout"
layout_time=$(stat -c %Y "$layout")
layout_folder=$(ls -A "$scratch/layouts")

# What the state leaves for the end: the modal window that has the focus ("" none), the
# xdotool commands that answer it after SIGTERM, %d standing for its id ("" when the quit
# does not wait for it), whether the layout changed, the answers to the save questions in
# turn, and whether a movie records.
modal=
answer=
changed=
answers=(dont)
movie=

# Whether the program is held (SIGSTOP) until it is ended.
held=

"$program" "$layout" > "$log" 2>&1 &
pid=$!
if [ "$state" = splash ]; then
    # The splash closes by itself, three seconds after the indexing: the program is held
    # at each look for it, so that once it is seen it stands until the end.
    deadline=$((SECONDS + kPatience))
    until kill -STOP $pid && find_windows --onlyvisible --name "^About Vantorel$" > /dev/null; do
        kill -CONT $pid 2> /dev/null || fail "the program ended before its splash"
        [ $SECONDS -lt $deadline ] || fail "no splash"
        sleep 0.1
    done
    held=yes
else
    editor=$(wait_window "^Demo Layout.vnl : \(20\*14\)$") || fail "the demo layout did not open"
fi

case $state in
splash) ;;
itemeditor)
    choose "$editor" alt+t Up Return
    chooser=$(wait_window "^Open$") || fail "no open dialog"
    timeout $kPatience xdotool windowfocus --sync "$chooser" || fail "the open dialog never had the focus"
    xdotool type /usr/share/assimp/models/Collada/cube_triangulate.dae
    xdotool key Return
    # The previews warn about the renderer first.
    item=
    deadline=$((SECONDS + kPatience))
    while [ -z "$item" ]; do
        [ $SECONDS -lt $deadline ] || fail "no item editor"
        warning=$(shown_warning)
        if [ -n "$warning" ]; then
            answer_warning "$warning"
            continue
        fi
        item=$(find_windows --onlyvisible --name "^Item Editor$" | head -1 || true)
        sleep 0.1
    done
    ;;
trains | movie | panels)
    if [ "$state" = panels ]; then
        # The downs count the enabled items below the menu's first.
        for entry in "Management:4" "Trains:5" "Switches:6" "Custom Track:11" "Commands:12"; do
            choose "$editor" alt+w --repeat "${entry#*:}" Down key Return
            wait_window "^${entry%:*}\$" > /dev/null || fail "no window ${entry%:*} from the Window menu"
        done
    fi
    change_layout
    changed=yes
    start_trains
    if [ "$state" = movie ]; then
        choose "$view" alt+d Up Return
        settings=$(wait_window "^Movie Settings$") || fail "no movie settings"
        type_to "$settings" Return || fail "the movie settings never had the focus"
        wait_window "^Movie$" > /dev/null || fail "no recording panel"
        movie=yes
    fi
    [ "$state" = trains ] && answers=(cancel dont)
    ;;
preferences)
    choose "$editor" alt+e Up Return
    modal=$(wait_window "^Preferences$") || fail "no preferences"
    ;;
layoutsize)
    modal=$(open_layout_size "$editor") || fail "no layout size dialog with the focus"
    # 30 columns in the columns field, and OK: the layout changes.
    answer="mousemove --window %d 135 30 click 1 key ctrl+a 3 0 Return"
    [ "$end" != close ] && changed=yes
    ;;
layoutinfo)
    choose "$editor" alt+f Up Up Return
    modal=$(wait_window "^Layout Information$") || fail "no layout information"
    answer="key Return"
    ;;
texturepicker)
    panel=$(wait_window "^Landscape$") || fail "no landscape panel"
    # The Environment tab, then the first ground texture.
    xdotool mousemove --window "$panel" 165 20 click 1
    xdotool mousemove --window "$panel" 42 208 click 1
    modal=$(wait_window "^Ground Texture$") || fail "no texture picker"
    # Its Cancel button: the picker takes no keys.
    answer="mousemove --window %d 153 275 click 1"
    ;;
about)
    choose "$editor" alt+h Up Return
    modal=$(wait_window "^About Vantorel$") || fail "no about box"
    ;;
glinfo)
    choose "$editor" alt+h Up Up Return
    modal=$(wait_window "^OpenGL Information$") || fail "no OpenGL information"
    answer="key Return"
    ;;
chooser)
    type_to "$editor" ctrl+o || fail "the editor never had the focus"
    modal=$(wait_window "^Open$") || fail "no open dialog"
    answer="key Escape"
    ;;
terrain)
    choose "$editor" alt+n Down Return
    wait_chosen "$editor" alt+n
    changed=yes
    answers=(save)
    ;;
fog)
    panel=$(wait_window "^Landscape$") || fail "no landscape panel"
    # The Environment tab, then its Fog box.
    xdotool mousemove --window "$panel" 165 20 click 1
    xdotool mousemove --window "$panel" 127 135 click 1
    changed=yes
    answers=(save)
    ;;
*)
    fail "unknown state"
    ;;
esac
import -window root "$artefacts/$case_name.png" || true

# Makes the window the window manager's active one, which Alt+F4 closes.
activate() {
    timeout $kPatience xdotool windowactivate --sync "$1" > /dev/null 2>&1
}

# Ends the program the row's way.
end_program() {
    case $end in
    term | hup)
        kill -s "${end^^}" $pid
        # A held program takes the signal as it goes on.
        [ -z "$held" ] || kill -CONT $pid
        held=
        if [ -n "$modal" ] && [ -n "$answer" ]; then
            timeout $kPatience xdotool windowfocus --sync "$modal" || fail "the dialog went before it was answered"
            xdotool ${answer//%d/$modal}
        fi
        ;;
    close)
        if [ -n "$modal" ]; then
            activate "$modal" || fail "the dialog never became active"
            xdotool key alt+F4
            wait_window_gone_id "$modal" || fail "Alt+F4 left the dialog"
            modal=
        fi
        activate "$editor" || fail "the editor never became active"
        xdotool key alt+F4
        ;;
    *)
        fail "unknown end"
        ;;
    esac
}

# The save question (its layout's width) and the movie's save dialog are answered as they
# come until the program ends; anything else that comes up fails the row.
kQuestionWidth=460
asked=0
offered=0
end_program
deadline=$((SECONDS + kPatience))
while kill -0 $pid 2> /dev/null; do
    [ $SECONDS -lt $deadline ] || fail "the program did not end"
    question=$(find_windows --onlyvisible --name "^Vantorel$" | head -1 || true)
    if [ -n "$question" ]; then
        import -window root "$artefacts/$case_name-question.png" || true
        width=$({ xwininfo -id "$question" 2> /dev/null || true; } | awk '/Width:/ {print $NF}')
        [ "$width" = $kQuestionWidth ] || fail "a message came up at the end"
        [ $asked -lt ${#answers[@]} ] || fail "asked again about the layout"
        [ -n "$changed" ] || fail "asked about an unchanged layout"
        timeout $kPatience xdotool windowfocus --sync "$question" || fail "the question never had the focus"
        case ${answers[$asked]} in
        # Don't Save stands at the question's left.
        dont) xdotool mousemove --window "$question" 75 131 click 1 ;;
        cancel) xdotool key Escape ;;
        save) xdotool key Return ;;
        esac
        wait_window_gone_id "$question" || fail "the question stayed"
        asked=$((asked + 1))
        if [ "${answers[$((asked - 1))]}" = cancel ]; then
            # The program goes on with the layout as it was; the next end asks again.
            kill -0 $pid 2> /dev/null || fail "Cancel ended the program"
            end_program
        fi
        continue
    fi
    saver=$(find_windows --onlyvisible --name "^Save" | head -1 || true)
    if [ -n "$saver" ]; then
        [ -n "$movie" ] || fail "a save dialog came up at the end"
        [ $offered = 0 ] || fail "the movie was offered twice"
        type_to "$saver" Escape || fail "the movie's save dialog never had the focus"
        wait_window_gone_id "$saver" || fail "the movie's save dialog stayed"
        offered=1
        continue
    fi
    sleep 0.1
done
wait_exit $pid
pid=
[ "$code" = 0 ] || fail "exit code $code"
grep -q "ERROR: AddressSanitizer\|runtime error:\|LeakSanitizer" "$log" && fail "sanitizer report"
if [ -n "$changed" ]; then
    [ $asked = ${#answers[@]} ] || fail "asked $asked times about the changed layout"
else
    [ $asked = 0 ] || fail "asked about an unchanged layout"
fi
[ -z "$movie" ] || [ $offered = 1 ] || fail "the movie being recorded was not offered for saving"
if [ "${answers[-1]}" = save ]; then
    [ "$(stat -c %Y "$layout")" -gt "$layout_time" ] || fail "Save did not write the layout"
    cmp -s "$layout" "$folder/Samples/Demo Layout.vnl" && fail "Save wrote the layout unchanged"
else
    [ "$(stat -c %Y "$layout")" = "$layout_time" ] || fail "the layout was written without Save"
    cmp -s "$layout" "$folder/Samples/Demo Layout.vnl" || fail "the layout's bytes changed without Save"
    [ "$(ls -A "$scratch/layouts")" = "$layout_folder" ] || fail "files were written beside the layout"
fi
# Ended from the splash, the program never made the editor, which stores its bounds as it
# closes.
if [ "$state" = splash ]; then
    grep -q '^wind\\11100=' "$XDG_CONFIG_HOME/Vantorel/Vantorel.ini" && fail "the start went on past the splash"
fi
left=$(find "$TMPDIR" -mindepth 1)
[ -z "$left" ] || fail "temporary files left behind: $left"
echo "ok ($case_name)"
