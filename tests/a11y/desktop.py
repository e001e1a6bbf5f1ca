"""A virtual desktop for the screen-reader tests: an X server, the accessibility bus and a
window manager, each started and then waited for until it answers.

Run inside a private D-Bus session (dbus-run-session): the accessibility bus is registered on
it. Every process started here is ended by stop(), the last one first.
"""
import os
import subprocess
import time

# One generous bound for every wait: a loaded two-core machine runs other tests meanwhile.
PATIENCE = 60.0


def wait_for(predicate, seconds=PATIENCE, interval=0.05):
    """Polls `predicate` until it gives a true value, which is returned; None after `seconds`."""
    end = time.monotonic() + seconds
    while True:
        value = predicate()
        if value:
            return value
        if time.monotonic() > end:
            return None
        time.sleep(interval)


def answers(command, env):
    """True when `command` runs and exits with status 0."""
    try:
        return subprocess.run(command, env=env, stdout=subprocess.DEVNULL,
                              stderr=subprocess.DEVNULL, timeout=PATIENCE).returncode == 0
    except (OSError, subprocess.TimeoutExpired):
        return False


class Desktop:
    """The processes of one virtual desktop; `env` is the environment given to each of them,
    with DISPLAY set once the X server runs."""

    def __init__(self, env):
        self.env = dict(env)
        self.env.pop("WAYLAND_DISPLAY", None)
        self.procs = []

    def start(self, command, env=None, **kwargs):
        """Starts a process of the desktop, ended by stop(); its output is dropped unless
        `kwargs` say otherwise."""
        kwargs.setdefault("stdout", subprocess.DEVNULL)
        kwargs.setdefault("stderr", subprocess.DEVNULL)
        proc = subprocess.Popen(command, env=self.env if env is None else env, **kwargs)
        self.procs.append(proc)
        return proc

    def start_display(self):
        """Xvfb on a display number it chooses itself, waited for until it answers. -noreset:
        the server stays as it is when the last client leaves, so programs started one after
        another never meet it resetting."""
        read, write = os.pipe()
        self.start(["Xvfb", "-displayfd", str(write), "-screen", "0", "1024x768x24",
                    "-nolisten", "tcp", "-noreset"], pass_fds=(write,))
        os.close(write)
        # Read to the end of the line: Xvfb ends when it cannot write the whole number.
        with os.fdopen(read) as f:
            number = f.readline().strip()
        if not number:
            raise RuntimeError("Xvfb did not start")
        self.env["DISPLAY"] = f":{number}"
        if not wait_for(lambda: answers(["xdpyinfo"], self.env)):
            raise RuntimeError(f"the X server on {self.env['DISPLAY']} does not answer")
        return self.env["DISPLAY"]

    def start_accessibility_bus(self):
        """The accessibility bus, waited for until it is registered on the session bus."""
        self.start(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"])
        has_owner = ["dbus-send", "--session", "--print-reply", "--dest=org.freedesktop.DBus",
                     "/org/freedesktop/DBus", "org.freedesktop.DBus.NameHasOwner",
                     "string:org.a11y.Bus"]

        def registered():
            reply = subprocess.run(has_owner, env=self.env, capture_output=True, text=True,
                                   timeout=PATIENCE)
            return reply.returncode == 0 and "boolean true" in reply.stdout
        if not wait_for(registered):
            raise RuntimeError("the accessibility bus did not start")

    def start_window_manager(self):
        """openbox, waited for until it manages the screen: it has then named itself on the
        root window (_NET_SUPPORTING_WM_CHECK), so a window mapped later is framed and
        focused by it."""
        self.start(["openbox", "--sm-disable"])

        def managing():
            reply = subprocess.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], env=self.env,
                                   capture_output=True, text=True, timeout=PATIENCE)
            return reply.returncode == 0 and "window id #" in reply.stdout
        if not wait_for(managing):
            raise RuntimeError("the window manager did not start")

    def start_all(self):
        self.start_display()
        self.start_accessibility_bus()
        self.start_window_manager()

    def stop(self):
        # Orca does not end on SIGTERM while it holds the session; the others do.
        for p in reversed(self.procs):
            if os.path.basename(str(p.args[0])) == "orca":
                p.kill()
            else:
                p.terminate()
        for p in self.procs:
            try:
                p.wait(timeout=5)
            except subprocess.TimeoutExpired:
                p.kill()
                p.wait()
        self.procs = []

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.stop()
        return False
