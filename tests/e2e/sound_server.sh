# Sourced by the scenarios that recite, after x11_session.sh: a PulseAudio server of the
# scenario's own, as every desktop runs one, started in its folder with a null sink as its only
# output and recorded from the start; ended by its pid with the scenario. Nothing system-wide is
# touched, and no sound server that happens to run on the machine is heard.

sound_folder=$work/sound
heard_recording=$work/heard.raw

start_sound_server() {
    mkdir -p "$sound_folder/run"
    HOME=$sound_folder XDG_RUNTIME_DIR=$sound_folder/run DBUS_SESSION_BUS_ADDRESS= \
        pulseaudio -n --daemonize=no --exit-idle-time=-1 --disable-shm=true --use-pid-file=no \
        -L "module-null-sink sink_name=rec rate=44100" \
        -L "module-native-protocol-unix socket=$sound_folder/run/pulse.sock auth-anonymous=1" \
        >"$work/pulseaudio.log" 2>&1 &
    pids+=($!)
    export PULSE_SERVER=unix:$sound_folder/run/pulse.sock
    wait_for 10 "the sound server" pactl set-default-sink rec
    parec -d rec.monitor --format=s16le --channels=1 --rate=44100 --latency-msec=10 \
        >"$heard_recording" &
    pids+=($!)
}
