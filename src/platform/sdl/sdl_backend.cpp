// The SDL2 backend. The program draws into a 64000-byte display and loads a 256-entry palette;
// at each retrace wait, if either changed since the last present, the rows that changed are
// turned into true colour through a 256-entry lookup, scaled into the window surface and handed
// to the window system as rectangles of their own. Between presents the thread sleeps until the
// next 70 Hz tick, so an idle program costs next to nothing.
#include "platform/sdl/sdl_backend.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <vector>

#include "platform/device_store.h"
#include "platform/display_store.h"
#include "platform/pc_clock.h"
#include "platform/pc_keys.h"

namespace kx::sdl {
namespace {

// The keyboard table is written against USB HID usages, which SDL scancodes are.
static_assert(SDL_SCANCODE_A == hid::kA && SDL_SCANCODE_RETURN == hid::kEnter &&
              SDL_SCANCODE_F1 == hid::kF1 && SDL_SCANCODE_UP == hid::kUp &&
              SDL_SCANCODE_KP_0 == hid::kKeypad0 && SDL_SCANCODE_NUMLOCKCLEAR == hid::kNumLock);

using Clock = std::chrono::steady_clock;

constexpr int kAspectHeight = kDisplayHeight * 6 / 5;

struct State {
    WindowOptions options;
    SDL_Window* window = nullptr;
    SDL_Surface* frame = nullptr;  // the window's picture in true colour, at window size
    bool aspect = false;
    bool fullscreen = false;

    int video_mode = kModeText;
    DisplayStore display;
    std::array<uint32_t, 256> lookup{};  // the palette as true colour
    std::vector<uint32_t> scaled_row;    // one display row widened to the window
    bool must_present = true;  // the window's contents were lost (opened, resized, exposed)

    Clock::time_point epoch = Clock::now();

    int pending_usage = 0;      // the key whose typed text is still to come
    bool swallow_text = false;  // text following a press already reported as a key

    DeviceStore devices;  // a button changes at a window point; the pointer is in display pixels
};

State state;

int logical_height() {
    return state.aspect ? kAspectHeight : kDisplayHeight;
}

void apply_logical_size() {
    SDL_SetWindowMinimumSize(state.window, kDisplayWidth, logical_height());
    state.must_present = true;
}

void toggle_aspect() {
    state.aspect = !state.aspect;
    apply_logical_size();
    // A window the user has not maximised follows the picture's new shape.
    uint32_t flags = SDL_GetWindowFlags(state.window);
    if (!(flags & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MAXIMIZED)))
        SDL_SetWindowSize(state.window, kDisplayWidth * state.options.scale,
                          logical_height() * state.options.scale);
}

void toggle_fullscreen() {
    state.fullscreen = !state.fullscreen;
    SDL_SetWindowFullscreen(state.window, state.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    state.must_present = true;
}

void close_window_at_exit() {
    close_window();
}

bool open_window() {
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");  // the signals stay with the platform's handler
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "kinetra: no display: %s\n", SDL_GetError());
        return false;
    }
    // Measured under Xvfb with a moving pointer, X11's own shared-memory framebuffer costs far
    // less than one kept in a texture by the GL renderer, which redraws the whole window each
    // present; elsewhere SDL chooses.
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver && std::strcmp(driver, "x11") == 0)
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    state.options.scale = std::max(1, state.options.scale);
    state.aspect = state.options.aspect_4_3;
    state.fullscreen = state.options.fullscreen;
    uint32_t flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
                     (state.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    state.window = SDL_CreateWindow("Vexmoor Kinetra", SDL_WINDOWPOS_CENTERED,
                                    SDL_WINDOWPOS_CENTERED, kDisplayWidth * state.options.scale,
                                    logical_height() * state.options.scale, flags);
    if (!state.window) {
        std::fprintf(stderr, "kinetra: cannot open the window: %s\n", SDL_GetError());
        close_window();
        return false;
    }
    apply_logical_size();
    // The program draws its own cursor into the picture.
    SDL_ShowCursor(SDL_DISABLE);
    SDL_StartTextInput();
    static bool exit_hook = false;
    if (!exit_hook) std::atexit(close_window_at_exit);
    exit_hook = true;
    return true;
}

