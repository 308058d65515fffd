#pragma once

class MyCanvas;
class MyFrame;

// The canvas of a hidden main window, made on first use and destroyed when the
// benchmarks end; the toolkit is started by the benchmark main.
MyCanvas* BenchCanvas();
// Its main window.
MyFrame* BenchFrame();

// Puts c back to the canvas's start view: 950 x 600 at 0.01 units a pixel.
void PinStartView(MyCanvas* c);
