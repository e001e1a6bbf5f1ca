# What the Wayland scripts share, sourced after harness.sh: what a session gives a Wayland client
# (a runtime folder, a locale, no display variables); weston, headless or on its X11 backend on
# a virtual X server of its own (the only headless weston with a seat: keyboard, pointer,
# clipboard), driven by xdotool; the program as a client with its Wayland protocol log, read
# here; and where its windows lie on weston's screen.
#
# libwayland names objects interface@id in its log before 1.23 and interface#id since: the
# patterns here take both ($id). Each wait is for a line of the log, never for a time.
# shellcheck shell=bash

id='[@#][0-9]+'

# require_weston TOOL...: ends the script with status 77 when weston is missing, as failed when
# one of the tools is.
require_weston() {
  command -v weston >/dev/null || {
    echo "SKIP: weston is missing"
    exit 77
  }
  local tool
  for tool in "$@"; do
    command -v "$tool" >/dev/null || {
      echo "FAIL: $tool is missing: run scripts/install-deps.sh"
      exit 1
    }
  done
}

# Everything a session would give, made here: the runtime folder, a locale, no display.
wayland_session() {
  export XDG_RUNTIME_DIR=$work/runtime
  mkdir -m 700 "$XDG_RUNTIME_DIR"
  unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM XDG_SESSION_TYPE
  export LANG=C.UTF-8 LC_ALL=C.UTF-8
}

# start_weston NAME ARGUMENT...: weston on the socket NAME as WAYLAND_DISPLAY, once the socket
# is there; its output in $work/weston-NAME.log, shown when it does not start (status 1).
start_weston() {
  local name=$1
  shift
  weston --socket="$name" --idle-time=0 --no-config "$@" >"$work/weston-$name.log" 2>&1 &
  pids+=($!)
  socket_up() { [ -S "$XDG_RUNTIME_DIR/$1" ]; }
  if ! wait_for socket_up "$name"; then
    cat "$work/weston-$name.log"
    return 1
  fi
  export WAYLAND_DISPLAY=$name
}

# start_weston_x11: weston's X11 backend, its screen screen_width × screen_height, on an X server
# of its own (x_display) that the program never sees. The main window always covers the middle
# point of that screen.
screen_width=480
screen_height=560
start_weston_x11() {
  start_x_server 640 640
  x_display=$DISPLAY
  unset DISPLAY
  DISPLAY=$x_display start_weston x11 --backend=x11-backend.so --use-pixman \
    --width=$screen_width --height=$screen_height
}
xdo() { DISPLAY=$x_display xdotool "$@"; }

# start_client LOG [VARIABLE=VALUE...]: the program on $WAYLAND_DISPLAY in an environment of its
# own with those variables, its protocol log in LOG, which the functions below read; sets
# program_pid.
start_client() {
  log=$1
  shift
  env -i PATH="$PATH" HOME="${HOME:-/tmp}" XDG_RUNTIME_DIR="$XDG_RUNTIME_DIR" LANG=C.UTF-8 \
    LC_ALL=C.UTF-8 WAYLAND_DISPLAY="$WAYLAND_DISPLAY" WAYLAND_DEBUG=client "$@" "$program" \
    >"$log" 2>&1 &
  program_pid=$!
  pids+=($program_pid)
}

lines() { wc -l <"$log"; }
# since LINE PATTERN: the first line of the log after line LINE that matches PATTERN.
since() { tail -n +"$(($1 + 1))" "$log" | grep -m1 -E "$2"; }
# logged_since LINE PATTERN: such a line comes.
logged_since() { wait_for since "$@"; }
titled() { grep -qF "set_title(\"$1\")" "$log"; }

