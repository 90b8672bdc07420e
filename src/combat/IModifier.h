#pragma once

// Marks every modifier.
class IModifier {
public:
    virtual ~IModifier() = default;
};
