#include "voice/sdl_library.h"

#include <dlfcn.h>

#include <string>

namespace tikotak {

namespace {

struct Loaded {
    SdlLibrary library{};
    std::string error;
    bool ok = false;
};

template <typename F>
bool resolve(void* handle, const char* name, F& function)
{
    function = reinterpret_cast<F>(dlsym(handle, name));
    return function != nullptr;
}

// ALSA's library prints every step of a failed open on stderr ("ALSA lib
// confmisc.c:855:(parse_card) cannot find card '0'" and eight more lines on a
// machine without a sound card). The player says in its own one line that
// there is no sound; ALSA's reports are dropped.
extern "C" void quietAlsa(const char*, int, const char*, int, const char*, ...) {}

// SDL loads the same shared library when it tries ALSA, so a handler set here
// holds for it. Nothing to do where ALSA is not installed.
void silenceAlsa()
{
    void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
    if (!alsa)
        return;
    using SetHandler = int (*)(void (*)(const char*, int, const char*, int, const char*, ...));
    SetHandler set = nullptr;
    if (resolve(alsa, "snd_lib_error_set_handler", set))
        set(quietAlsa);
    // Kept loaded, as SDL keeps it, so the handler stays in place.
}

Loaded load()
{
    Loaded l;
    // The run-time library's own name, as the package depends on it; loaded
    // once and never unloaded, as SDL's threads may still be ending.
    void* handle = dlopen("libSDL2-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* error = dlerror();
        l.error = error ? error : "libSDL2-2.0.so.0 could not be loaded";
        return l;
    }
    silenceAlsa();
    SdlLibrary& s = l.library;
    l.ok = resolve(handle, "SDL_SetHint", s.SetHint) && resolve(handle, "SDL_GetError", s.GetError) &&
           resolve(handle, "SDL_InitSubSystem", s.InitSubSystem) &&
           resolve(handle, "SDL_QuitSubSystem", s.QuitSubSystem) &&
           resolve(handle, "SDL_OpenAudioDevice", s.OpenAudioDevice) &&
           resolve(handle, "SDL_CloseAudioDevice", s.CloseAudioDevice) &&
           resolve(handle, "SDL_PauseAudioDevice", s.PauseAudioDevice) &&
           resolve(handle, "SDL_GetAudioDeviceStatus", s.GetAudioDeviceStatus) &&
           resolve(handle, "SDL_LockAudioDevice", s.LockAudioDevice) &&
           resolve(handle, "SDL_UnlockAudioDevice", s.UnlockAudioDevice) &&
           resolve(handle, "SDL_BuildAudioCVT", s.BuildAudioCVT) &&
           resolve(handle, "SDL_ConvertAudio", s.ConvertAudio) &&
           resolve(handle, "SDL_GetPerformanceCounter", s.GetPerformanceCounter) &&
           resolve(handle, "SDL_GetPerformanceFrequency", s.GetPerformanceFrequency);
    if (!l.ok)
        l.error = "libSDL2-2.0.so.0 lacks a function the player needs";
    return l;
}

}  // namespace

const SdlLibrary* sdlLibrary(const char** why)
{
    static const Loaded loaded = load();
    if (!loaded.ok && why)
        *why = loaded.error.c_str();
    return loaded.ok ? &loaded.library : nullptr;
}

}  // namespace tikotak
