// Times what a person waits for, as the X server sees it: a key pressed
// (through XTEST) until a window is mapped, or until a window's pixels last
// change. Used by bench/startup.sh for ハルモア and the bare Qt program alike.
//
//   xtimer show              Return, then the milliseconds until a new
//                            top-level window is mapped and until the last
//                            change of the screen's pixels (none for 300 ms
//                            after): a window that replaces a box, drawn
//   xtimer paint WINDOW      Return, then the milliseconds until the last
//                            change of WINDOW's pixels
//
// Prints the milliseconds, or exits 1 when nothing came within 10 s.
#include <poll.h>
#include <xcb/damage.h>
#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/tooloptions.h"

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

// An event and when it came off the connection.
struct Event {
    Reply<xcb_generic_event_t> event;
    Clock::time_point at;
    std::uint8_t type() const { return event->response_type & 0x7F; }
};

// The events of a connection, each stamped with the time it was read from the
// socket: events that came in one read carry that read's time, however long
// the ones before them take to handle.
class Events {
  public:
    explicit Events(xcb_connection_t* x) : x_(x) {}

    // The next event, or nothing once `until` has passed.
    std::optional<Event> next(Clock::time_point until) {
        for (;;) {
            if (xcb_generic_event_t* event = xcb_poll_for_queued_event(x_)) {
                return Event{Owned(event), read_};
            }
            // Requests made while handling the events go out before the wait.
            xcb_flush(x_);
            if (xcb_generic_event_t* event = xcb_poll_for_event(x_)) {
                read_ = Clock::now();
                return Event{Owned(event), read_};
            }
            const double left = Milliseconds(Clock::now(), until);
            if (left <= 0) return std::nullopt;
            pollfd fd{xcb_get_file_descriptor(x_), POLLIN, 0};
            poll(&fd, 1, static_cast<int>(left) + 1);
        }
    }

  private:
    xcb_connection_t* x_;
    Clock::time_point read_;
};

// The pixels of a rectangle of `window`, row after row.
struct Pixels {
    xcb_rectangle_t area{0, 0, 0, 0};
    std::vector<std::uint8_t> data;
    std::size_t stride = 0;  // bytes a row
    std::size_t bytesPerPixel = 0;

    std::size_t offset(int x, int y) const {
        return static_cast<std::size_t>(y - area.y) * stride +
               static_cast<std::size_t>(x - area.x) * bytesPerPixel;
    }
    const std::uint8_t* at(int x, int y) const { return data.data() + offset(x, y); }
    std::uint8_t* at(int x, int y) { return data.data() + offset(x, y); }
};

Pixels Read(xcb_connection_t* x, xcb_window_t window, const xcb_rectangle_t& area) {
    if (area.width == 0 || area.height == 0) return {};
    const auto image =
        Owned(xcb_get_image_reply(x,
                                  xcb_get_image(x, XCB_IMAGE_FORMAT_Z_PIXMAP, window, area.x,
                                                area.y, area.width, area.height, ~0u),
                                  nullptr));
    if (!image) return {};
    const std::uint8_t* data = xcb_get_image_data(image.get());
    const auto length = static_cast<std::size_t>(xcb_get_image_data_length(image.get()));
    const std::size_t stride = length / area.height;
    return {area, {data, data + length}, stride, stride / area.width};
}

xcb_rectangle_t Bounds(const xcb_rectangle_t& a, const xcb_rectangle_t& b) {
    const int left = std::min(a.x, b.x);
    const int top = std::min(a.y, b.y);
    const int right = std::max(a.x + a.width, b.x + b.width);
    const int bottom = std::max(a.y + a.height, b.y + b.height);
    return {static_cast<std::int16_t>(left), static_cast<std::int16_t>(top),
            static_cast<std::uint16_t>(right - left), static_cast<std::uint16_t>(bottom - top)};
}

// A rectangle the program drew and when its report came.
struct Drawn {
    xcb_rectangle_t area;
    Clock::time_point at;
};

// What the window shows, brought up to date after each burst of drawing.
// Nothing is read back while the program draws: the X server serves one
// client at a time, so reading a window's pixels in the middle of a burst
// would hold up the program's own drawing, and the events still to come
// would wait behind the read.
class Screen {
  public:
    Screen(xcb_connection_t* x, xcb_window_t window) : x_(x), window_(window) {
        const auto geometry =
            Owned(xcb_get_geometry_reply(x, xcb_get_geometry(x, window), nullptr));
        if (geometry) shown_ = Read(x, window, {0, 0, geometry->width, geometry->height});
    }

    // Reads back what `burst` drew; when the last of its rectangles over
    // pixels that changed was reported, if any changed. A rectangle drawn
    // later paints over an earlier one, so the later report is the one a
    // changed pixel belongs to.
    std::optional<Clock::time_point> update(const std::vector<Drawn>& burst) {
        std::vector<xcb_rectangle_t> areas;
        std::optional<xcb_rectangle_t> bounds;
        for (const Drawn& drawn : burst) {
            const xcb_rectangle_t area = Clipped(drawn.area);
            areas.push_back(area);
            if (area.width == 0 || area.height == 0) continue;
            bounds = bounds ? Bounds(*bounds, area) : area;
        }
        if (!bounds) return std::nullopt;
        const Pixels now = Read(x_, window_, *bounds);
        if (now.stride == 0 || now.bytesPerPixel != shown_.bytesPerPixel) return std::nullopt;
        std::optional<Clock::time_point> last;
        for (std::size_t i = areas.size(); i-- > 0 && !last;) {
            if (differs(now, areas[i])) last = burst[i].at;
        }
        for (const xcb_rectangle_t& area : areas) copy(now, area);
        return last;
    }

