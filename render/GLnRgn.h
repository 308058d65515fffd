#pragma once

// One layer of a line pattern.
class GRgn {
public:
    GRgn() = default;
    ~GRgn() = default;
};

// One line style pattern: up to ten layers.
class GLnRgn {
public:
    GLnRgn() = default;
    ~GLnRgn() = default;
    // Styles 31 to 35 and unknown indexes draw like style 0.
    int SetLnRgn(int index) {
        style = (index >= 0 && index <= 30) ? index : 0;
        return 0;
    }

    GRgn layers[10];
    int layerCount = 0;
    int style = 0;
};
