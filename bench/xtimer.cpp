// Times what a person waits for, as the X server sees it: a key pressed
// (through XTEST) until a window is mapped, or until a window's pixels last
// change. Used by bench/startup.sh for ハルモア and the bare Qt program alike.
//
//   xtimer map               Return, then the milliseconds until a new
//                            top-level window is mapped
//   xtimer paint WINDOW      Return, then the milliseconds until the last
//                            change of WINDOW's pixels (none for 300 ms after)
//
// Prints the milliseconds, or exits 1 when nothing came within 10 s.
#include <poll.h>
#include <xcb/damage.h>
#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

template <class T>
using Reply = std::unique_ptr<T, decltype(&std::free)>;

template <class T>
Reply<T> Owned(T* reply) {
    return Reply<T>(reply, &std::free);
}

double Milliseconds(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

std::optional<xcb_keycode_t> ReturnKeycode(xcb_connection_t* x) {
    const xcb_setup_t* setup = xcb_get_setup(x);
    const int count = setup->max_keycode - setup->min_keycode + 1;
    const auto map = Owned(xcb_get_keyboard_mapping_reply(
        x, xcb_get_keyboard_mapping(x, setup->min_keycode, static_cast<std::uint8_t>(count)),
        nullptr));
    if (!map) return std::nullopt;
    const xcb_keysym_t* syms = xcb_get_keyboard_mapping_keysyms(map.get());
    for (int code = 0; code < count; ++code) {
        for (int i = 0; i < map->keysyms_per_keycode; ++i) {
            if (syms[code * map->keysyms_per_keycode + i] == 0xFF0D) {
                return static_cast<xcb_keycode_t>(setup->min_keycode + code);
            }
        }
    }
    return std::nullopt;
}

void PressReturn(xcb_connection_t* x, xcb_keycode_t key) {
    xcb_test_fake_input(x, XCB_KEY_PRESS, key, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    xcb_test_fake_input(x, XCB_KEY_RELEASE, key, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    xcb_flush(x);
}

// The next event, or nothing once `until` has passed.
xcb_generic_event_t* NextEvent(xcb_connection_t* x, Clock::time_point until) {
    for (;;) {
        if (xcb_generic_event_t* event = xcb_poll_for_event(x)) return event;
        const double left = Milliseconds(Clock::now(), until);
        if (left <= 0) return nullptr;
        pollfd fd{xcb_get_file_descriptor(x), POLLIN, 0};
        poll(&fd, 1, static_cast<int>(left) + 1);
    }
}

std::vector<std::uint8_t> Pixels(xcb_connection_t* x, xcb_window_t window) {
    const auto geometry = Owned(xcb_get_geometry_reply(x, xcb_get_geometry(x, window), nullptr));
    if (!geometry) return {};
    const auto image =
        Owned(xcb_get_image_reply(x,
                                  xcb_get_image(x, XCB_IMAGE_FORMAT_Z_PIXMAP, window, 0, 0,
                                                geometry->width, geometry->height, ~0u),
                                  nullptr));
    if (!image) return {};
    const std::uint8_t* data = xcb_get_image_data(image.get());
    return {data, data + xcb_get_image_data_length(image.get())};
}

int TimeMap(xcb_connection_t* x, xcb_window_t root, xcb_keycode_t key) {
    const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(x, root, XCB_CW_EVENT_MASK, &mask);
    // The mask is in place before the key goes.
    std::free(xcb_get_input_focus_reply(x, xcb_get_input_focus(x), nullptr));
    const Clock::time_point pressed = Clock::now();
    PressReturn(x, key);
    const Clock::time_point until = pressed + std::chrono::seconds(10);
    while (xcb_generic_event_t* event = NextEvent(x, until)) {
        const bool mapped = (event->response_type & 0x7F) == XCB_MAP_NOTIFY;
        std::free(event);
        if (mapped) {
            std::printf("%.2f\n", Milliseconds(pressed, Clock::now()));
            return 0;
        }
    }
    return 1;
}

int TimePaint(xcb_connection_t* x, xcb_window_t window, xcb_keycode_t key) {
    const xcb_query_extension_reply_t* damage = xcb_get_extension_data(x, &xcb_damage_id);
    if (damage == nullptr || !damage->present) {
        std::fprintf(stderr, "xtimer: the X server has no DAMAGE extension\n");
        return 2;
    }
    std::free(xcb_damage_query_version_reply(x, xcb_damage_query_version(x, 1, 1), nullptr));
    const xcb_damage_damage_t watch = xcb_generate_id(x);
    xcb_damage_create(x, watch, window, XCB_DAMAGE_REPORT_LEVEL_NON_EMPTY);
    std::vector<std::uint8_t> shown = Pixels(x, window);

    const Clock::time_point pressed = Clock::now();
    PressReturn(x, key);
    std::optional<Clock::time_point> last;
    Clock::time_point until = pressed + std::chrono::seconds(10);
    while (xcb_generic_event_t* event = NextEvent(x, until)) {
        const bool damaged =
            (event->response_type & 0x7F) == damage->first_event + XCB_DAMAGE_NOTIFY;
        std::free(event);
        if (!damaged) continue;
        const Clock::time_point at = Clock::now();
        xcb_damage_subtract(x, watch, XCB_NONE, XCB_NONE);
        std::vector<std::uint8_t> now = Pixels(x, window);
        if (now != shown) {
            shown = std::move(now);
            last = at;
            until = at + std::chrono::milliseconds(300);
        }
    }
    xcb_damage_destroy(x, watch);
    if (!last) return 1;
    std::printf("%.2f\n", Milliseconds(pressed, *last));
    return 0;
}

}  // namespace

int main(int argc, char* argv[]) {
    const std::string mode = argc > 1 ? argv[1] : "";
    if (!((mode == "map" && argc == 2) || (mode == "paint" && argc == 3))) {
        std::fprintf(stderr, "usage: xtimer map | xtimer paint WINDOW\n");
        return 2;
    }
    xcb_connection_t* x = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(x)) {
        std::fprintf(stderr, "xtimer: cannot open the display\n");
        return 2;
    }
    const std::optional<xcb_keycode_t> key = ReturnKeycode(x);
    if (!key) {
        std::fprintf(stderr, "xtimer: no key gives Return\n");
        return 2;
    }
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(x)).data->root;
    const int status =
        mode == "map"
            ? TimeMap(x, root, *key)
            : TimePaint(x, static_cast<xcb_window_t>(std::strtoul(argv[2], nullptr, 0)), *key);
    xcb_disconnect(x);
    return status;
}
