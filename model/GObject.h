#pragma once

#include <cstdint>
#include <string>

// Display and slide-show state shared by every figure object. Texts are
// code page 932 bytes.
class GObject {
public:
    std::string name;
    int labelSize = 18;
    int16_t spriteFrame = 0;
    bool selected = false;
    int fade = 0;
    bool invisible = false;
    int slideX = 0, slideY = 0;
    int slideSpeed = 0;
    double emphScale = 1.0;
    double emphStep = 0.2;

    GObject() = default;
    virtual ~GObject() = default;
};
