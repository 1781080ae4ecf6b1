// SPDX-License-Identifier: GPL-3.0-or-later
/* xlaunch: starts a program and watches, from the X server's side, when its
 * window's first whole frame is there.
 *
 *   xlaunch [--settle MS] [--watch MS] [--warmup MS] [--save FILE.ppm] -- PROGRAM [ARGS...]
 *
 * The clock starts just before the fork. The first top-level window the
 * program maps is watched through the Damage extension; after every damage
 * report the window's image is read back from the server. Once the window has
 * been still for --settle ms (default 700), its image then is the whole first
 * frame, and the start-up time is the moment that image was first read back.
 * The program's resident memory is the one read at that same moment.
 * Prints: first_frame_ms=... rss_kb=... updates=...
 *
 * With --watch the window is not expected to settle (an animation): after
 * --warmup ms (default 1000) from its mapping, damage reports and the
 * program's processor time are counted for --watch ms. Prints: fps=...
 * cpu_percent=...
 *
 * Exits 0 on success, 1 when the program showed no window in time, 2 on
 * wrong arguments or no display.
 */
#define _GNU_SOURCE
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xdamage.h>

#include <errno.h>
#include <poll.h>
#include <signal.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

enum { MaxRecords = 4096, TimeoutMs = 15000 };

typedef struct {
    double Ms;          /* since the launch */
    uint64_t Hash;      /* of the window's image */
    long RssKb;
} Record;

static double NowMs(void)
{
    struct timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return (double)ts.tv_sec * 1e3 + (double)ts.tv_nsec / 1e6;
}

static long ResidentKb(pid_t pid)
{
    char path[64], line[256];
    long kb = -1;
    snprintf(path, sizeof path, "/proc/%d/status", (int)pid);
    FILE *f = fopen(path, "r");
    if (!f)
        return -1;
    while (fgets(line, sizeof line, f))
        if (strncmp(line, "VmRSS:", 6) == 0) {
            kb = strtol(line + 6, NULL, 10);
            break;
        }
    fclose(f);
    return kb;
}

/* User plus system time of the process, in clock ticks. */
static long long CpuTicks(pid_t pid)
{
    char path[64], buf[1024];
    snprintf(path, sizeof path, "/proc/%d/stat", (int)pid);
    FILE *f = fopen(path, "r");
    if (!f)
        return -1;
    size_t n = fread(buf, 1, sizeof buf - 1, f);
    fclose(f);
    buf[n] = 0;
    const char *p = strrchr(buf, ')'); /* the command name may hold blanks */
    if (!p)
        return -1;
    unsigned long long utime = 0, stime = 0;
    /* after ") ": state ppid pgrp session tty tpgid flags minflt cminflt majflt cmajflt utime stime */
    if (sscanf(p + 2, "%*c %*d %*d %*d %*d %*d %*u %*u %*u %*u %*u %llu %llu", &utime, &stime) != 2)
        return -1;
    return (long long)(utime + stime);
}

static int Swallow(Display *dpy, XErrorEvent *e)
{
    (void)dpy;
    (void)e;
    return 0; /* a window that went away while read back */
}

static XImage *ReadBack(Display *dpy, Window w, int width, int height)
{
    return XGetImage(dpy, w, 0, 0, (unsigned)width, (unsigned)height, AllPlanes, ZPixmap);
}

static uint64_t HashImage(XImage *img)
{
    uint64_t h = 1469598103934665603ull; /* FNV-1a over the visible pixels */
    for (int y = 0; y < img->height; ++y)
        for (int x = 0; x < img->width; ++x) {
            h ^= (uint64_t)(XGetPixel(img, x, y) & 0xffffff);
            h *= 1099511628211ull;
        }
    return h;
}

static void SavePpm(XImage *img, const char *file)
{
    FILE *f = fopen(file, "wb");
    if (!f)
        return;
    fprintf(f, "P6\n%d %d\n255\n", img->width, img->height);
    for (int y = 0; y < img->height; ++y)
        for (int x = 0; x < img->width; ++x) {
            unsigned long p = XGetPixel(img, x, y);
            unsigned char rgb[3] = {(unsigned char)(p >> 16), (unsigned char)(p >> 8), (unsigned char)p};
            fwrite(rgb, 1, 3, f);
        }
    fclose(f);
}

static void Stop(pid_t pid)
{
    kill(pid, SIGTERM);
    for (int i = 0; i < 200; ++i) {
        if (waitpid(pid, NULL, WNOHANG) == pid)
            return;
        usleep(5000);
    }
    kill(pid, SIGKILL);
    waitpid(pid, NULL, 0);
}

static void Usage(void)
{
    fprintf(stderr, "usage: xlaunch [--settle MS] [--watch MS] [--warmup MS] [--save FILE.ppm] -- PROGRAM [ARGS...]\n");
    exit(2);
}

