#pragma once

#include <SDL.h>

#include <vector>

// While one exists, the triangles that the game hands to SDL are held back, and so is its clearing of the frame: the
// software driver clears the whole picture on threads of its own, which would push the game's own data out of the
// processor's caches between two measured frames. A single pixel is filled in the clearing's stead: in a frame with
// nothing drawn at all, the driver kept the textures that the game gave up until a later frame drew something. The
// linker leads those calls here.
class GeometryTap {
public:
    struct Call {
        SDL_Renderer* renderer;
        SDL_Texture* texture;
        std::vector<SDL_Vertex> vertices;
        std::vector<int> indices;
    };

    // The calls are copied into the recording, if there is one.
    explicit GeometryTap(std::vector<Call>* recording = nullptr);
    ~GeometryTap();

    GeometryTap(const GeometryTap&) = delete;
    GeometryTap& operator=(const GeometryTap&) = delete;
};
