/*
 * Translates SDL events into InputSink calls, draining the whole queue at each pump. Mouse and
 * finger events share the sink's pointer call and are told apart by id, and their positions are
 * scaled to drawable pixels, the same unit used for the reported window size. Key events pass
 * through keyCodeFor, while typed text travels separately.
 */
#include "platform/app/SdlInput.h"

#include <SDL.h>

#include "platform/app/SdlTextInput.h"
#include "platform/display/KeyboardEvent.h"

namespace lumi {

namespace {

// Window coordinates to drawable pixels.
void toPixels(Uint32 windowId, double& x, double& y) {
    // An unknown window id leaves the coordinates as they came. Otherwise each axis is scaled by
    // pixels over window units: in a window 800 wide with 1600 pixels, x = 100 becomes 200.
    SDL_Window* w = SDL_GetWindowFromID(windowId);
    if (!w) return;
    int ww = 0, wh = 0, pw = 0, ph = 0;
    SDL_GetWindowSize(w, &ww, &wh);
    SDL_GetWindowSizeInPixels(w, &pw, &ph);
    // A window without a size would otherwise cause a division by zero.
    if (ww > 0 && wh > 0) {
        x *= double(pw) / ww;
        y *= double(ph) / wh;
    }
}

// Leaves both values untouched when the window is not found, so callers must set a fallback first.
void drawableSize(Uint32 windowId, int& width, int& height) {
    if (SDL_Window* w = SDL_GetWindowFromID(windowId)) SDL_GetWindowSizeInPixels(w, &width, &height);
}

}  // namespace

SdlInput::SdlInput() {
    // SDL counts initialisations of a subsystem, so the destructor may quit it only if this one
    // succeeded.
    ownsEvents_ = SDL_InitSubSystem(SDL_INIT_EVENTS) == 0;
    // Text input runs only while a text field has the focus.
    SDL_StopTextInput();
}

// Each call makes a new object, which is enough because SDL itself holds the text input state and
// the clipboard.
std::shared_ptr<TextInputSystem> SdlInput::textInput() { return std::make_shared<SdlTextInput>(); }

SdlInput::~SdlInput() {
    if (ownsEvents_) SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

// Letters, digits and F1 to F12 are consecutive in SDL, so an offset maps them. SDL names letters
// by their lower case: SDLK_c is two past SDLK_a and gives 'C', 67. Left and right modifiers merge
// into one code, and a key with no mapping keeps its SDL value.
int SdlInput::keyCodeFor(int key) {
    if (key >= SDLK_a && key <= SDLK_z) return 'A' + (key - SDLK_a);
    if (key >= SDLK_0 && key <= SDLK_9) return '0' + (key - SDLK_0);
    if (key >= SDLK_F1 && key <= SDLK_F12) return KeyCode::F1 + (key - SDLK_F1);
    switch (key) {
        case SDLK_BACKSPACE: return KeyCode::BACKSPACE;
        case SDLK_TAB: return KeyCode::TAB;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return KeyCode::ENTER;
        case SDLK_LSHIFT:
        case SDLK_RSHIFT: return KeyCode::SHIFT;
        case SDLK_LCTRL:
        case SDLK_RCTRL: return KeyCode::CONTROL;
        case SDLK_LALT:
        case SDLK_RALT: return KeyCode::ALT;
        case SDLK_ESCAPE: return KeyCode::ESCAPE;
        case SDLK_SPACE: return KeyCode::SPACE;
        case SDLK_LEFT: return KeyCode::LEFT;
        case SDLK_UP: return KeyCode::UP;
        case SDLK_RIGHT: return KeyCode::RIGHT;
        case SDLK_DOWN: return KeyCode::DOWN;
        case SDLK_DELETE: return KeyCode::DELETE;
        case SDLK_AC_BACK: return KeyCode::BACK;
        default: return key;
    }
}

void SdlInput::pump(InputSink& sink) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT: sink.quitRequested(); break;
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_SIZE_CHANGED: {
                        // The event's own size is in window units and stays only as the fallback
                        // if the window cannot be found.
                        int w = e.window.data1, h = e.window.data2;
                        drawableSize(e.window.windowID, w, h);
                        sink.windowResized(w, h);
                        break;
                    }
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                    case SDL_WINDOWEVENT_RESTORED: sink.focusChanged(true); break;
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                    case SDL_WINDOWEVENT_MINIMIZED: sink.focusChanged(false); break;
                    // The sink reads the end of a hovering pointer as having left the window; the
                    // position lies outside it on purpose.
                    case SDL_WINDOWEVENT_LEAVE: sink.pointer(0, TouchPhase::Ended, -1, -1); break;
                    default: break;
                }
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
            case SDL_MOUSEMOTION: {
                // Touch screens also report as a mouse; those arrive as fingers below.
                if ((e.type == SDL_MOUSEMOTION ? e.motion.which : e.button.which) == SDL_TOUCH_MOUSEID) break;
                // Only the left button acts as a touch. Motion passes whatever the buttons, which
                // lets the sink see hovering.
                if (e.type != SDL_MOUSEMOTION && e.button.button != SDL_BUTTON_LEFT) break;
                // Motion and button data are different members of the event union, so each field
                // must be read from the one matching the type.
                double x = e.type == SDL_MOUSEMOTION ? e.motion.x : e.button.x;
                double y = e.type == SDL_MOUSEMOTION ? e.motion.y : e.button.y;
                toPixels(e.type == SDL_MOUSEMOTION ? e.motion.windowID : e.button.windowID, x, y);
                TouchPhase phase = e.type == SDL_MOUSEBUTTONDOWN ? TouchPhase::Began
                                   : e.type == SDL_MOUSEBUTTONUP ? TouchPhase::Ended
                                                                 : TouchPhase::Moved;
                sink.pointer(0, phase, x, y);
                break;
            }
            case SDL_FINGERDOWN:
            case SDL_FINGERUP:
            case SDL_FINGERMOTION: {
                int w = 0, h = 0;
                // SDL gives finger positions as fractions of the window, so they are multiplied by
                // its pixel size: 0.5 across 1080 pixels is 540.
                drawableSize(e.tfinger.windowID, w, h);
                TouchPhase phase = e.type == SDL_FINGERDOWN ? TouchPhase::Began
                                   : e.type == SDL_FINGERUP ? TouchPhase::Ended
                                                            : TouchPhase::Moved;
                // The mask keeps 30 bits so the id fits an int, and adding 1 keeps 0 free for the
                // mouse: finger 0 becomes touch 1.
                int id = 1 + static_cast<int>(e.tfinger.fingerId & 0x3FFFFFFF);
                sink.pointer(id, phase, e.tfinger.x * w, e.tfinger.y * h);
                break;
            }
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                auto mods = e.key.keysym.mod;
                int code = keyCodeFor(e.key.keysym.sym);
                // This is the key's own symbol, unaffected by shift: the A key gives code 65 and
                // character 97 either way. Keys outside printable ASCII give 0.
                uint32_t ch = (e.key.keysym.sym >= 32 && e.key.keysym.sym < 127) ? uint32_t(e.key.keysym.sym) : 0;
                // The repeat flag is not consulted, so a key held down can report several downs
                // before its up.
                sink.key(e.type == SDL_KEYDOWN, code, ch, mods & KMOD_SHIFT, mods & KMOD_CTRL, mods & KMOD_ALT);
                break;
            }
            case SDL_TEXTINPUT: sink.text(e.text.text); break;
            case SDL_RENDER_DEVICE_RESET:
            case SDL_RENDER_TARGETS_RESET: sink.graphicsReset(); break;
            default: break;
        }
    }
}

}  // namespace lumi
