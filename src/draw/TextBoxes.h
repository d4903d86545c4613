#pragma once

#include "draw/Scene.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

/// Where texts lie on paper, and where a new one may go: the rules that keep the labels of a
/// drawing, a report figure or a window picture clear of each other and of the lines they
/// annotate. Widths are those of DejaVu Sans, the face every scene text is drawn with unless its
/// style names another, rounded up, so that a box found free is free on paper.
namespace draw {

/// The advance width of a one-line text whose capitals are `height` high (same units), a
/// little generous.
double TextWidth(std::string_view utf8, double height);

/// An oriented rectangle: four corners counter-clockwise.
struct Box
{
    std::array<Point, 4> corner;
};

/// The box of a text item (all its lines) in the coordinates of its group.
Box TextBox(const Text &t);
/// The box of a dimension's text in the coordinates of its group.
Box DimensionTextBox(const Dimension &d);

/// True when the two boxes share more than `tolerance` (units) of depth.
bool Overlap(const Box &a, const Box &b, double tolerance = 0.0);
/// True when the segment a-b passes through the box (shrunk by `tolerance`).
bool Crosses(const Box &box, Point a, Point b, double tolerance = 0.0);

/// A text box placed on the scene (group insertion and scale applied), with where it came from.
struct PlacedText
{
    Box box;
    std::string group;
    std::string text;
};

/// Every text of the scene (texts and dimension texts), placed; hidden layers are left out.
std::vector<PlacedText> PlacedTexts(const Scene &scene);

/// The pairs of placed texts that overlap by more than `tolerance`, as indices into `texts`.
std::vector<std::pair<std::size_t, std::size_t>>
OverlappingTexts(const std::vector<PlacedText> &texts, double tolerance);

/// Finds free places for labels among what a picture already holds: boxes taken by texts and
/// segments taken by lines. A label asks with the places it would accept, best first; the first
/// free one is taken and its box kept.
class LabelPlacer
{
public:
    void addObstacle(const Box &box) { m_boxes.push_back(box); }
    void addSegment(Point a, Point b) { m_segments.push_back({ a, b }); }
    /// Takes the text boxes and the outlines (lines and polylines of `layers`) of a group.
    void addGroup(const Group &group, const std::vector<std::string> &outlineLayers);

    /// True when the box touches no obstacle box and crosses no segment.
    bool isFree(const Box &box) const;
    /// The index of the first free candidate, which is then taken; -1 when none is free.
    int place(const std::vector<Box> &candidates);

private:
    std::vector<Box> m_boxes;
    std::vector<std::pair<Point, Point>> m_segments;
};

} // namespace draw
