#pragma once

#include <string>
#include <vector>

class CalcContext;

namespace Verifications {
struct Report;
}

/// The verifications as the rows a table or a report prints: texts in the regional settings,
/// numbers rounded as their unit is usually read.
namespace ChecksTable {

struct Line
{
    std::string kind; ///< "Flexão", "Flutuação", "Durabilidade", …
    std::string member;
    std::string position; ///< "N5", or empty
    std::string caseName;
    std::string where; ///< place and quantity: "vão Mx"
    std::string acting; ///< with its unit
    std::string resisting;
    std::string utilisation; ///< empty for rows without one
    std::string verdict; ///< "Atende" or "NÃO ATENDE"
    std::string note;
    bool ok = true;
};

/// Header captions of the columns, in the order of Line's fields up to the verdict.
const std::vector<std::string> &Captions();

/// Every row: the checks, then flotation and bearing, then durability.
std::vector<Line> Lines(const CalcContext &ctx, const Verifications::Report &report);

/// "12 verificações, 2 não atendidas".
std::string Summary(const Verifications::Report &report);

/// A number of `unit` as it is read: moments and forces whole, areas with two decimals, crack
/// widths with four.
std::string Value(const CalcContext &ctx, double value, const std::string &unit);

/// A utilisation with two decimals always ("1,00", "0,85"), "—" when it is infinite.
std::string Utilisation(const CalcContext &ctx, double value);

} // namespace ChecksTable
