// The largest single block SDL is asked for while a call runs: the file
// readers behind SDL (BMP, WAV) must never let a small damaged file make it
// reserve a large buffer. The counting functions hand every request on to
// SDL's own, so blocks taken before or after free the usual way.
#pragma once

#include <SDL.h>

#include <algorithm>
#include <cstddef>

namespace sdl_allocations {

inline SDL_malloc_func Malloc = nullptr;
inline SDL_calloc_func Calloc = nullptr;
inline SDL_realloc_func Realloc = nullptr;
inline SDL_free_func Free = nullptr;
inline std::size_t Largest = 0;

inline void* CountMalloc(std::size_t size)
{
    Largest = std::max(Largest, size);
    return Malloc(size);
}

inline void* CountCalloc(std::size_t count, std::size_t size)
{
    Largest = std::max(Largest, count * size);
    return Calloc(count, size);
}

inline void* CountRealloc(void* block, std::size_t size)
{
    Largest = std::max(Largest, size);
    return Realloc(block, size);
}

} // namespace sdl_allocations

template <class Call>
std::size_t LargestSdlAllocation(Call&& call)
{
    using namespace sdl_allocations;
    SDL_GetMemoryFunctions(&Malloc, &Calloc, &Realloc, &Free);
    Largest = 0;
    SDL_SetMemoryFunctions(CountMalloc, CountCalloc, CountRealloc, Free);
    call();
    SDL_SetMemoryFunctions(Malloc, Calloc, Realloc, Free);
    return Largest;
}
