#pragma once

class JsonWriter;

namespace Verifications {
struct Report;
}

/// The verifications of a calculated project as members of the current JSON object: `checks`,
/// `flotation`, `bearing` or `supports`, `durability` and `checksFailed`.
void WriteChecks(JsonWriter &w, const Verifications::Report &report);
