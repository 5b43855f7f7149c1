#pragma once

class Character;
class Skeleton;

// A hero as the screens show it: in its present skins, and alive.
class HeroFigure {
public:
    static void Dress(Skeleton& figure, const Character& hero);
    static void Idle(Skeleton& figure, const Character& hero);
    // One leap of joy, then idle.
    static void Celebrate(Skeleton& figure, const Character& hero);
    // The leap alone, for a figure already dressed.
    static void Leap(Skeleton& figure, const Character& hero);
};
