#pragma once

#include "draw/Scene.h"
#include "draw/TextBoxes.h"

#include <string>
#include <vector>

/// Puts the labels of a diagram where they cross nothing already drawn: no arrow, curve,
/// outline, hatched area or other label. A builder draws its geometry first, then places each
/// label by a list of preferred spots; the first spot whose text box is clear wins, else the
/// spots are tried again moved step by step in the label's own direction (away from the tank),
/// and when nothing is clear the spot that crosses least is taken.
namespace draw::LabelPlacement {

/// A box in model units.
struct Box
{
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool intersects(const Box &o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
};

/// The upright box around a text of model size as the painter sets it (turned texts included),
/// by the widths and line spacing of every other picture and drawing (draw/TextBoxes).
Box TextBox(const Text &text);
/// The upright box around a turned one.
Box Bounding(const draw::Box &turned);

class Obstacles
{
public:
    void addSegment(Point a, Point b);
    void addBox(const Box &box);
    /// Every stroke of a group as placed in its scene (lines, polylines, arrows, circles,
    /// outlines of regions, dimensions), hatched regions as areas, and its texts' boxes.
    void addGroup(const Group &group);
    /// A dimension's line, extension lines and text, as the painter draws them.
    void addDimension(const Group &group, const Dimension &dimension);

    /// How much the box crosses: 0 when clear.
    double overlap(const Box &box) const;

private:
    struct Segment
    {
        Point a, b;
    };
    std::vector<Segment> m_segments;
    std::vector<Box> m_boxes;
};

/// Places `text` (its height, text and layer given) at the first clear spot: `spots` are
/// texts with their anchor and alignment; `step` moves every spot once more per round (for
/// instance one text height up). The chosen text is added to `group` and its box to the
/// obstacles; the text is returned.
Text Place(Group &group, const Stroke &stroke, const std::vector<Text> &spots, Point step,
           Obstacles &obstacles);

/// A label waiting for its place: its group, the spots it prefers in that group's coordinates,
/// the way it moves when they are taken, and its stroke.
struct Request
{
    std::string group;
    std::vector<Text> spots;
    Point step;
    Stroke stroke;
};

/// Places the labels of a picture once everything else is drawn, in order, each clear of the
/// scene's strokes and of the labels placed before it.
void PlaceAll(Scene &scene, const std::vector<Request> &requests);

/// A dimension from a to b, its line at `offset` to the left of a→b, drawn in the group `group`
/// without its text, and the request that places the text with the picture's other labels:
/// centred above the line where it fits between the extension lines, else beyond one end of
/// the line, else level beside it, moved away from the line while it crosses something. A
/// dimension of no length is left out.
void AddDimension(Scene &scene, std::vector<Request> &requests, const std::string &group, Point a,
                  Point b, double offset, const std::string &text, double textHeight,
                  const Stroke &stroke);

} // namespace draw::LabelPlacement