  private:
    bool differs(const Pixels& now, const xcb_rectangle_t& area) const {
        const std::size_t rowBytes = area.width * shown_.bytesPerPixel;
        for (int y = area.y; y < area.y + area.height; ++y) {
            if (std::memcmp(shown_.at(area.x, y), now.at(area.x, y), rowBytes) != 0) return true;
        }
        return false;
    }

    void copy(const Pixels& now, const xcb_rectangle_t& area) {
        const std::size_t rowBytes = area.width * shown_.bytesPerPixel;
        for (int y = area.y; y < area.y + area.height; ++y) {
            std::memcpy(shown_.at(area.x, y), now.at(area.x, y), rowBytes);
        }
    }

    xcb_rectangle_t Clipped(const xcb_rectangle_t& area) const {
        const int left = std::max<int>(area.x, 0);
        const int top = std::max<int>(area.y, 0);
        const int right = std::min<int>(area.x + area.width, shown_.area.width);
        const int bottom = std::min<int>(area.y + area.height, shown_.area.height);
        if (right <= left || bottom <= top) return {0, 0, 0, 0};
        return {static_cast<std::int16_t>(left), static_cast<std::int16_t>(top),
                static_cast<std::uint16_t>(right - left), static_cast<std::uint16_t>(bottom - top)};
    }

    xcb_connection_t* x_;
    xcb_window_t window_;
    Pixels shown_;
};

// Presses Return and follows what `window` shows until no pixel of it has
// changed for 300 ms; prints the milliseconds to the last change. With
// `mapped`, `window` is the root and the milliseconds until a new top-level
// window was mapped come first.
int TimeDrawing(xcb_connection_t* x, xcb_window_t window, xcb_keycode_t key, bool mapped) {
    const xcb_query_extension_reply_t* damage = xcb_get_extension_data(x, &xcb_damage_id);
    if (damage == nullptr || !damage->present) {
        std::fprintf(stderr, "xtimer: the X server has no DAMAGE extension\n");
        return 2;
    }
    std::free(xcb_damage_query_version_reply(x, xcb_damage_query_version(x, 1, 1), nullptr));
    if (mapped) {
        const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(x, window, XCB_CW_EVENT_MASK, &mask);
    }
    const xcb_damage_damage_t watch = xcb_generate_id(x);
    // An event for each rectangle drawn, with the rectangle; on the root, the
    // drawing into every window on the screen.
    xcb_damage_create(x, watch, window, XCB_DAMAGE_REPORT_LEVEL_DELTA_RECTANGLES);
    Screen screen(x, window);
    // The server reports the whole window as soon as the watch is made: that
    // report, before the key, is let go (it comes before the reply to a round
    // trip), and so is anything else that came before the key.
    std::free(xcb_get_input_focus_reply(x, xcb_get_input_focus(x), nullptr));
    while (xcb_generic_event_t* event = xcb_poll_for_event(x)) std::free(event);
    xcb_damage_subtract(x, watch, XCB_NONE, XCB_NONE);
    // A burst of drawing has ended once no report came for this long.
    constexpr auto kBurstGap = std::chrono::milliseconds(2);

    const Clock::time_point pressed = Clock::now();
    PressReturn(x, key);
    std::optional<Clock::time_point> map;
    std::optional<Clock::time_point> last;
    std::vector<Drawn> burst;
    Clock::time_point until = pressed + std::chrono::seconds(10);
    Events events(x);
    for (;;) {
        const Clock::time_point wait = burst.empty() ? until : Clock::now() + kBurstGap;
        const std::optional<Event> event = events.next(std::min(wait, until));
        if (!event) {
            if (burst.empty()) break;
            if (const auto changed = screen.update(burst)) {
                last = changed;
                until = *changed + std::chrono::milliseconds(300);
            }
            burst.clear();
            continue;
        }
        if (event->type() == XCB_MAP_NOTIFY && !map) {
            map = event->at;
        } else if (event->type() == damage->first_event + XCB_DAMAGE_NOTIFY) {
            const auto* drawn =
                reinterpret_cast<const xcb_damage_notify_event_t*>(event->event.get());
            burst.push_back({drawn->area, event->at});
            // What was reported leaves the damage region, so that the same
            // rectangle drawn again is reported again.
            xcb_damage_subtract(x, watch, XCB_NONE, XCB_NONE);
        }
    }
    xcb_damage_destroy(x, watch);
    if (!last || (mapped && !map)) return 1;
    if (mapped) std::printf("%.2f ", Milliseconds(pressed, *map));
    std::printf("%.2f\n", Milliseconds(pressed, *last));
    return 0;
}

}  // namespace

int main(int argc, char* argv[]) {
    constexpr const char* kUsage = "xtimer show | xtimer paint WINDOW";
    if (const auto status = harumoa::AnswerToolOptions(argc, argv, "xtimer", kUsage)) {
        return *status;
    }
    const std::string mode = argc > 1 ? argv[1] : "";
    if (!((mode == "show" && argc == 2) || (mode == "paint" && argc == 3))) {
        std::fprintf(stderr, "usage: %s\n", kUsage);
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
        mode == "show"
            ? TimeDrawing(x, root, *key, true)
            : TimeDrawing(x, static_cast<xcb_window_t>(std::strtoul(argv[2], nullptr, 0)), *key,
                          false);
    xcb_disconnect(x);
    return status;
}
