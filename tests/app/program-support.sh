# Helpers of the program tests, which start the built program as a user would: waiting
# for windows and the program's end, typing to a window, and an X server of their own with
# a window manager. Sourced by the test scripts, which set case_name, artefacts and log
# first.

# Removed at the end of the run; the X server and the window manager a run started end
# with it.
cleanup_paths=()
xserver=
wm=
clean_up() {
    [ -z "$wm$xserver" ] || kill $wm $xserver 2> /dev/null
    rm -rf "${cleanup_paths[@]}"
}
trap clean_up EXIT

pid=
fail() {
    # What the screen showed, for the record.
    [ -z "${DISPLAY:-}" ] || import -window root "$artefacts/$case_name-failed.png" 2> /dev/null || true
    # A program that hangs is not left behind.
    [ -z "$pid" ] || kill -KILL "$pid" 2>/dev/null || true
    echo "FAIL ($case_name): $*" >&2
    cat "$log" >&2 || true
    exit 1
}

# Every wait below waits for a state (a window, its focus, the program's end) and gives up
# only after kPatience seconds, which no run reaches unless the state never comes.
kPatience=240

# The program's windows that xdotool's search finds for the arguments, one id a line;
# fails when there are none. xdotool ends its search with the same status 1 when a window
# it walks is destroyed meanwhile (an X error) as when nothing matches: such a search is
# repeated, so that a window that stands is never taken for gone.
find_windows() {
    local out
    while out=$(xdotool search "$@" 2>&1); [[ $out == *"X Error"* ]]; do :; done
    out=$(grep -x '[0-9][0-9]*' <<< "$out" || true)
    [ -n "$out" ] && echo "$out"
}

# Waits for a visible window whose name matches; prints its id.
wait_window() {
    local deadline=$((SECONDS + kPatience))
    while [ $SECONDS -lt $deadline ]; do
        id=$(find_windows --onlyvisible --name "$1" | head -1 || true)
        if [ -n "$id" ]; then
            echo "$id"
            return 0
        fi
        sleep 0.1
    done
    return 1
}

# Waits until the window of the id is no longer visible.
wait_window_gone_id() {
    local deadline=$((SECONDS + kPatience)) info
    while [ $SECONDS -lt $deadline ]; do
        # Read whole: a pipe into grep -q could end xwininfo early, and pipefail would then
        # take a shown window for gone.
        info=$(xwininfo -id "$1" 2> /dev/null || true)
        [[ $info == *IsViewable* ]] || return 0
        sleep 0.1
    done
    return 1
}

# Waits until no visible window's name matches.
wait_window_gone() {
    local deadline=$((SECONDS + kPatience))
    while [ $SECONDS -lt $deadline ]; do
        find_windows --onlyvisible --name "$1" > /dev/null || return 0
        sleep 0.1
    done
    return 1
}

# Waits for a file to stand.
wait_file() {
    local deadline=$((SECONDS + kPatience))
    while [ $SECONDS -lt $deadline ]; do
        [ -f "$1" ] && return 0
        sleep 0.1
    done
    return 1
}

# Gives the window the keyboard focus, waits until it has it, and types the keys as the
# keyboard does (XTEST): the keys go to the focused window, so a window that closes on
# the key press leaves nothing for the release to miss.
type_to() {
    timeout $kPatience xdotool windowfocus --sync "$1" || return 1
    xdotool key "$2"
}

# Waits for the program to end; its exit code is left in $code.
wait_exit() {
    code=timeout
    local deadline=$((SECONDS + kPatience))
    while [ $SECONDS -lt $deadline ]; do
        if ! kill -0 "$1" 2>/dev/null; then
            code=0
            wait "$1" || code=$?
            return 0
        fi
        sleep 0.1
    done
    kill -KILL "$1"
}

# Moves the case onto an X server of its own with a window manager (openbox), as users run
# the program: the test run's shared server has none, so that other tests place windows
# exactly. Waits until the window manager is ready. The display's number is written to
# the file of the first argument.
own_display_with_window_manager() {
    local display_file=$1
    # -noreset: the server resets whenever its last client leaves, and the window manager
    # or the program connecting during that reset is dropped.
    Xvfb -displayfd 3 -screen 0 1600x1000x24 -nolisten tcp -noreset 3> "$display_file" 2> /dev/null &
    xserver=$!
    local deadline=$((SECONDS + kPatience))
    until grep -q '^[0-9]' "$display_file" 2> /dev/null; do
        [ $SECONDS -lt $deadline ] && kill -0 $xserver 2> /dev/null || fail "no X server"
        sleep 0.1
    done
    export DISPLAY=:$(head -1 "$display_file")
    openbox > /dev/null 2>&1 &
    wm=$!
    # The window manager is ready once it names its check window on the root window.
    until xprop -root _NET_SUPPORTING_WM_CHECK 2> /dev/null | grep -q 'window id'; do
        [ $SECONDS -lt $deadline ] && kill -0 $wm 2> /dev/null || fail "no window manager"
        sleep 0.1
    done
}

