/* Times a program's start: from just before exec until the X server maps its first top-level
 * window, as seen from the root window's MapNotify events (no polling), then reads the
 * process's memory one second later and ends it.
 *
 *   map-probe PROGRAM [ARGS...]
 *
 * Prints one line: "map_ms=12.345 rss_kib=45678 private_kib=12345 pid=123". The window is
 * the first one mapped on the root window whose _NET_WM_PID is the started process or, when a
 * program sets no _NET_WM_PID, one of its descendants (wine runs the program in the process it
 * was started as, so the first case covers it). Without a window manager the client itself is
 * the root's child and its MapNotify is the one that counts; under a window manager it would
 * be the frame's, which carries no _NET_WM_PID, so run it on a bare X server.
 */
#define _GNU_SOURCE
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

static double now_ms(void) {
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

/* The _NET_WM_PID of `w`, or 0 when it has none. */
static long window_pid(Display* display, Window w) {
  Atom pid_atom = XInternAtom(display, "_NET_WM_PID", False);
  Atom type;
  int format;
  unsigned long count, after;
  unsigned char* data = NULL;
  long pid = 0;
  if (XGetWindowProperty(display, w, pid_atom, 0, 1, False, XA_CARDINAL, &type, &format, &count,
                         &after, &data) == Success &&
      data != NULL && count == 1 && format == 32) {
    pid = *(long*)data;
  }
  if (data != NULL) {
    XFree(data);
  }
  return pid;
}

/* The parent of `pid` from /proc, 0 when it is gone. */
static long parent_of(long pid) {
  char path[64], line[256];
  snprintf(path, sizeof path, "/proc/%ld/status", pid);
  FILE* f = fopen(path, "r");
  long parent = 0;
  if (f == NULL) {
    return 0;
  }
  while (fgets(line, sizeof line, f) != NULL) {
    if (sscanf(line, "PPid: %ld", &parent) == 1) {
      break;
    }
  }
  fclose(f);
  return parent;
}

static int descends_from(long pid, long ancestor) {
  for (int depth = 0; pid > 1 && depth < 16; ++depth) {
    if (pid == ancestor) {
      return 1;
    }
    pid = parent_of(pid);
  }
  return 0;
}

/* A field of /proc/PID/status or /proc/PID/smaps_rollup in kiB, -1 when it is missing. */
static long proc_kib(long pid, const char* file, const char* field) {
  char path[64], line[256];
  snprintf(path, sizeof path, "/proc/%ld/%s", pid, file);
  FILE* f = fopen(path, "r");
  long value = -1;
  size_t n = strlen(field);
  if (f == NULL) {
    return -1;
  }
  while (fgets(line, sizeof line, f) != NULL) {
    if (strncmp(line, field, n) == 0 && line[n] == ':') {
      value = strtol(line + n + 1, NULL, 10);
      break;
    }
  }
  fclose(f);
  return value;
}

int main(int argc, char** argv) {
  if (argc < 2) {
    fprintf(stderr, "usage: %s PROGRAM [ARGS...]\n", argv[0]);
    return 2;
  }
  Display* display = XOpenDisplay(NULL);
  if (display == NULL) {
    fprintf(stderr, "map-probe: cannot open the display\n");
    return 2;
  }
  Window root = DefaultRootWindow(display);
  XSelectInput(display, root, SubstructureNotifyMask);
  XSync(display, False);

  const double start = now_ms();
  pid_t child = fork();
  if (child == 0) {
    close(ConnectionNumber(display));
    execvp(argv[1], argv + 1);
    perror("map-probe: exec");
    _exit(127);
  }
  int status = 0;
  double mapped = -1;
  long owner = 0;
  while (mapped < 0) {
    XEvent event;
    XNextEvent(display, &event);
    if (event.type != MapNotify || event.xmap.override_redirect) {
      continue;
    }
    long pid = window_pid(display, event.xmap.window);
    if (pid != 0 && descends_from(pid, child)) {
      mapped = now_ms() - start;
      owner = pid;
    }
  }
  sleep(1);
  long rss = proc_kib(owner, "status", "VmRSS");
  long clean = proc_kib(owner, "smaps_rollup", "Private_Clean");
  long dirty = proc_kib(owner, "smaps_rollup", "Private_Dirty");
  printf("map_ms=%.3f rss_kib=%ld private_kib=%ld pid=%ld\n", mapped, rss,
         clean >= 0 && dirty >= 0 ? clean + dirty : -1, owner);
  fflush(stdout);
  kill(child, SIGTERM);
  waitpid(child, &status, 0);
  XCloseDisplay(display);
  return 0;
}
