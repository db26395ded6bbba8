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

# Waits for a visible window whose name matches; prints its id.
wait_window() {
    local deadline=$((SECONDS + kPatience))
    while [ $SECONDS -lt $deadline ]; do
        id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1 || true)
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
    local deadline=$((SECONDS + kPatience))
    while [ $SECONDS -lt $deadline ]; do
        xwininfo -id "$1" 2>/dev/null | grep -q "IsViewable" || return 0
        sleep 0.1
    done
    return 1
}

# Waits until no visible window's name matches.
wait_window_gone() {
    local deadline=$((SECONDS + kPatience))
    while [ $SECONDS -lt $deadline ]; do
        xdotool search --onlyvisible --name "$1" > /dev/null 2>&1 || return 0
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
