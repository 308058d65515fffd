#pragma once

#include <string>

class GPoint;
class MyCanvas;

// What a release of the text tool works on.
enum class TextJob { Rename, Edit, Create };

// The first visible point within the snap radius of pixel (px, py) is
// renamed (*point); else the first visible text whose box holds the pixel is
// edited (it becomes the grabbed text); else a new text is made there.
TextJob ChooseTextJob(MyCanvas& canvas, int px, int py, GPoint** point);

// Whether point may take name: one the document can read back as a new name
// (see NameFitsScript) that no other object of the sheet has.
bool PointNameAllowed(const MyCanvas& canvas, const GPoint* point, const std::string& name);
