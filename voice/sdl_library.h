#pragma once

#include <SDL.h>

namespace tikotak {

// The SDL functions the player calls, from the library loaded the first time
// it is asked for: until the program plays or opens its device, it neither
// loads SDL nor the sound libraries SDL links (some thirty), which keeps them
// out of the time before the window's first frame.
struct SdlLibrary {
    decltype(&SDL_SetHint) SetHint;
    decltype(&SDL_GetError) GetError;
    decltype(&SDL_InitSubSystem) InitSubSystem;
    decltype(&SDL_QuitSubSystem) QuitSubSystem;
    decltype(&SDL_OpenAudioDevice) OpenAudioDevice;
    decltype(&SDL_CloseAudioDevice) CloseAudioDevice;
    decltype(&SDL_PauseAudioDevice) PauseAudioDevice;
    decltype(&SDL_GetAudioDeviceStatus) GetAudioDeviceStatus;
    decltype(&SDL_LockAudioDevice) LockAudioDevice;
    decltype(&SDL_UnlockAudioDevice) UnlockAudioDevice;
    decltype(&SDL_BuildAudioCVT) BuildAudioCVT;
    decltype(&SDL_ConvertAudio) ConvertAudio;
    decltype(&SDL_GetPerformanceCounter) GetPerformanceCounter;
    decltype(&SDL_GetPerformanceFrequency) GetPerformanceFrequency;
};

// The library, loaded once; nullptr when it cannot be loaded, with the reason
// in `why` (left as it is otherwise).
const SdlLibrary* sdlLibrary(const char** why = nullptr);

}  // namespace tikotak
