/*
 * Builds the settings form from ParameterTable, one field per parameter in table order, then adds
 * the three image buttons. FormCFGListItems supplies the fixed items of the form's lists.
 */
#include "core/FormCFGModel.h"

#include "core/BarGauge.h"
#include "core/ParameterTable.h"

FormModel MakeFormCFG()
{
    FormModel m("FormCFG");
    for (const ParameterDef &p : ParameterTable()) {
        const std::string control(p.control);
        const std::string value(p.defaultText);
        // Text parameters keep their default as text. Every other kind turns its default text into
        // the integer state with std::stoi, which throws on text that is not a number.
        if (p.kind == ParameterKind::Text)
            m.addField(control, value);
        else
            m.addField(control, {}, std::stoi(value));
    }
    // Image buttons, state = picture (0 disabled, 1 normal): apply, save, restore defaults.
    m.addField("butarw", {}, 1);
    m.addField("butsav", {}, 1);
    m.addField("butopn", {}, 1);
    return m;
}

std::vector<std::string> FormCFGListItems(const std::string &control)
{
    if (control == "RSVCFGTIPOACO")
        return { "CA-50", "CA-60" };
    if (control == "RSVCFGBITOUNID")
        return { "mm", "pol" };
    if (control == "RSVBITADOTFISS") {
        std::vector<std::string> items;
        for (const BarGauge &g : BarGaugeTable())
            items.push_back(g.labelMm);
        return items;
    }
    return {};
}
