#pragma once

#include <functional>
#include <string>

// What the game asks of the desktop outside its own window.
class Desktop {
public:
    // Reaches a player who has no terminal, and waits until they have read it. Does nothing without a display.
    static void ShowError(const char* title, const std::string& message);
    // The address goes to the desktop's opener as one argument, never into a command line. `failed` follows, from
    // a later Poll, when the opener is missing or says that nothing could open the address.
    static void OpenInBrowser(const std::string& address, std::function<void()> failed);
    // Once a frame: hears how the openers ended.
    static void Poll();
};