// ---- Presenting ----------------------------------------------------------------------------

// The frame surface follows the window's size; a new one holds nothing yet, and neither does
// the window, so the whole picture must be drawn.
SDL_Surface* frame_for(SDL_Surface* window_surface) {
    SDL_Surface*& frame = state.frame;
    if (frame && (frame->w != window_surface->w || frame->h != window_surface->h)) {
        SDL_FreeSurface(frame);
        frame = nullptr;
    }
    if (!frame) {
        frame = SDL_CreateRGBSurfaceWithFormat(0, window_surface->w, window_surface->h, 32,
                                               SDL_PIXELFORMAT_ARGB8888);
        state.must_present = true;
    }
    return frame;
}

// Draws only the rows that changed since the last present (when only the cursor moved, only
// its rows) and hands only those to the window system; everything when the palette changed or
// the window lost its contents. The window surface, unlike a renderer, keeps what is not
// redrawn, so a small change costs a small copy.
void present_if_changed() {
    if (!state.window || state.video_mode != kModeVga256) return;
    SDL_Surface* window_surface = SDL_GetWindowSurface(state.window);
    SDL_Surface* frame = window_surface ? frame_for(window_surface) : nullptr;
    if (!frame) return;
    RowRuns runs;
    int n;
    bool whole = state.must_present || state.display.palette_changed();
    if (whole) {
        state.lookup = true_colour_lookup(state.display.loaded_palette);
        runs[0] = RowRun{0, kDisplayHeight};
        n = 1;
    } else {
        n = state.display.changed_rows(runs);
        if (n == 0) return;
    }
    PictureLayout layout = picture_layout(frame->w, frame->h, logical_height());
    WindowFrame target_frame{static_cast<uint8_t*>(frame->pixels), frame->w, frame->h,
                             frame->pitch};
    // The picture may have moved or changed shape, leaving old pixels beside it.
    if (whole) SDL_FillRect(frame, nullptr, SDL_MapRGB(frame->format, 0, 0, 0));
    std::array<SDL_Rect, RowRuns().size()> rects;
    for (int i = 0; i < n; ++i) {
        WindowRect drawn = draw_display_rows(state.lookup, state.display.memory.data(), runs[i],
                                             layout, target_frame, state.scaled_row);
        rects[i] = SDL_Rect{drawn.x, drawn.y, drawn.w, drawn.h};
        SDL_Rect target = rects[i];
        if (!whole) SDL_BlitSurface(frame, &rects[i], window_surface, &target);
    }
    if (whole) {
        SDL_BlitSurface(frame, nullptr, window_surface, nullptr);
        SDL_UpdateWindowSurface(state.window);
    } else {
        SDL_UpdateWindowSurfaceRects(state.window, rects.data(), n);
    }
    state.display.mark_rows_shown(runs, n);
    state.must_present = false;
}

// ---- Events --------------------------------------------------------------------------------

int button_bit(uint8_t button) {
    return button == SDL_BUTTON_LEFT ? kMouseLeft : button == SDL_BUTTON_RIGHT ? kMouseRight : 0;
}

// Keys the window keeps for itself; true when the press was one of them.
bool handle_window_key(const SDL_KeyboardEvent& key) {
    SDL_Keycode code = key.keysym.sym;
    bool alt = key.keysym.mod & KMOD_ALT;
    if (code == SDLK_F11 || (alt && (code == SDLK_RETURN || code == SDLK_KP_ENTER))) {
        if (!key.repeat) toggle_fullscreen();
        return true;
    }
    if (code == SDLK_F12) {
        if (!key.repeat) toggle_aspect();
        return true;
    }
    return false;
}

