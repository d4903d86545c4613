#pragma once

#include <string>
#include <vector>

class CalcContext;

/// Tables the report database carries beside the ones a print has always written: what the
/// report's chapter of parameters and hypotheses and its summary of the positions print. Each
/// is written by the report database's writer as a table of TEXT columns, numbers as the
/// regional number texts.
namespace ReportExtras {

struct Table
{
    std::string name;
    std::vector<std::string> columns;
    std::vector<std::vector<std::string>> rows;
};

/// RSVPRM, one row: the materials and factors, the cover, the crack-width limit and the
/// reference gauge, the unit weights, Ka and the spacing and minimum-steel rules in force.
/// RSVPOS, one row per position not excluded, in position order: label, member, face, bar
/// diameter (mm), spacing (cm), number of bars, bar length (cm) and repetitions.
/// RSVFIS, one row: the crack widths of the walls and of the bottom in mm.
std::vector<Table> Tables(const CalcContext &ctx);

/// The member and face of position `i` (1 to 20) as the report names them: "Tampa" and
/// "inferior", "Paredes (a)" and "externa"…; the face is empty where a position has none (the
/// corner bars, the bars around the hatch).
struct Placement
{
    std::string member;
    std::string face;
};
Placement PlacementOf(int i);

/// The statement `CREATE TABLE name (column TEXT, …)` of a table.
std::string CreateStatement(const Table &table);

} // namespace ReportExtras