# A new user's folders in a scratch folder removed at the end (configuration, runtime, the
# program's temporary folder, and "layouts" for the case's files), on an X server of its own
# with a window manager.
new_user_on_own_display() {
    scratch=$(mktemp -d)
    cleanup_paths+=("$scratch")
    mkdir -p "$scratch/config" "$scratch/temporary" "$scratch/runtime" "$scratch/layouts"
    chmod 700 "$scratch/runtime"
    export XDG_CONFIG_HOME=$scratch/config
    export XDG_RUNTIME_DIR=$scratch/runtime
    # The program's temporary folder, and the files it makes there, end with it.
    export TMPDIR=$scratch/temporary
    own_display_with_window_manager "$scratch/display"
}

# File > Layout Size… from the editor's keyboard: Alt+F opens the File menu; from its end,
# Quit, Layout Information, Layout Size…. Prints the dialog's id once it has the focus.
open_layout_size() {
    local dialog
    type_to "$1" alt+f || return 1
    xdotool key Up Up Up Return
    dialog=$(wait_window "^Layout Size$") || return 1
    timeout $kPatience xdotool windowfocus --sync "$dialog" || return 1
    echo "$dialog"
}

# The program's menus shown now, one id a line, sorted. A menu is the program's only kind of
# window that the window manager does not manage (override-redirect), which tells it from
# the windows that come and go meanwhile.
shown_menus() {
    local id info
    for id in $(find_windows --onlyvisible --pid "$pid" || true); do
        info=$(xwininfo -id "$id" 2> /dev/null || true)
        if [[ $info == *"Override Redirect State: yes"* ]]; then echo "$id"; fi
    done | sort
}

# Opens a menu of the window's menu bar by its Alt key, waits until it is up (its id is left
# in menu_ids) and types the keys that choose the item; the menu opens with its first item
# chosen.
choose() {
    local window=$1 menu=$2 before deadline=$((SECONDS + kPatience))
    shift 2
    before=$(shown_menus)
    type_to "$window" "$menu" || fail "$(xdotool getwindowname "$window") never had the focus"
    until menu_ids=$(comm -13 <(echo "$before") <(shown_menus)) && [ -n "$menu_ids" ]; do
        [ $SECONDS -lt $deadline ] || fail "no menu for $menu"
        sleep 0.1
    done
    xdotool key "$@"
}

# Waits until the program has carried out the item chosen last: the program takes events
# in turn, so once the menu it is given next is up, the item before it is done. Escape
# closes that menu again, and the wait ends when that menu's window has gone, whatever
# other window comes or goes meanwhile.
wait_chosen() {
    local id
    choose "$1" "$2" Escape
    for id in $menu_ids; do
        wait_window_gone_id "$id" || fail "the menu for $2 stayed"
    done
}

# Mesa's software renderer has no hardware acceleration: the 3D views warn first, in a
# modal "Vantorel" window (a progress window of that name is no modal one). Prints its id
# when one stands.
shown_warning() {
    local id
    for id in $(find_windows --onlyvisible --name "^Vantorel$" || true); do
        if xprop -id "$id" _NET_WM_STATE 2> /dev/null | grep -q _NET_WM_STATE_MODAL; then
            echo "$id"
            return
        fi
    done
}

# Answers a warning that stands.
answer_warning() {
    type_to "$1" Return || fail "the warning never had the focus"
    wait_window_gone_id "$1" || fail "the warning stayed"
}

# Ticks Show landscape in the editor's toolbar: the layout changed.
change_layout() {
    xdotool mousemove --window "$editor" 750 38 click 1
}

# Waits for the 3D view to open and answers its renderer warning.
view_opened() {
    local warning= deadline=$((SECONDS + kPatience))
    view=$(wait_window "^3D View$") || fail "no 3D view"
    until [ -n "$warning" ]; do
        [ $SECONDS -lt $deadline ] || fail "no renderer warning"
        sleep 0.1
        warning=$(shown_warning)
    done
    answer_warning "$warning"
}

# Starts the trains from the editor; the 3D view opens.
start_trains() {
    type_to "$editor" ctrl+t || fail "the editor never had the focus"
    view_opened
}

# Ends the program by SIGTERM, its changed layout's question answered with Don't Save (at
# the question's left): it ends with 0, without a sanitizer report, and leaves no temporary
# file behind.
end_without_saving() {
    local id deadline=$((SECONDS + kPatience))
    kill -TERM $pid
    while kill -0 $pid 2> /dev/null; do
        [ $SECONDS -lt $deadline ] || fail "the program did not end"
        id=$(shown_warning)
        if [ -n "$id" ]; then
            timeout $kPatience xdotool windowfocus --sync "$id" || fail "the question never had the focus"
            xdotool mousemove --window "$id" 75 131 click 1
            wait_window_gone_id "$id" || fail "the question stayed"
        fi
        sleep 0.1
    done
    wait_exit $pid
    pid=
    [ "$code" = 0 ] || fail "exit code $code"
    grep -q "ERROR: AddressSanitizer\|runtime error:\|LeakSanitizer" "$log" && fail "sanitizer report"
    left=$(find "$TMPDIR" -mindepth 1)
    [ -z "$left" ] || fail "temporary files left behind: $left"
}