void handle_key_down(const SDL_KeyboardEvent& key) {
    state.pending_usage = 0;
    state.swallow_text = true;
    if (handle_window_key(key)) return;
    KeyPress press;
    press.usage = key.keysym.scancode;
    if (key.keysym.sym >= SDLK_a && key.keysym.sym <= SDLK_z) press.letter = int(key.keysym.sym);
    press.shift = key.keysym.mod & KMOD_SHIFT;
    press.ctrl = key.keysym.mod & KMOD_CTRL;
    // The right Alt key is AltGr on many layouts and types characters, so only the left one
    // makes Alt combinations.
    press.alt = key.keysym.mod & KMOD_LALT;
    press.num_lock = key.keysym.mod & KMOD_NUM;
    int code = key_code_for_press(press);
    if (code == kKeyFromText) {
        state.pending_usage = press.usage;
        state.swallow_text = false;
        return;
    }
    state.devices.push_key(code);
}

void handle_text(const char* text) {
    if (state.swallow_text) {
        state.swallow_text = false;
        return;
    }
    for (const char* c = text; *c; ++c) {
        state.devices.push_key(key_code_for_text(uint8_t(*c), c == text ? state.pending_usage : 0));
    }
    state.pending_usage = 0;
}

void handle_event(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
            request_quit();
            break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_EXPOSED ||
                event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                event.window.event == SDL_WINDOWEVENT_SHOWN ||
                event.window.event == SDL_WINDOWEVENT_RESTORED)
                state.must_present = true;
            break;
        case SDL_KEYDOWN:
            handle_key_down(event.key);
            break;
        case SDL_TEXTINPUT:
            handle_text(event.text.text);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            state.devices.button(button_bit(event.button.button),
                                 event.type == SDL_MOUSEBUTTONDOWN, event.button.x, event.button.y);
            break;
        default:
            break;
    }
}

// Handles the queued events up to the first button change, which the next poll must see first.
void handle_pending_events() {
    if (!state.window) return;
    SDL_Event event;
    while (!state.devices.button_changed && SDL_PollEvent(&event)) handle_event(event);
}

// The pointer at window point (wx, wy) as a display position.
void read_pointer_at(int wx, int wy) {
    int window_width, window_height, pixel_width, pixel_height;
    SDL_GetWindowSize(state.window, &window_width, &window_height);
    SDL_GetWindowSizeInPixels(state.window, &pixel_width, &pixel_height);
    if (window_width <= 0 || window_height <= 0) return;
    // The pointer comes in window points, which may be fewer than the pixels drawn.
    int px = int(int64_t(wx) * pixel_width / window_width);
    int py = int(int64_t(wy) * pixel_height / window_height);
    PictureLayout layout = picture_layout(pixel_width, pixel_height, logical_height());
    int x = int(std::floor(double(px - layout.left) * kDisplayWidth / layout.width));
    int y = int(std::floor(double(py - layout.top) * kDisplayHeight / layout.height));
    state.devices.x = std::clamp(x, 0, kDisplayWidth - 1);
    state.devices.y = std::clamp(y, 0, kDisplayHeight - 1);
}

// ---- Time ----------------------------------------------------------------------------------

double seconds_since_start() {
    return std::chrono::duration<double>(Clock::now() - state.epoch).count();
}

void sleep_for_seconds(double seconds) {
    if (seconds <= 0) return;
    timespec wait{time_t(seconds), long((seconds - std::floor(seconds)) * 1e9)};
    while (nanosleep(&wait, &wait) != 0) {
    }
}

// Sleeps until `deadline` (seconds since start). Window events wait in their queue for the next
// poll rather than waking the thread one by one, so a moving pointer costs one wake-up a tick.
void sleep_until(double deadline) {
    sleep_for_seconds(deadline - seconds_since_start());
}

