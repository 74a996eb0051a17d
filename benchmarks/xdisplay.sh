# Sourced by the benchmark scripts that run on an X11 display of their own: a fresh Xvfb
# with the openbox window manager, as a desktop has one, and its ending. The caller sets
# $out (a scratch folder, where the servers' logs go) and installs a trap that calls
# stop_x_display. After start_x_display: $display (":N"), $xvfb_pid and $wm_pid.

xvfb_pid=
wm_pid=
display=

# Leaves the script when a tool the display needs is missing.
need_x_tools() {
  local tool
  for tool in Xvfb xprop openbox; do
    command -v "$tool" >/dev/null || {
      echo "$tool is missing: bash scripts/setup.sh installs it (or apt-get install xvfb x11-utils openbox)" >&2
      exit 2
    }
  done
}

# Ends a process of ours and waits for it a little (an X server removes its lock file as
# it goes); a process that does not end is killed.
stop_process() {
  [ -n "$1" ] || return 0
  kill "$1" 2>/dev/null || return 0
  for _ in $(seq 50); do kill -0 "$1" 2>/dev/null || return 0; sleep 0.1; done
  kill -9 "$1" 2>/dev/null || true
}

stop_x_display() {
  stop_process "$wm_pid"
  stop_process "$xvfb_pid"
}

# A fresh X server on the first free display of those given (by default from :100 up, clear
# of the displays people start by hand); it writes the display's number when it is ready.
# Then its window manager, running once it names itself on the root window: on a loaded
# machine that can take a while, and an openbox that ended before it got there is started
# again (for up to 30 s). A display left without one is said.
start_x_display() {
  local n fd
  display=
  for n in ${1:-$(seq 100 199)}; do
    [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] && continue
    : >"$out/display"
    exec {fd}>"$out/display"
    Xvfb ":$n" -displayfd "$fd" -screen 0 1280x1024x24 -nolisten tcp >"$out/xvfb.log" 2>&1 &
    xvfb_pid=$!
    exec {fd}>&-
    for _ in $(seq 100); do
      [ -s "$out/display" ] && break
      kill -0 "$xvfb_pid" 2>/dev/null || break
      sleep 0.1
    done
    if [ -s "$out/display" ]; then display=:$n; break; fi
    stop_process "$xvfb_pid"
    xvfb_pid=
  done
  [ -n "$display" ] || { echo "Xvfb did not start:" >&2; cat "$out/xvfb.log" >&2; exit 1; }
  local wm_deadline=$((SECONDS + 30))
  while [ $SECONDS -lt $wm_deadline ]; do
    if [ -z "$wm_pid" ] || ! kill -0 "$wm_pid" 2>/dev/null; then
      DISPLAY=$display openbox >>"$out/openbox.log" 2>&1 &
      wm_pid=$!
    fi
    DISPLAY=$display timeout 5 xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
    sleep 0.1
  done
  echo "note: openbox did not start on $display; the X11 runs have no window manager" >&2
}
