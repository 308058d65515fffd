#pragma once

// The background tile. Until the background painter exists it only
// remembers which background it holds.
class BGBmp {
public:
    void LoadData(int index) {
        if (index >= 0 && index <= 8) background = index;
    }
    void ClearData() {}

    int background = -1;
};