// Waits until `deadline` or the first window event, whichever comes first.
void wait_for_event_until(double deadline) {
    for (;;) {
        if (state.devices.button_changed) return;  // the program has a button change to see first
        double remaining = deadline - seconds_since_start();
        if (remaining <= 0) return;
        if (!state.window) {
            sleep_for_seconds(remaining);
            return;
        }
        // Rounded up, so the wait never ends just short of the deadline and wakes once more
        // for the rest.
        SDL_Event event;
        if (SDL_WaitEventTimeout(&event, int(std::ceil(remaining * 1000)))) {
            handle_event(event);
            return;
        }
    }
}

double next_retrace() {
    return next_retrace_after(seconds_since_start());
}

// ---- Backend entries -----------------------------------------------------------------------

int get_video_mode() {
    return state.video_mode;
}

bool set_video_mode(int mode) {
    if (mode == kModeVga256) {
        if (!state.window && !open_window()) return false;
        SDL_ShowWindow(state.window);
        state.video_mode = mode;
        state.must_present = true;
        present_if_changed();
        return true;
    }
    if (mode == kModeText) {
        if (state.window) SDL_HideWindow(state.window);
        state.video_mode = mode;
        return true;
    }
    return false;
}

uint8_t* display_memory() {
    return state.display.memory.data();
}

void set_palette(int start, int count, const uint8_t* rgb) {
    state.display.set_palette(start, count, rgb);
}

void get_palette(uint8_t* rgb768) {
    state.display.get_palette(rgb768);
}

void wait_retrace() {
    handle_pending_events();
    present_if_changed();
    sleep_until(next_retrace());
}

uint32_t ticks(int clock_mode) {
    return pc_clock_ticks(seconds_since_start(), clock_mode);
}

bool mouse_reset() {
    return state.devices.mouse_reset();
}

int mouse_buttons() {
    return state.devices.reported_buttons;
}

void mouse_motion(int* dx, int* dy) {
    state.devices.mouse_motion(dx, dy);
}

bool mouse_position(int* x, int* y) {
    return state.devices.mouse_position(x, y);
}

bool key_waiting() {
    handle_pending_events();
    return !state.devices.keyboard.empty();
}

int read_key() {
    present_if_changed();
    while (state.devices.keyboard.empty() && state.window && !quit_requested()) {
        SDL_Event event;
        if (SDL_WaitEventTimeout(&event, 100)) handle_event(event);
    }
    return state.devices.take_key();
}

int shift_state() {
    if (!state.window) return 0;
    SDL_Keymod mod = SDL_GetModState();
    return (mod & KMOD_RSHIFT ? kShiftRight : 0) | (mod & KMOD_LSHIFT ? kShiftLeft : 0) |
           (mod & KMOD_CTRL ? kShiftCtrl : 0) | (mod & KMOD_ALT ? kShiftAlt : 0);
}

void poll_devices() {
    handle_pending_events();
    if (state.window) {
        int wx = state.devices.button_x, wy = state.devices.button_y;
        if (!state.devices.button_changed) SDL_GetMouseState(&wx, &wy);
        read_pointer_at(wx, wy);
    }
    state.devices.end_poll();
}

void idle() {
    handle_pending_events();
    present_if_changed();
    wait_for_event_until(next_retrace());
}

const Backend kBackend = {
    "sdl",          true,         get_video_mode, set_video_mode, display_memory, set_palette,
    get_palette,    wait_retrace, ticks,          mouse_reset,    mouse_buttons,  mouse_motion,
    mouse_position, key_waiting,  read_key,       shift_state,    poll_devices,   idle,
};

}  // namespace

void configure(const WindowOptions& options) {
    state.options = options;
}

const Backend& backend() {
    return kBackend;
}

void close_window() {
    if (state.frame) SDL_FreeSurface(state.frame);
    if (state.window) SDL_DestroyWindow(state.window);
    state.frame = nullptr;
    state.window = nullptr;
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    SDL_Quit();
}

}  // namespace kx::sdl
