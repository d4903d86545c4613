/*
 * Backs the soil catalogue window with a FormModel of named controls and a copy of the catalogue's
 * rows, switching between a browsing mode and an editing mode. Each command checks its toolbar
 * button's enabled state before acting, so events from a disabled button are ignored. Salvar
 * checks the fields in window order, stopping at the first fault, then copies every field into a
 * SoilRecord through the kSoilFields member table and stores it. After any write, requery reloads
 * the rows and picks the current one, and enterBrowsing refreshes the fields and toolbar from it.
 * m_focus carries the control to focus after the last command to the window.
 */
#include "input/FormSolosModel.h"

#include "core/AppContext.h"
#include "core/ModuleRSVErr.h"
#include "core/Numbers.h"
#include "core/UiHost.h"

#include <QString>

#include <algorithm>
#include <array>
#include <optional>

namespace {

// The keys must match the ones Toolbar1_ButtonClick and the commands test, since they are also the
// control names in m_form.
constexpr std::array<const char *, 5> kToolbar{ "Inserir", "Editar", "Excluir", "Salvar",
                                                "Cancelar" };

bool isBlank(const std::string &text)
{
    // Trimming through QString makes a field holding only whitespace count as blank.
    return QString::fromStdString(text).trimmed().isEmpty();
}

/// The number a field holds; nothing for a blank field or a text that is not a number.
std::optional<double> numberOf(const std::string &text)
{
    // A blank field gives nothing before parsing is tried, so blank and non-numeric text both read
    // as "no number".
    if (isBlank(text))
        return std::nullopt;
    return TryTextToNumber(text, 15);
}

} // namespace

const std::vector<std::string> &FormSolosModel::FieldNames()
{
    // Built once on first call from kSoilFields, so the names follow that table's order.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n;
        for (const SoilField &b : kSoilFields)
            n.emplace_back(b.control);
        return n;
    }();
    return names;
}

FormSolosModel::FormSolosModel(AppContext &ctx) : m_ctx(ctx), m_form("FormSolos")
{
    for (const SoilField &b : kSoilFields)
        m_form.addField(b.control);
    for (const char *key : kToolbar)
        m_form.addField(key);
    m_form.addField("DBGrid1");
    m_form.addField("Command1");
    // The fields start disabled, and setToolbarBrowsing runs with m_rows still empty, so only
    // Inserir is enabled until Form_Load reads the catalogue.
    for (const SoilField &b : kSoilFields)
        m_form.setEnabled(b.control, false);
    setToolbarBrowsing();
}

void FormSolosModel::Form_Load()
{
    // With m_current at -1 and no code to keep, requery clamps to index 0, so the first row
    // becomes current when there is one.
    m_current = -1;
    requery(0);
    enterBrowsing();
}

void FormSolosModel::Form_Activate()
{
    // Skipped while editing, so an activation cannot re-enable the browsing buttons over an
    // unsaved edit.
    if (m_browsing)
        setToolbarBrowsing();
}

void FormSolosModel::SelectRow(int row)
{
    // Ignored while editing or for an index outside the rows, leaving the current row unchanged.
    if (!m_browsing || row < 0 || row >= static_cast<int>(m_rows.size()))
        return;
    m_current = row;
    showRow();
}

void FormSolosModel::Toolbar1_ButtonClick(const std::string &key)
{
    if (key == "Inserir")
        Inserir();
    else if (key == "Editar")
        Editar();
    else if (key == "Excluir")
        Excluir();
    else if (key == "Salvar")
        Salvar();
    else if (key == "Cancelar")
        Cancelar();
}

void FormSolosModel::Inserir()
{
    if (!m_form.enabled("Inserir"))
        return;
    enterEditing(true);
}

void FormSolosModel::Editar()
{
    if (!m_form.enabled("Editar") || m_current < 0)
        return;
    enterEditing(false);
}

void FormSolosModel::Excluir()
{
    if (!m_form.enabled("Excluir") || m_current < 0)
        return;
    const int answer = m_ctx.ui()
            ? m_ctx.ui()->MessageBox("Confirma exclusão?", UiHost::Buttons::YesNo,
                                     UiHost::Icon::Exclamation, "ATENÇÃO!")
            : UiHost::No;
    // Without a UiHost the answer defaults to No, so nothing is deleted.
    if (answer != UiHost::Yes)
        return;
    SoilCatalogue::ShowError(
            m_ctx,
            SoilCatalogue::DeleteSoil(m_ctx, m_rows[static_cast<std::size_t>(m_current)].COD_SOLO));
    // The row that followed the deleted one becomes current.
    requery(0);
    enterBrowsing();
}

