#include "voice/sdl_library.h"

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#else
#include <dlfcn.h>
#endif

#include <string>

namespace tikotak {

namespace {

struct Loaded {
    SdlLibrary library{};
    std::string error;
    bool ok = false;
};

#ifdef _WIN32
// SDL2.dll ships beside the program: it is loaded by its full path there, so
// that a copy in the working directory or on PATH is never picked up
// instead, and SDL's own dependencies are looked up beside it too.
constexpr const char* libraryName = "SDL2.dll";

std::wstring besideProgram(const wchar_t* file)
{
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD n = GetModuleFileNameW(nullptr, path.data(), DWORD(path.size()));
        if (n == 0)
            return file;  // no folder to go by: the system's search order
        if (n < path.size()) {
            path.resize(n);
            break;
        }
        path.resize(path.size() * 2);
    }
    const auto slash = path.find_last_of(L"\\/");
    path.resize(slash == std::wstring::npos ? 0 : slash + 1);
    return path + file;
}

std::string lastErrorText(const char* what)
{
    const DWORD code = GetLastError();
    char* text = nullptr;
    const DWORD n =
        FormatMessageA(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                       nullptr, code, 0, reinterpret_cast<char*>(&text), 0, nullptr);
    std::string message = std::string(what) + ": ";
    if (n && text) {
        message.append(text, n);
        while (!message.empty() && (message.back() == '\n' || message.back() == '\r' || message.back() == ' '))
            message.pop_back();
    } else {
        message += "error " + std::to_string(code);
    }
    if (text)
        LocalFree(text);
    return message;
}

void* openLibrary(std::string& error)
{
    HMODULE module = LoadLibraryExW(besideProgram(L"SDL2.dll").c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
    if (!module)
        error = lastErrorText("SDL2.dll could not be loaded");
    return reinterpret_cast<void*>(module);
}

template <typename F> bool resolve(void* handle, const char* name, F& function)
{
    function = reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(handle), name)));
    return function != nullptr;
}

// SDL talks to WASAPI or DirectSound here: no library prints on its own.
void silenceAlsa() { }
#else
// The run-time library's own name, as the package depends on it.
constexpr const char* libraryName = "libSDL2-2.0.so.0";

void* openLibrary(std::string& error)
{
    void* handle = dlopen(libraryName, RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* text = dlerror();
        error = text ? text : "libSDL2-2.0.so.0 could not be loaded";
    }
    return handle;
}

template <typename F> bool resolve(void* handle, const char* name, F& function)
{
    function = reinterpret_cast<F>(dlsym(handle, name));
    return function != nullptr;
}

// ALSA's library prints every step of a failed open on stderr ("ALSA lib
// confmisc.c:855:(parse_card) cannot find card '0'" and eight more lines on a
// machine without a sound card). The player says in its own one line that
// there is no sound; ALSA's reports are dropped.
extern "C" void quietAlsa(const char*, int, const char*, int, const char*, ...) { }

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
#endif

Loaded load()
{
    Loaded l;
    // Loaded once and never unloaded, as SDL's threads may still be ending.
    void* handle = openLibrary(l.error);
    if (!handle)
        return l;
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
        resolve(handle, "SDL_BuildAudioCVT", s.BuildAudioCVT) && resolve(handle, "SDL_ConvertAudio", s.ConvertAudio) &&
        resolve(handle, "SDL_GetPerformanceCounter", s.GetPerformanceCounter) &&
        resolve(handle, "SDL_GetPerformanceFrequency", s.GetPerformanceFrequency);
    if (!l.ok)
        l.error = std::string(libraryName) + " lacks a function the player needs";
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
