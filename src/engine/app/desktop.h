#pragma once

#include <string>

// What the game asks of the desktop outside its own window.
class Desktop {
public:
    // Reaches a player who has no terminal, and waits until they have read it. Does nothing without a display.
    static void ShowError(const char* title, const std::string& message);
    // The address goes to the desktop's opener as one argument, never into a command line.
    static void OpenInBrowser(const std::string& address);
};