bool FormSolosModel::Salvar()
{
    if (!m_form.enabled("Salvar"))
        return false;
    // Cleared first so a successful save leaves no focus request; each refuse sets it again.
    m_focus.clear();

    if (isBlank(m_form.text("Text1")))
        return refuse("Text1", "Nome do Solo.\nCampo Obrigatório!");

    const std::string &weight = m_form.text("NumberBox1");
    const std::optional<double> w = numberOf(weight);
    // "0.0" and "0,00" are as null as "0".
    if (isBlank(weight) || (w && *w == 0))
        return refuse("NumberBox1", "Peso Específico do Solo.\nCampo Obrigatório e não nulo!");
    // Also catches non-numeric text; !(*w > 0) refuses a negative value and a NaN alike.
    if (!w || !(*w > 0))
        return refuse("NumberBox1",
                      "Peso Específico do Solo.\nDigite um número maior que zero, "
                      "em tf/m³ (por exemplo "
                              + m_ctx.text(1.8) + ").");

    // Filling a blank optional field with "0" makes optionalNumber accept it and stores 0 rather
    // than an empty text; NumberBox4 and NumberBox5 follow the same pattern below.
    if (isBlank(m_form.text("NumberBox2")))
        m_form.setText("NumberBox2", "0");
    if (!optionalNumber("NumberBox2",
                        "Peso Específico do Solo Saturado.\nDigite um número maior ou igual a "
                        "zero, em tf/m³, ou deixe o campo vazio."))
        return false;

    // The angle has the buried-tank window's limits, so that every soil stored can be chosen
    // there; it is read as every number of the program is, with either decimal symbol.
    if (isBlank(m_form.text("NumberBox3")))
        return refuse("NumberBox3",
                      "Ângulo de Talude Natural.\nCampo Obrigatório!\n" + rangeText("TextAngSolo"));
    if (!withinRange("NumberBox3", "TextAngSolo", "Ângulo de Talude Natural.",
                     "Digite um número, em graus."))
        return false;

    // The allowable pressure is the buried-tank window's: its limits, and its default when
    // left empty.
    if (isBlank(m_form.text("NumberBox6")))
        m_form.setText("NumberBox6", m_ctx.text(SoilCatalogue::kDefaultAllowablePressure));
    if (!withinRange("NumberBox6", "TextTensaoSolo", "Tensão Admissível do Solo.",
                     "Digite um número, em kgf/cm², ou deixe o campo vazio para "
                             + m_ctx.text(SoilCatalogue::kDefaultAllowablePressure) + "."))
        return false;

    if (isBlank(m_form.text("NumberBox4")))
        m_form.setText("NumberBox4", "0");
    if (!optionalNumber("NumberBox4",
                        "Tensão Máxima Admissível no Solo.\nDigite um número maior ou igual a "
                        "zero, em tf/m², ou deixe o campo vazio."))
        return false;
    if (isBlank(m_form.text("NumberBox5")))
        m_form.setText("NumberBox5", "0");
    if (!optionalNumber("NumberBox5",
                        "Valor do SPT.\nDigite um número maior ou igual a zero, ou deixe o campo "
                        "vazio."))
        return false;
    // A blank observation is stored as "-".
    if (isBlank(m_form.text("Text2")))
        m_form.setText("Text2", "-");

    // Inserir's state 1 is set only by enterEditing(true), so it distinguishes a new row from an
    // edit of the current one.
    const bool inserting = m_form.state("Inserir") == 1;
    SoilRecord soil;
    // When inserting, COD_SOLO keeps the SoilRecord default.
    if (!inserting && m_current >= 0)
        soil.COD_SOLO = m_rows[static_cast<std::size_t>(m_current)].COD_SOLO;
    for (const SoilField &b : kSoilFields)
        soil.*b.member = m_form.text(b.control);
    if (const ErrorPair e = SoilCatalogue::SaveSoil(m_ctx, soil); !e.ok()) {
        // Still editing: what was typed is not lost.
        SoilCatalogue::ShowError(m_ctx, e);
        return false;
    }
    // Makes the saved row current when the reloaded rows hold its code; otherwise the previous
    // index is clamped into range.
    requery(soil.COD_SOLO);
    enterBrowsing();
    return true;
}

void FormSolosModel::Cancelar()
{
    if (!m_form.enabled("Cancelar"))
        return;
    enterBrowsing();
}

void FormSolosModel::requery(std::int32_t keepCode)
{
    const int previous = m_current;
    const ErrorPair e = SoilCatalogue::ReadSoils(m_ctx, m_rows);
    SoilCatalogue::ShowError(m_ctx, e);
    m_current = -1;
    // A keepCode of 0 skips the search entirely.
    for (std::size_t i = 0; i < m_rows.size() && keepCode != 0; ++i) {
        if (m_rows[i].COD_SOLO == keepCode)
            m_current = static_cast<int>(i);
    }
    // Falls back to the previous index clamped to the new size: deleting index 4 of 5 rows leaves
    // 4 rows and selects index 3, while deleting index 2 keeps index 2, the row that followed.
    // Empty rows leave -1.
    if (m_current < 0 && !m_rows.empty())
        m_current = std::clamp(previous, 0, static_cast<int>(m_rows.size()) - 1);
}

