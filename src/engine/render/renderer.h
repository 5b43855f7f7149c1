#pragma once

class DrawList;

class Renderer {
public:
    // Every active Drawable, back to front.
    static void DrawScene(DrawList& list);
};
