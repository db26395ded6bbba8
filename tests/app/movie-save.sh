#!/usr/bin/env bash
# A movie whose save fails is offered again. On an X server of its own with openbox, the
# built program opens a copy of the demo layout, starts its trains (the 3D view opens) and
# records a movie (3D View > Record Movie…, the settings taken with Return). Once frames
# are recorded the 3D view is closed by the window manager: the save dialog asks where the
# movie goes. A place in a missing folder shows the message, then the save dialog again;
# a good place there takes the movie, whose frames FFmpeg's ffprobe counts. The recording's
# temporary file goes with the save; last SIGTERM ends the program cleanly.
# Usage: movie-save.sh <program> <artefact folder>
set -euo pipefail

program=$1
artefacts=$2
case_name=save
mkdir -p "$artefacts"
log=$artefacts/$case_name.log
source "$(dirname "$0")/program-support.sh"
folder=$(dirname "$program")

new_user_on_own_display
layout="$scratch/layouts/Demo Layout.vnl"
cp "$folder/Samples/Demo Layout.vnl" "$layout"
missing="$scratch/no such folder/a.mov"
movie="$scratch/layouts/a.mov"

# The size of the recording's temporary file, once there is one.
recording_size() {
    local file
    file=$(find "$TMPDIR" -name '*.temp' ! -name '._*' | head -1)
    [ -n "$file" ] && stat -c %s "$file"
}

# Waits for the save dialog, gives it the place and waits until it has gone.
save_movie_at() {
    local saver
    saver=$(wait_window "^Save As$") || fail "no save dialog for the movie"
    timeout $kPatience xdotool windowfocus --sync "$saver" || fail "the save dialog never had the focus"
    xdotool key ctrl+a
    xdotool type "$1"
    xdotool key Return
    wait_window_gone_id "$saver" || fail "the save dialog stayed"
}

"$program" "$layout" > "$log" 2>&1 &
pid=$!
editor=$(wait_window "^Demo Layout.vnl : \(20\*14\)$") || fail "the demo layout did not open"
start_trains
choose "$view" alt+d Up Return
settings=$(wait_window "^Movie Settings$") || fail "no movie settings"
type_to "$settings" Return || fail "the movie settings never had the focus"
wait_window "^Movie$" > /dev/null || fail "no recording panel"

# Frames are recorded once the temporary file has grown after it was first seen.
deadline=$((SECONDS + kPatience))
until first=$(recording_size); do
    [ $SECONDS -lt $deadline ] || fail "no recording file"
    sleep 0.1
done
until [ "$(recording_size)" -gt "$first" ]; do
    [ $SECONDS -lt $deadline ] || fail "no frame recorded"
    sleep 0.1
done

type_to "$view" alt+F4 || fail "the 3D view never had the focus"
save_movie_at "$missing"
message=$(wait_window "^Vantorel$") || fail "no message for the failed save"
import -window root "$artefacts/$case_name-message.png" || true
recording_size > /dev/null || fail "the recording was removed after the failed save"
type_to "$message" Return || fail "the message never had the focus"
wait_window_gone_id "$message" || fail "the message stayed"
save_movie_at "$movie"
wait_window_gone "^3D View$" || fail "the 3D view stayed"
[ -f "$movie" ] || fail "the movie was not saved"
[ -e "$scratch/no such folder" ] && fail "the missing folder was made"
recording_size > /dev/null && fail "the recording's temporary file stayed"
frames=$(ffprobe -v error -count_frames -select_streams v:0 -show_entries stream=nb_read_frames -of csv=p=0 "$movie")
[ "$frames" -gt 0 ] || fail "ffprobe read no frames from the movie: $frames"

end_without_saving
echo "ok ($case_name, $frames frames)"
