#pragma once

class MyCanvas;

// The canvas of a hidden main window, made on first use and destroyed when the
// benchmarks end; the toolkit is started by the benchmark main.
MyCanvas* BenchCanvas();
