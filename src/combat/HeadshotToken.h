#pragma once

// Shared by every projectile of one fire; the first that headshots a character spends it.
class HeadshotToken {
public:
    bool Triggered() const { return _triggered; }
    void Trigger() { _triggered = true; }

private:
    bool _triggered = false;
};
