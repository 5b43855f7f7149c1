/*
 * Routes SDL's geometry and clear calls by one file-wide flag, which the constructor sets and the
 * destructor clears. With the linker's --wrap option, a call to a wrapped function lands in its
 * __wrap_ twin, while the __real_ name still reaches SDL.
 */
#include "bench/geometry_tap.h"

namespace {

bool holdsBack = false;
// Not owned: the vector must outlive the tap that was given it. Null means that held-back
// triangles are dropped.
std::vector<GeometryTap::Call>* calls = nullptr;

}  // namespace

GeometryTap::GeometryTap(std::vector<Call>* recording) {
    holdsBack = true;
    calls = recording;
}

GeometryTap::~GeometryTap() {
    holdsBack = false;
    calls = nullptr;
}

extern "C" decltype(SDL_RenderGeometry) __real_SDL_RenderGeometry;

extern "C" int __wrap_SDL_RenderGeometry(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Vertex* vertices,
                                         int vertexCount, const int* indices, int indexCount) {
    if (!holdsBack) return __real_SDL_RenderGeometry(renderer, texture, vertices, vertexCount, indices, indexCount);
    if (calls)
        calls->push_back({renderer, texture, {vertices, vertices + vertexCount}, {indices, indices + indexCount}});
    return 0;
}

extern "C" decltype(SDL_RenderClear) __real_SDL_RenderClear;

extern "C" int __wrap_SDL_RenderClear(SDL_Renderer* renderer) {
    if (!holdsBack) return __real_SDL_RenderClear(renderer);
    // Given nothing to draw, the driver keeps the textures that the game let go until a frame draws something.
    const SDL_Rect pixel{0, 0, 1, 1};
    return SDL_RenderFillRect(renderer, &pixel);
}