# surface_titled TITLE: the number of the wl_surface of the program's toplevel with that title,
# and the line of the log that made it. (A number goes to the next new object once its own is
# destroyed: the line tells from where on the number is this surface's.)
surface_titled() {
  awk -v title="set_title(\"$1\")" '
    function number(text) { gsub(/[^0-9]/, "", text); return text }
    match($0, /create_surface\(new id wl_surface[@#][0-9]+/) {
      made[number(substr($0, RSTART, RLENGTH))] = NR - 1
    }
    match($0, /new id xdg_surface[@#][0-9]+, wl_surface[@#][0-9]+/) {
      split(substr($0, RSTART, RLENGTH), part, ",")
      surface[number(part[1])] = number(part[2])
    }
    match($0, /xdg_surface[@#][0-9]+\.get_toplevel\(new id xdg_toplevel[@#][0-9]+/) {
      split(substr($0, RSTART, RLENGTH), part, "(")
      toplevel[number(part[2])] = surface[number(part[1])]
    }
    index($0, title) && match($0, /xdg_toplevel[@#][0-9]+\.set_title/) {
      found = toplevel[number(substr($0, RSTART, RLENGTH))]
      line = made[found]
    }
    END { if (found != "") print found, line; else exit 1 }' "$log"
}

# popup_surface LINE: the number of the wl_surface of the first pop-up asked for after line LINE.
popup_surface() {
  tail -n +"$(($1 + 1))" "$log" | awk '
    function number(text) { gsub(/[^0-9]/, "", text); return text }
    match($0, /new id xdg_surface[@#][0-9]+, wl_surface[@#][0-9]+/) {
      split(substr($0, RSTART, RLENGTH), part, ",")
      surface[number(part[1])] = number(part[2])
    }
    match($0, /xdg_surface[@#][0-9]+\.get_popup\(/) {
      print surface[number(substr($0, RSTART, RLENGTH))]
      found = 1
      exit
    }
    END { if (!found) exit 1 }'
}

# shown SURFACE [LINE]: a frame of that wl_surface drawn after line LINE is on weston's screen:
# weston has answered the frame callback the program asked for with it.
shown() {
  tail -n +"$((${2:-0} + 1))" "$log" | awk -v surface="$1" '
    function number(text) { gsub(/[^0-9]/, "", text); return text }
    $0 ~ ("-> wl_surface[@#]" surface "\\.frame\\(new id wl_callback[@#][0-9]+") {
      match($0, /wl_callback[@#][0-9]+/)
      asked[number(substr($0, RSTART, RLENGTH))] = 1
    }
    match($0, /wl_callback[@#][0-9]+\.done\(/) && number(substr($0, RSTART, RLENGTH)) in asked {
      found = 1
      exit
    }
    END { if (!found) exit 1 }'
}

# popup_shown LINE: the first pop-up asked for after line LINE is on weston's screen.
popup_shown() {
  local surface
  surface=$(popup_surface "$1") && shown "$surface" "$1"
}

# surface_point X Y: moves the pointer to X Y on weston's screen and prints the point of the
# program's surface it is over, from the pointer event that comes for it.
surface_point() {
  local before
  before=$(lines)
  xdo mousemove "$1" "$2"
  pointer_event() {
    tail -n +"$((before + 1))" "$log" |
      grep -oE "wl_pointer$id\.(enter\([0-9]+, wl_surface$id, |motion\([0-9]+, )[-0-9.]+, [-0-9.]+" |
      tail -1 | grep .
  }
  wait_for pointer_event || return 1
  pointer_event | sed -E 's/.*, ([-0-9.]+), ([-0-9.]+)$/\1 \2/; s/\.[0-9]+//g'
}

# locate_main: sets origin_x and origin_y, the main window's surface on weston's screen, and
# client_x and client_y, its client area; menu_y is the middle of its menu bar, height the
# window's height (364 and the menu bar). The surface holds Qt's title bar (30 pixels, borders
# of 3) above the menu bar and the client area. Waits for the window to be on the screen first
# (main_surface is its wl_surface, made at line main_made of the log). False when the pointer
# over weston's screen reaches no surface of the program.
locate_main() {
  read -r main_surface main_made <<<"$(surface_titled 'Калькулятор Ж9-58Р')"
  { [ -n "${main_made:-}" ] && wait_for shown "$main_surface" "$main_made"; } || return 1
  # The X pointer starts inside weston's window; weston follows it only once it has come in.
  xdo mousemove --sync 630 630
  local sx sy
  read -r sx sy <<<"$(surface_point $((screen_width / 2)) $((screen_height / 2)))"
  [ -n "${sy:-}" ] || return 1
  height=$(grep -o 'set_min_size([0-9]*, [0-9]*)' "$log" | head -1 | tr -dc '0-9 ,')
  height=${height##*, }
  origin_x=$((screen_width / 2 - sx))
  origin_y=$((screen_height / 2 - sy))
  client_x=$((origin_x + 3))
  client_y=$((origin_y + 30 + height - 364))
  menu_y=$((origin_y + 30 + (height - 364) / 2))
}

# The title bar: a click there gives the window the keyboard back without touching a control.
focus_main() { xdo mousemove $((origin_x + 60)) $((origin_y + 15)) click 1; }

# surface_sizes SURFACE [LINE]: each size the wl_surface made after line LINE was given as window
# geometry ("geometry W H") and drawn at ("buffer W H": the buffers attached to it), once each,
# until it was destroyed (its number then goes to the next new object).
surface_sizes() {
  tail -n +"$((${2:-0} + 1))" "$log" | awk -v surface="$1" '
    function number(text) { gsub(/[^0-9]/, "", text); return text }
    match($0, /new id xdg_surface[@#][0-9]+, wl_surface[@#][0-9]+/) {
      split(substr($0, RSTART, RLENGTH), part, ",")
      of[number(part[1])] = number(part[2])
    }
    match($0, /new id wl_buffer[@#][0-9]+, [0-9]+, [0-9]+, [0-9]+/) {
      split(substr($0, RSTART, RLENGTH), part, ",")
      size[number(part[1])] = number(part[3]) " " number(part[4])
    }
    match($0, /xdg_surface[@#][0-9]+\.set_window_geometry\([0-9]+, [0-9]+, [0-9]+, [0-9]+/) {
      split(substr($0, RSTART, RLENGTH), part, ",")
      split(part[1], head, "(")
      if (of[number(head[1])] == surface) print "geometry " number(part[3]) " " number(part[4])
    }
    $0 ~ ("-> wl_surface[@#]" surface "\\.attach\\(wl_buffer[@#][0-9]+") {
      match($0, /attach\(wl_buffer[@#][0-9]+/)
      print "buffer " size[number(substr($0, RSTART, RLENGTH))]
    }
    $0 ~ ("-> wl_surface[@#]" surface "\\.destroy\\(") { exit }' | sort -u
}