void FormSolosModel::showRow()
{
    const SoilRecord empty;
    // With no current row a default SoilRecord is shown, emptying every field.
    const SoilRecord &row = m_current >= 0 ? m_rows[static_cast<std::size_t>(m_current)] : empty;
    for (const SoilField &b : kSoilFields)
        m_form.setText(b.control, row.*b.member);
}

void FormSolosModel::enterEditing(bool inserting)
{
    m_browsing = false;
    m_form.setState("Inserir", inserting ? 1 : 0);
    m_form.setState("Editar", inserting ? 0 : 1);
    m_form.setEnabled("Inserir", false);
    m_form.setEnabled("Editar", false);
    m_form.setEnabled("Excluir", false);
    m_form.setEnabled("Salvar", true);
    m_form.setEnabled("Cancelar", true);
    for (const SoilField &b : kSoilFields) {
        // An insert starts from empty fields; an edit keeps the current row's texts so they can be
        // changed.
        if (inserting)
            m_form.setText(b.control, {});
        m_form.setEnabled(b.control, true);
    }
    m_form.setEnabled("DBGrid1", false);
    m_form.setEnabled("Command1", false);
    // Only an insert asks for the focus, on the name field.
    m_focus = inserting ? "Text1" : std::string();
}

void FormSolosModel::enterBrowsing()
{
    m_browsing = true;
    // With no row to show, the fields are emptied rather than left with a cancelled text.
    showRow();
    for (const SoilField &b : kSoilFields)
        m_form.setEnabled(b.control, false);
    m_form.setEnabled("DBGrid1", true);
    m_form.setEnabled("Command1", true);
    setToolbarBrowsing();
}

void FormSolosModel::setToolbarBrowsing()
{
    // Editar and Excluir need a row to act on, so they are enabled only when the catalogue is not
    // empty.
    const bool rows = !m_rows.empty();
    m_form.setState("Inserir", 0);
    m_form.setState("Editar", 0);
    m_form.setEnabled("Inserir", true);
    m_form.setEnabled("Editar", rows);
    m_form.setEnabled("Excluir", rows);
    m_form.setEnabled("Salvar", false);
    m_form.setEnabled("Cancelar", false);
}

bool FormSolosModel::refuse(const std::string &field, const std::string &message)
{
    m_focus = field;
    if (m_ctx.ui())
        m_ctx.ui()->MessageBox(message, UiHost::Buttons::Ok, UiHost::Icon::Exclamation, "ATENÇÃO!");
    // Always false, so a check can end with return refuse(...) and Salvar stays in editing mode.
    return false;
}

std::string FormSolosModel::rangeText(const std::string &windowField) const
{
    const std::optional<ModuleRSVErr::FieldRange> range = ModuleRSVErr::ConstantRange(windowField);
    // A field without a known range gives no limits text.
    if (!range)
        return {};
    // Units written with letters stand apart from the number; the degree sign does not.
    const std::string unit = range->unit.empty() || range->unit == "º" ? range->unit
                                                                        : " " + range->unit;
    const std::string lower = m_ctx.text(range->lower) + unit;
    const std::string upper = m_ctx.text(range->upper) + unit;
    // "," parts the two limits unless a limit has a decimal comma of its own.
    const bool comma = (lower + upper).find(',') != std::string::npos;
    return "Limites Válidos: [" + lower + (comma ? "; " : ",") + upper + "]";
}

bool FormSolosModel::withinRange(const std::string &field, const std::string &windowField,
                                 const std::string &heading, const std::string &notNumber)
{
    const std::optional<ModuleRSVErr::FieldRange> range = ModuleRSVErr::ConstantRange(windowField);
    const std::optional<double> v = numberOf(m_form.text(field));
    std::string fault;
    // Faults are checked in order: not a number, below the lower limit, above the upper one.
    // Without a known range, any number passes.
    if (!v)
        fault = notNumber;
    else if (range && *v < range->lower)
        fault = "Valor abaixo do limite permitido.";
    else if (range && *v > range->upper)
        fault = "Valor acima do limite permitido.";
    else
        return true;
    return refuse(field, heading + "\n" + fault + "\n" + rangeText(windowField));
}

bool FormSolosModel::optionalNumber(const std::string &field, const std::string &message)
{
    const std::optional<double> v = numberOf(m_form.text(field));
    // Negative values and non-numeric text are refused; blank fields never reach here because the
    // caller has already filled them with "0".
    if (v && *v >= 0)
        return true;
    return refuse(field, message);
}
