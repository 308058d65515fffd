#pragma once

// The picture of one point style slot. Until the point painter exists it only
// remembers which style it holds.
class PtBmp {
public:
    void LoadData(int index) {
        if (index >= 0 && index <= 35) style = index;
    }
    void ClearBitmap() {}

    int style = -1;
};
