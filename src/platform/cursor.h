#pragma once
// The mouse cursor: one global busy flag, not a stack. Setting the default cursor
// clears it whatever was set before.
namespace platform {

void setBusyCursor();
void setDefaultCursor();
bool isBusyCursor();

// Hourglass for a scope; restores the default cursor when it ends.
class BusyCursor {
public:
    BusyCursor() { setBusyCursor(); }
    ~BusyCursor() { setDefaultCursor(); }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

}  // namespace platform
