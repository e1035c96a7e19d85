"""Hand-to-page timing on an X server: sends a key or a click through XTest
and watches the window's damage events, taking the window's content at each,
so that the time from the X event to the finished page and every frame shown
in between can be told apart. Uses Xlib, XTest and XDamage through ctypes (the
libraries xdotool and Xvfb bring along)."""

import ctypes
import select
import time

ZPIXMAP = 2
ALL_PLANES = 0xFFFFFFFF
DAMAGE_REPORT_RAW_RECTANGLES = 0
XIMAGE_DATA = 16  # offsets in XImage: char *data, int bytes_per_line
XIMAGE_BYTES_PER_LINE = 44


class Probe:
    def __init__(self, display, window, width, height):
        self.x11 = ctypes.CDLL("libX11.so.6")
        self.xtst = ctypes.CDLL("libXtst.so.6")
        self.damage = ctypes.CDLL("libXdamage.so.1")
        self.x11.XOpenDisplay.restype = ctypes.c_void_p
        self.x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
        self.x11.XGetImage.restype = ctypes.c_void_p
        self.x11.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int, ctypes.c_uint,
                                       ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
        self.x11.XFree.argtypes = [ctypes.c_void_p]
        self.x11.XPending.argtypes = [ctypes.c_void_p]
        self.x11.XNextEvent.argtypes = [ctypes.c_void_p, ctypes.c_void_p]
        self.x11.XFlush.argtypes = [ctypes.c_void_p]
        self.x11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
        self.x11.XConnectionNumber.argtypes = [ctypes.c_void_p]
        self.x11.XStringToKeysym.restype = ctypes.c_ulong
        self.x11.XKeysymToKeycode.restype = ctypes.c_ubyte
        self.x11.XKeysymToKeycode.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
        self.x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
        self.xtst.XTestFakeKeyEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]
        self.xtst.XTestFakeButtonEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]
        self.damage.XDamageQueryExtension.argtypes = [ctypes.c_void_p, ctypes.c_void_p, ctypes.c_void_p]
        self.damage.XDamageCreate.restype = ctypes.c_ulong
        self.damage.XDamageCreate.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int]
        self.display = self.x11.XOpenDisplay(display.encode())
        if not self.display:
            raise RuntimeError(f"cannot open the display {display}")
        self.window, self.width, self.height = int(window), width, height
        event_base, error_base = ctypes.c_int(), ctypes.c_int()
        if not self.damage.XDamageQueryExtension(self.display, ctypes.byref(event_base), ctypes.byref(error_base)):
            raise RuntimeError("the X server has no DAMAGE extension")
        self.damage_notify = event_base.value  # XDamageNotify is event 0 of the extension
        self.damage.XDamageCreate(self.display, self.window, DAMAGE_REPORT_RAW_RECTANGLES)
        self.x11.XSync(self.display, 0)
        self.event = ctypes.create_string_buffer(192)
        self.pitch = width * 4

    def close(self):
        self.x11.XCloseDisplay(self.display)

    def grab(self):
        image = self.x11.XGetImage(self.display, self.window, 0, 0, self.width, self.height, ALL_PLANES, ZPIXMAP)
        if not image:
            return b""
        data = ctypes.c_void_p.from_address(image + XIMAGE_DATA).value
        pitch = ctypes.c_int.from_address(image + XIMAGE_BYTES_PER_LINE).value
        self.pitch = pitch
        pixels = ctypes.string_at(data, pitch * self.height)
        self.x11.XFree(data)
        self.x11.XFree(image)
        return pixels

    def damages(self):
        """Damage events waiting now; the others are dropped."""
        count = 0
        while self.x11.XPending(self.display):
            self.x11.XNextEvent(self.display, self.event)
            if ctypes.c_int.from_buffer(self.event).value == self.damage_notify:
                count += 1
        return count

    def key(self, keysym):
        code = self.x11.XKeysymToKeycode(self.display, self.x11.XStringToKeysym(keysym.encode()))
        self.xtst.XTestFakeKeyEvent(self.display, code, 1, 0)
        self.xtst.XTestFakeKeyEvent(self.display, code, 0, 0)
        self.x11.XFlush(self.display)

    def click(self):
        self.xtst.XTestFakeButtonEvent(self.display, 1, 1, 0)
        self.xtst.XTestFakeButtonEvent(self.display, 1, 0, 0)
        self.x11.XFlush(self.display)

    def same_outside(self, a, b, box):
        """True when the two contents differ only inside box (x1, y1, x2, y2)."""
        x1, y1, x2, y2 = box
        for y in range(self.height):
            row = y * self.pitch
            if y1 <= y <= y2:
                if a[row:row + x1 * 4] != b[row:row + x1 * 4] or \
                        a[row + (x2 + 1) * 4:row + self.width * 4] != b[row + (x2 + 1) * 4:row + self.width * 4]:
                    return False
            elif a[row:row + self.width * 4] != b[row:row + self.width * 4]:
                return False
        return True

    def turn(self, send, feedback=None, settle=0.4):
        """Sends the input and follows the window for `settle` seconds. Returns
        milliseconds to the first change and to the finished page (the content
        that stays), and the frames shown before it that hold any of the new
        page: all but the old page, and the old page with the pressed button's
        feedback (inside the box `feedback`)."""
        self.damages()
        old = self.grab()
        self.damages()
        shown = []
        start = time.monotonic()
        send()
        fd = self.x11.XConnectionNumber(self.display)
        while time.monotonic() - start < settle:
            select.select([fd], [], [], 0.005)
            if self.damages():
                moment = time.monotonic()
                content = self.grab()
                if not shown or shown[-1][1] != content:
                    shown.append((moment, content))
        final = self.grab()
        changes = [(moment, content) for moment, content in shown if content != old]
        if not changes or final == old:
            return None
        first = (changes[0][0] - start) * 1e3
        page = next(moment for moment, content in changes + [(changes[-1][0], final)] if content == final)
        partial = sum(1 for moment, content in changes if moment < page and content != final and
                      not (feedback and self.same_outside(content, old, feedback)))
        return first, (page - start) * 1e3, partial