int main(int argc, char **argv)
{
    double settleMs = 700, watchMs = 0, warmupMs = 1000;
    const char *save = NULL;
    int i = 1;
    for (; i < argc; ++i) {
        if (strcmp(argv[i], "--") == 0) {
            ++i;
            break;
        }
        if (i + 1 >= argc)
            Usage();
        if (strcmp(argv[i], "--settle") == 0)
            settleMs = atof(argv[++i]);
        else if (strcmp(argv[i], "--watch") == 0)
            watchMs = atof(argv[++i]);
        else if (strcmp(argv[i], "--warmup") == 0)
            warmupMs = atof(argv[++i]);
        else if (strcmp(argv[i], "--save") == 0)
            save = argv[++i];
        else
            Usage();
    }
    if (i >= argc)
        Usage();

    Display *dpy = XOpenDisplay(NULL);
    if (!dpy) {
        fprintf(stderr, "xlaunch: no X display\n");
        return 2;
    }
    int damageEvent, damageError;
    if (!XDamageQueryExtension(dpy, &damageEvent, &damageError)) {
        fprintf(stderr, "xlaunch: the X server has no Damage extension\n");
        return 2;
    }
    XSetErrorHandler(Swallow);
    Window root = DefaultRootWindow(dpy);
    XSelectInput(dpy, root, SubstructureNotifyMask);
    XSync(dpy, False);

    const double start = NowMs();
    pid_t pid = fork();
    if (pid < 0) {
        perror("xlaunch: fork");
        return 2;
    }
    if (pid == 0) {
        close(ConnectionNumber(dpy));
        execvp(argv[i], argv + i);
        _exit(127);
    }

    static Record records[MaxRecords];
    int count = 0;
    Window target = None;
    int width = 0, height = 0;
    Damage damage = None;
    double mappedAt = 0, lastChange = 0;
    long long watchTicks = -1;
    double watchStart = 0;
    int watchFrames = 0;
    XImage *last = NULL;

    for (;;) {
        const double now = NowMs();
        if (now - start > TimeoutMs)
            break;
        if (target != None && watchMs <= 0 && count > 0 && now - lastChange > settleMs)
            break;
        if (target != None && watchMs > 0) {
            if (watchTicks < 0 && now - mappedAt >= warmupMs) {
                watchTicks = CpuTicks(pid);
                watchStart = now;
                watchFrames = 0;
            } else if (watchTicks >= 0 && now - watchStart >= watchMs) {
                break;
            }
        }
        if (!XPending(dpy)) {
            struct pollfd pfd = {ConnectionNumber(dpy), POLLIN, 0};
            poll(&pfd, 1, 5);
            if (waitpid(pid, NULL, WNOHANG) == pid) {
                fprintf(stderr, "xlaunch: %s ended before its window settled\n", argv[i]);
                return 1;
            }
            continue;
        }
        XEvent ev;
        XNextEvent(dpy, &ev);
        if (ev.type == MapNotify && target == None && !ev.xmap.override_redirect) {
            XWindowAttributes a;
            if (!XGetWindowAttributes(dpy, ev.xmap.window, &a) || a.width < 50 || a.height < 50)
                continue;
            target = ev.xmap.window;
            width = a.width;
            height = a.height;
            mappedAt = NowMs();
            lastChange = mappedAt;
            damage = XDamageCreate(dpy, target, XDamageReportNonEmpty);
            /* Whatever the program drew before the damage was set up. */
            XImage *img = watchMs > 0 ? NULL : ReadBack(dpy, target, width, height);
            if (img) {
                records[count++] = (Record){NowMs() - start, HashImage(img), ResidentKb(pid)};
                last = img;
            }
        } else if (ev.type == ConfigureNotify && ev.xconfigure.window == target) {
            width = ev.xconfigure.width;
            height = ev.xconfigure.height;
        } else if (ev.type == damageEvent + XDamageNotify && damage != None) {
            XDamageSubtract(dpy, damage, None, None);
            if (watchMs > 0) {
                if (watchTicks >= 0)
                    ++watchFrames;
                continue;
            }
            XImage *img = ReadBack(dpy, target, width, height);
            if (!img)
                continue;
            const double at = NowMs() - start;
            const uint64_t hash = HashImage(img);
            if (count == 0 || records[count - 1].Hash != hash) {
                lastChange = NowMs();
                if (count < MaxRecords)
                    records[count++] = (Record){at, hash, ResidentKb(pid)};
            }
            if (last)
                XDestroyImage(last);
            last = img;
        }
    }

    int status = 0;
    if (target == None || (watchMs <= 0 && count == 0)) {
        fprintf(stderr, "xlaunch: no window from %s\n", argv[i]);
        status = 1;
    } else if (watchMs > 0) {
        const double seconds = (NowMs() - watchStart) / 1e3;
        const long long ticks = CpuTicks(pid) - watchTicks;
        printf("fps=%.1f cpu_percent=%.1f\n", watchFrames / seconds,
               100.0 * (double)ticks / (double)sysconf(_SC_CLK_TCK) / seconds);
    } else {
        /* Records are kept only on change: the last is the settled image. */
        const int first = count - 1;
        printf("first_frame_ms=%.1f rss_kb=%ld updates=%d\n", records[first].Ms, records[first].RssKb, count);
        if (save && last)
            SavePpm(last, save);
    }
    if (last)
        XDestroyImage(last);
    Stop(pid);
    XCloseDisplay(dpy);
    return status;
}
