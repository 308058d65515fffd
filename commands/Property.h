#pragma once

#include <string>

class GAngle;
class GBracket;

// What the user left in a property dialog when it closed with Ok, as code
// page 932 texts.
struct BracketEdit {
    std::string red, green, blue;
    bool styleOn = false, captionOn = false;
    std::string styleText, caption, height;
};

struct AngleEdit {
    std::string red, green, blue;
    std::string styleText, size;
};

// Write the edits into the object, each value only within its bounds:
// colour components 0 to 255, a bracket's height -0.5 to 0.5, an angle mark's
// size 20 to 100, a style only when its name was chosen. The caption mode
// stores the caption as typed.
void ApplyBracketEdit(const BracketEdit& edit, GBracket& bracket);
void ApplyAngleEdit(const AngleEdit& edit, GAngle& angle);
