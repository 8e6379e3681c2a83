#!/usr/bin/env bash
# Measures the processor time the game takes while a player leaves it alone: the untouched
# main menu, a paused level and a window that has lost the focus, each over SECONDS seconds
# (default 60) under Xvfb, as a percentage of one core (all the program's threads: the main
# thread, the GL driver's and the sound mixer's) with the load average, the game's own frame
# times of the last five seconds ("app/@log_frame_times") and each kind of thread's share.
# Prints the lines per case; ROUNDS (default 1) runs repeat every case for the spread;
# PARTS="menu" (default "menu level") leaves the level out; UNFOCUSED=0 the unfocused window.
# BUILD_DIR names another build; NO_BUILD=1 takes it as it is.
# Usage: scripts/idle_cpu.sh [2d|3d ...]   (default: both; the optimised build in build-rel)
# Needs xvfb-run and xdotool (scripts/deps.sh test).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BUILD_DIR:-build-rel}
seconds=${SECONDS_EACH:-60}
rounds=${ROUNDS:-1}
unfocused=${UNFOCUSED:-1}
modes=("$@")
[ ${#modes[@]} -gt 0 ] || modes=(2d 3d)
if [ -z "${NO_BUILD:-}" ]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTARVO_TESTS=OFF >/dev/null
  cmake --build "$build" -j "${BUILD_JOBS:-6}" --target findwell democontent >/dev/null
fi
findwell=$(realpath "$build/main/findwell")
democontent=$(realpath "$build/tools/democontent/democontent")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$democontent" "$work/demo" >/dev/null

# One run: the program folder, the driver, the three measures written to $dir/cpu.txt.
# With "level" the menu opens the first level at once and the level is paused; otherwise the
# menu is left alone, then the window loses the focus.
run_mode() {
  local mode=$1 dir=$2 part=$3 is3d=false actions=""
  [ "$part" = level ] && actions=' play_all_game_actions="true"'
  [ "$mode" = 3d ] && is3d=true
  rm -rf "$dir"
  cp -R "$work/demo" "$dir"
  # The program finds its data beside itself.
  ln "$findwell" "$dir/findwell" 2>/dev/null || cp "$findwell" "$dir/findwell"
  mkdir -p "$dir/config" "$dir/home/Tarvo77/Findwell/Demo/config"
  # The frame times go to the log, which the rules file opens.
  printf '<?xml version="1.0" encoding="windows-1251"?>\r\n<root>\r\n  <debug skip_logo="true"%s/>\r\n  <app log_frame_times="true"/>\r\n</root>\r\n' \
    "$actions" >"$dir/config/config.cfg.xml"
  printf '[!] =*\n[*] e=* w=* i=*\n' >"$dir/findwell.log.ini"
  printf '<?xml version="1.0" encoding="windows-1251"?>\r\n<root>\r\n  <screen full_screen="false" acceleration_3d="%s"/>\r\n</root>\r\n' \
    "$is3d" >"$dir/home/Tarvo77/Findwell/Demo/config/config_user.cfg.xml"
  # The menu's night animation follows the clock.
  rm -f "$dir/Data/Gui/Screens/MainMenu/animation_night.a3d"
  # The demo level's story dialog would stand between the menu and the level.
  sed -i 's/ start_dialog_id="[^"]*"//' "$dir/Data/Logic/Levels/demo.xml"
  cat >"$dir/drive.sh" <<EOF
#!/bin/bash
cd "\$(dirname "\$0")"
./findwell 2> findwell.err & pid=\$!
log=home/Tarvo77/Findwell/Demo/findwell.log
wait_for() {
  n=0
  until [ "\$(cat \$log 2> /dev/null | grep -c "\$1")" -ge "\${2:-1}" ]; do
    n=\$((n + 1)); [ \$n -ge 240 ] && { echo "no \$1" >> cpu.txt; kill -9 \$pid; exit 1; }
    sleep 0.5
  done
  sleep 3
}
# Each thread's name (numbers of a pool left out) and processor ticks.
thread_ticks() {
  for t in /proc/\$pid/task/*; do
    echo "\$(basename \$t) \$(sed 's/[-0-9]*\$//; s/ /_/g' \$t/comm) \$(awk '{print \$14 + \$15}' \$t/stat)"
  done | sort
}
# Processor ticks of every thread of the program over the given seconds, as % of one core,
# with the machine's load average at the end; then the share of each kind of thread.
measure() {
  local hz=\$(getconf CLK_TCK) a b
  a=\$(awk '{print \$14 + \$15}' /proc/\$pid/stat)
  thread_ticks > ticks-before
  sleep $seconds
  b=\$(awk '{print \$14 + \$15}' /proc/\$pid/stat)
  thread_ticks > ticks-after
  echo "\$1 \$(awk -v d=\$((b - a)) -v hz=\$hz -v s=$seconds 'BEGIN { printf "%.1f", 100 * d / hz / s }') (load \$(cut -d' ' -f1 /proc/loadavg))" >> cpu.txt
  echo "\$1 \$(grep 'Frame times' \$log | tail -1 | sed 's/.*Frame times: //')" >> frames.txt
  echo "\$1 threads: \$(join ticks-before ticks-after | awk -v hz=\$hz -v s=$seconds '
    { use[\$2] += \$5 - \$3; n[\$2]++ }
    END { for (k in use) printf "%s %.1f %% (%d), ", k, 100 * use[k] / hz / s, n[k] }' | sed 's/, \$//')" >> frames.txt
}
wait_for 'skin_path = "menu/main"'
wid=\$(xdotool search --name 'Findwell' | head -1)
wait_for 'show effect over on "menu/dialogs/message"'
xdotool type --delay 100 Player; sleep 0.5; xdotool key Return
wait_for 'on_deactivated(), skin_path = "menu/dialogs/message"'
if [ "$part" = level ]; then
  wait_for 'GameScreen::on_activated'
  # The level's show effect takes no keys: Space again until the pause screen comes.
  n=0
  until grep -q 'skin_path = "menu/dialogs/question"' \$log; do
    n=\$((n + 1)); [ \$n -ge 12 ] && break
    xdotool key space; sleep 5
  done
  wait_for 'skin_path = "menu/dialogs/question"'
  measure paused
else
  xdotool mousemove --window "\$wid" 5 5
  sleep 2
  measure menu
  if [ "$unfocused" = 1 ]; then
# The focus to the root window: the game's window loses it.
xdotool windowfocus --sync \$(xwininfo -root | awk '/Window id/ {print \$4}') 2> /dev/null || true
sleep 6
  measure unfocused
  fi
fi
kill -TERM \$pid
wait \$pid
EOF
  chmod +x "$dir/drive.sh"
  (cd "$dir" && env XDG_DATA_HOME="$dir/home" SDL_VIDEODRIVER=x11 timeout $((seconds * 3 + 300)) \
    xvfb-run -a -s '-screen 0 1280x1024x24' ./drive.sh) || true
}

for round in $(seq 1 "$rounds"); do
  for mode in "${modes[@]}"; do
    for part in ${PARTS:-menu level}; do
      run_mode "$mode" "$work/run-$mode-$part" $part
      while read -r name value load; do
        echo "$mode $name $value % of a core $load"
      done <"$work/run-$mode-$part/cpu.txt"
      sed "s/^/$mode /" "$work/run-$mode-$part/frames.txt" 2>/dev/null || true
    done
  done
done
