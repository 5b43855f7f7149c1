#pragma once

#include <map>
#include <string>
#include <vector>

class Node;

// Which layouts have been on the screen and which of their controls were pressed, counted across child processes.
class Sightings {
public:
    Sightings();

    void LookAtScreen();
    void NotePress(const Node& control);
    // The copies of one control, such as the cells of a list, share a name.
    static std::string ControlName(const Node& control);

    int layoutsSeen() const;
    // A screen is a layout with something to press.
    std::vector<std::string> ScreensNeverSeen() const;
    std::vector<std::string> OtherLayoutsNeverSeen() const;
    std::vector<std::string> ControlsNeverPressed() const;

private:
    using Counts = std::map<std::string, int*, std::less<>>;

    static std::vector<std::string> Zeros(const Counts& counts);

    Counts m_screens;
    Counts m_otherLayouts;
    Counts m_controls;
};
