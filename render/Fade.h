#pragma once

// Fading: an object at fade level f (0 opaque to 3 faintest; 4 and more is not
// drawn) has each colour channel c moved f quarters of the way toward the
// background's fade colour b: c + (b - c) * f / 4, truncated toward zero.
// Every painter fades through here, so an object melts into the background it
// stands on.

struct Rgb {
    int r = 0, g = 0, b = 0;
};

inline bool operator==(const Rgb& p, const Rgb& q) { return p.r == q.r && p.g == q.g && p.b == q.b; }

// Levels from this on draw nothing.
constexpr int kFadeHidden = 4;

inline int FadeChannel(int c, int b, int f) { return c + (b - c) * f / 4; }

inline Rgb FadeColour(const Rgb& c, const Rgb& toward, int f) {
    return Rgb{FadeChannel(c.r, toward.r, f), FadeChannel(c.g, toward.g, f), FadeChannel(c.b, toward.b, f)};
}
