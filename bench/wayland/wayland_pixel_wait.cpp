// Whole-process timing on a Wayland compositor, as pixel_wait does it on X:
//
//   wayland_pixel_wait X Y RRGGBB TIMEOUT_MS -- command args...
// prints "ms=<start to pixels> peak_kib=<VmHWM of the command>" like pixel_wait.
//
// A Wayland client cannot read the screen; weston's screenshot request (granted to any
// client when weston runs with --debug) copies the output into our shared memory after its
// next repaint, and the same three rows as pixel_wait's are checked there. Each copy waits
// for a repaint, so the resolution is one refresh of the output (about 17 ms at 60 Hz), the
// same for every program timed this way.

#include <poll.h>
#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client.h>

#include <cstdint>
#include <cstdio>
#include <cstring>

#include "timed_child.h"
#include "weston-screenshooter-client-protocol.h"

namespace {

constexpr auto kPollInterval = std::chrono::milliseconds(1);
constexpr int kReplyWaitMs = 1000;

struct Compositor {
    wl_display* display = nullptr;
    wl_shm* shm = nullptr;
    wl_output* output = nullptr;
    weston_screenshooter* shooter = nullptr;
    int width = 0;
    int height = 0;
    bool shotDone = false;
    std::uint32_t* pixels = nullptr;  // 0xAARRGGBB, width * height
    wl_buffer* buffer = nullptr;
};

void onGlobal(void* data, wl_registry* registry, std::uint32_t name, const char* interface, std::uint32_t) {
    auto* c = static_cast<Compositor*>(data);
    if (std::strcmp(interface, wl_shm_interface.name) == 0) {
        c->shm = static_cast<wl_shm*>(wl_registry_bind(registry, name, &wl_shm_interface, 1));
    } else if (std::strcmp(interface, wl_output_interface.name) == 0 && !c->output) {
        c->output = static_cast<wl_output*>(wl_registry_bind(registry, name, &wl_output_interface, 1));
    } else if (std::strcmp(interface, weston_screenshooter_interface.name) == 0) {
        c->shooter = static_cast<weston_screenshooter*>(
            wl_registry_bind(registry, name, &weston_screenshooter_interface, 1));
    }
}
void onGlobalRemove(void*, wl_registry*, std::uint32_t) {}
const wl_registry_listener kRegistryListener{onGlobal, onGlobalRemove};

void onGeometry(void*, wl_output*, int32_t, int32_t, int32_t, int32_t, int32_t, const char*, const char*, int32_t) {}
void onMode(void* data, wl_output*, std::uint32_t flags, int32_t width, int32_t height, int32_t) {
    auto* c = static_cast<Compositor*>(data);
    if (flags & WL_OUTPUT_MODE_CURRENT) {
        c->width = width;
        c->height = height;
    }
}
const wl_output_listener kOutputListener{onGeometry, onMode, nullptr, nullptr, nullptr, nullptr};

void onShotDone(void* data, weston_screenshooter*) { static_cast<Compositor*>(data)->shotDone = true; }
const weston_screenshooter_listener kShooterListener{onShotDone};

// A shared-memory buffer of the output's size, mapped here too.
bool makeBuffer(Compositor& c) {
    const int stride = c.width * 4;
    const std::size_t bytes = static_cast<std::size_t>(stride) * static_cast<std::size_t>(c.height);
    const int fd = memfd_create("wayland_pixel_wait", MFD_CLOEXEC);
    if (fd < 0) return false;
    void* map = ftruncate(fd, static_cast<off_t>(bytes)) == 0
                    ? mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0)
                    : MAP_FAILED;
    if (map == MAP_FAILED) {
        close(fd);
        return false;
    }
    c.pixels = static_cast<std::uint32_t*>(map);
    wl_shm_pool* pool = wl_shm_create_pool(c.shm, fd, static_cast<int32_t>(bytes));
    c.buffer = wl_shm_pool_create_buffer(pool, 0, c.width, c.height, stride, WL_SHM_FORMAT_ARGB8888);
    wl_shm_pool_destroy(pool);
    close(fd);
    return c.buffer != nullptr;
}

// Dispatches the compositor's events until `done`, or false when it stays silent too long.
bool dispatchUntil(Compositor& c, const bool& done) {
    while (!done) {
        while (wl_display_prepare_read(c.display) != 0) wl_display_dispatch_pending(c.display);
        wl_display_flush(c.display);
        pollfd fd{wl_display_get_fd(c.display), POLLIN, 0};
        if (poll(&fd, 1, kReplyWaitMs) <= 0) {
            wl_display_cancel_read(c.display);
            return false;
        }
        if (wl_display_read_events(c.display) != 0) return false;
        if (wl_display_dispatch_pending(c.display) < 0) return false;
    }
    return true;
}

bool spotShows(Compositor& c, const bench::SpotRequest& request) {
    c.shotDone = false;
    weston_screenshooter_shoot(c.shooter, c.output, c.buffer);
    if (!dispatchUntil(c, c.shotDone)) return false;
    for (int dy : {0, -bench::kRowGapPx, bench::kRowGapPx}) {
        const int y = request.y + dy;
        if (y < 0 || y >= c.height) return false;
        for (int x = request.x - bench::kRowWidthPx / 2; x <= request.x + bench::kRowWidthPx / 2; ++x) {
            if (x < 0 || x >= c.width) return false;
            const std::uint32_t pixel = c.pixels[static_cast<std::size_t>(y) * c.width + x];
            if (!bench::nearColour(pixel & 0xFFFFFF, request.colour)) return false;
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    const auto request = bench::parseSpotRequest(argc, argv, "wayland_pixel_wait");
    if (!request) return 2;
    Compositor c;
    c.display = wl_display_connect(nullptr);
    if (!c.display) {
        std::fprintf(stderr, "wayland_pixel_wait: no Wayland compositor to connect to\n");
        return 2;
    }
    wl_registry* registry = wl_display_get_registry(c.display);
    wl_registry_add_listener(registry, &kRegistryListener, &c);
    wl_display_roundtrip(c.display);
    if (!c.shm || !c.output || !c.shooter) {
        std::fprintf(stderr, "wayland_pixel_wait: the compositor offers no screenshots (weston without --debug?)\n");
        return 2;
    }
    wl_output_add_listener(c.output, &kOutputListener, &c);
    weston_screenshooter_add_listener(c.shooter, &kShooterListener, &c);
    wl_display_roundtrip(c.display);
    if (c.width <= 0 || c.height <= 0 || !makeBuffer(c)) {
        std::fprintf(stderr, "wayland_pixel_wait: no buffer for the output's %dx%d\n", c.width, c.height);
        return 2;
    }
    return bench::timeToSpot(*request, [&] { return spotShows(c, *request); }, kPollInterval);
}
