/*
 * Runs the platform's side of the command channel. `start` reads the start-up block of "acad.lsp"
 * to learn the application folder, and `run` dispatches each command on its uppercased text. Each
 * command re-reads the exchange files it needs from that folder: `readBasics` loads the detailing
 * and settings files and the optional levels, and `drawViews` rebuilds the four views, plus the
 * schedule, notes and bar shapes for reinforcement. The sheet, insert and position commands act on
 * the selected group. `m_scales` keeps the scale each group was drawn at for later rebuilds,
 * `RSV_EAS` and the DXF export, and every refusal or success adds a line to `m_log`.
 */
#include "cad/PlatformSession.h"

#include "cad/DxfWriter.h"
#include "cad/SheetExport.h"

#include <QDate>
#include <QFileInfo>
#include <QString>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

// Each byte goes through unsigned char so that bytes above 127 never reach toupper as negative
// values; only ASCII letters change.
std::string upper(std::string s)
{
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return s;
}

// Today's local date as day/month/year, for the sheet's date field.
std::string today()
{
    return QDate::currentDate().toString("dd/MM/yyyy").toStdString();
}

} // namespace

bool PlatformSession::start(const std::string &platformFolder)
{
    // The file is read whole in binary, so the parser gets its line endings as they are.
    const std::filesystem::path file = std::filesystem::path(platformFolder) / "acad.lsp";
    std::ifstream in(file, std::ios::binary);
    // On this path and on a parse failure m_appFolder stays empty, so run refuses every later RSV_
    // command as idle.
    if (!in) {
        m_log.push_back("acad.lsp: não encontrado em \"" + platformFolder
                        + "\"; escolha \"Reservium CAD\" em \"Localizar Plataforma CAD\" no "
                          "Reservium. Plataforma inativa.");
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    const auto block = ExchangeFiles::ParseStartupBlock(text.str());
    if (!block.ok()) {
        m_log.push_back(block.error.message() + " Plataforma inativa.");
        return false;
    }
    m_appFolder = block.value->appFolder;
    m_log.push_back("acad.lsp: RSV_AppPath = " + m_appFolder);
    // A block that calls RSV_INI gets a new drawing at once, read from the folder that was just
    // set.
    if (block.value->callsIni)
        run("RSV_INI");
    return true;
}

// refuse returns its reason so that callers can pass it on as a non-empty result; done returns
// empty text, which means success.
std::string PlatformSession::refuse(const std::string &why)
{
    m_log.push_back("*Cancelado* " + why);
    return why;
}

std::string PlatformSession::done(const std::string &what)
{
    m_log.push_back(what);
    return {};
}

double PlatformSession::scaleOf(const std::string &group) const
{
    const auto it = m_scales.find(group);
    // A group that has no recorded scale gives 0.
    return it == m_scales.end() ? 0.0 : it->second;
}

double PlatformSession::currentScale() const
{
    const auto scale = ExchangeFiles::ReadScale(m_appFolder);
    // When the scale file is missing or does not read, 1:50 is used, so drawing can go on without
    // it.
    return scale.ok() ? *scale.value : 50.0;
}

std::optional<std::string> PlatformSession::readBasics()
{
    // Both files must read before anything is replaced: on a failure the reason is returned and
    // m_data and m_settings keep the previous read.
    auto data = ExchangeFiles::ReadDetailing(m_appFolder);
    if (!data.ok())
        return data.error.message();
    auto settings = ExchangeFiles::ReadSettings(m_appFolder);
    if (!settings.ok())
        return settings.error.message();
    // The positions the editor added belong to this drawing, not to the file: they stay until
    // a new drawing (RSV_INI).
    if (m_data)
        data.value->added = std::move(m_data->added);
    m_data = std::move(data.value);
    m_settings = std::move(settings.value);
    // The levels are optional: a file that is not this tank's or does not read leaves the
    // sections without them, and the log says why.
    std::string why;
    // The levels are read after m_data is replaced, because LevelsFor works from the new detailing
    // data.
    m_levels = ExchangeFiles::LevelsFor(m_appFolder, *m_data, &why);
    if (!why.empty())
        m_log.push_back("Níveis não desenhados: " + why);
    return std::nullopt;
}

Detailing::Options PlatformSession::drawingOptions() const
{
    Detailing::Options options;
    options.scale = currentScale();
    if (m_levels)
        Detailing::SetLevels(options, *m_levels);
    return options;
}

// Rebuilds the views from freshly read files. The groups (their positions and per-view scales)
// carry over into a scene whose layers and styles come from the new settings.
std::string PlatformSession::drawViews(Detailing::Content content)
{
    if (auto why = readBasics())
        return refuse(*why);
    // The layers and styles follow the settings read now; the elements stay.
    draw::Scene fresh = Detailing::NewDrawing(*m_settings);
    // Visibility is copied by layer name; a layer that did not exist before keeps what NewDrawing
    // gave it.
    for (draw::Layer &layer : fresh.layers)
        if (const draw::Layer *old = m_scene.findLayer(layer.name))
            layer.visible = old->visible;
    fresh.groups = std::move(m_scene.groups);
    m_scene = std::move(fresh);
    m_content = content;
    const Detailing::Options options = drawingOptions();
    // A view that already exists is rebuilt at its recorded scale, so one changed by RSV_AES keeps
    // that scale; a new view is drawn at the current scale, placed, and its scale recorded.
    // Example: current scale 50 with the lid plan earlier set to 25 gives a lid plan rebuilt at 25
    // and a first section B at 50.
    for (const char *view : { Detailing::kLidPlan, Detailing::kBottomPlan, Detailing::kSectionA,
                              Detailing::kSectionB }) {
        if (m_scene.findGroup(view)) {
            Detailing::RebuildView(m_scene, view, *m_data, *m_settings, content, scaleOf(view),
                                   options);
        } else {
            Detailing::RebuildView(m_scene, view, *m_data, *m_settings, content, options.scale,
                                   options);
            Detailing::PlaceGroup(m_scene, view, options.scale);
            m_scales[view] = options.scale;
        }
    }
    if (content == Detailing::Content::Reinforcement) {
        Detailing::AddSchedule(m_scene, *m_data, *m_settings, options);
        // The schedule, notes and bar shapes are recorded with 0 rather than a view scale.
        m_scales[Detailing::kSchedule] = 0;
        const auto legend = ExchangeFiles::ReadLegend(m_appFolder);
        // The notes take the legend's fifth entry; an unreadable legend gives empty text instead
        // of refusing the command.
        Detailing::AddNotes(m_scene, *m_data, *m_settings, legend.ok() ? (*legend.value)[4] : "",
                            options);
        m_scales[Detailing::kNotes] = 0;
        Detailing::AddBarShapes(m_scene, *m_data, *m_settings, options);
        m_scales[Detailing::kBarShapes] = 0;
    }
    // The first drawing selects section A, so RSV_IEL, RSV_AES and RSV_EAS have a target.
    if (m_selected.empty())
        m_selected = Detailing::kSectionA;
    // The SHX note is logged once per session, for the first style that is not TrueType.
    if (!m_fontNoted) {
        for (const auto &style : m_settings->styles) {
            if (!style.trueType) {
                m_log.push_back("Fontes SHX (" + style.font
                                + ") não podem ser desenhadas aqui: usada a DejaVu Sans.");
                m_fontNoted = true;
                break;
            }
        }
    }
    return {};
}

std::string PlatformSession::run(const std::string &typed)
{
    const std::string command = upper(std::string(typed.begin(), typed.end()));
    if (command.empty())
        return {};
    // While idle, any RSV_ command is refused; other text falls through to the unknown-command
    // refusal.
    if (m_appFolder.empty() && command.rfind("RSV_", 0) == 0)
        return refuse(command
                      + ": a plataforma está inativa (sem o bloco do Reservium em "
                        "\"acad.lsp\").");
    // A new drawing: scene, scales and selection are cleared, and layer visibility is not carried
    // over as it is in drawViews. The name is the legend's first entry, or "sem nome" when that
    // entry is empty or the legend does not read.
    if (command == "RSV_INI") {
        if (auto why = readBasics())
            return refuse("RSV_INI: " + *why);
        const auto legend = ExchangeFiles::ReadLegend(m_appFolder);
        // readBasics has just carried the editor's positions over, so this clear is what ends
        // them.
        m_data->added.clear();
        m_scene = Detailing::NewDrawing(*m_settings);
        m_scales.clear();
        m_selected.clear();
        m_name = legend.ok() && !(*legend.value)[0].empty() ? (*legend.value)[0] : "sem nome";
        return done("RSV_INI: novo desenho \"" + m_name + "\".");
    }
    // "RSV_DAS" is the uppercased form of RSV_DAs.
    if (command == "RSV_DFR" || command == "RSV_DCT" || command == "RSV_DAS") {
        const Detailing::Content content = command == "RSV_DFR" ? Detailing::Content::Forms
                : command == "RSV_DCT"                          ? Detailing::Content::Dimensions
                                                                : Detailing::Content::Reinforcement;
        // drawViews has already logged the refusal; only the returned reason gets the command's
        // name.
        if (std::string why = drawViews(content); !why.empty())
            return command + ": " + why;
        return done(command + ": desenhado.");
    }
    // The sheet, legend and settings must all read before the drawing is touched.
    if (command == "RSV_DFM") {
        const auto sheet = ExchangeFiles::ReadFormat(m_appFolder);
        if (!sheet.ok())
            return refuse("RSV_DFM: " + sheet.error.message());
        const auto legend = ExchangeFiles::ReadLegend(m_appFolder);
        if (!legend.ok())
            return refuse("RSV_DFM: " + legend.error.message());
        auto settings = ExchangeFiles::ReadSettings(m_appFolder);
        if (!settings.ok())
            return refuse("RSV_DFM: " + settings.error.message());
        m_settings = std::move(settings.value);
        // Without any layers yet (no drawing), a fresh scene is made so that the sheet has its
        // layers.
        if (m_scene.layers.empty())
            m_scene = Detailing::NewDrawing(*m_settings);
        Detailing::Options options;
        options.scale = currentScale();
        options.date = today();
        Detailing::AddSheet(m_scene, *sheet.value, *legend.value, *m_settings, options);
        // The elements drawn before the sheet move into it.
        std::vector<std::string> moving;
        // Every other group is moved far aside first and then placed one by one in the scene's
        // group order, so no group still occupies its old spot while another is placed.
        for (draw::Group &g : m_scene.groups) {
            if (g.name != Detailing::kSheet) {
                g.insert.x -= 1e7; // out of the way while the others find their place
                moving.push_back(g.name);
            }
        }
        for (const std::string &name : moving)
            Detailing::PlaceGroup(m_scene, name, 0);
        return done("RSV_DFM: formato " + Detailing::SheetName(*sheet.value) + ".");
    }
    // Both read the scale file and refuse without it, with no 1:50 fallback; RSV_IEL also needs a
    // sheet to insert into.
    if (command == "RSV_IEL" || command == "RSV_AES") {
        const auto scale = ExchangeFiles::ReadScale(m_appFolder);
        if (!scale.ok())
            return refuse(command + ": " + scale.error.message());
        if (m_selected.empty() || m_selected == Detailing::kSheet || !m_scene.findGroup(m_selected))
            return refuse(command + ": selecione na lista um elemento (uma vista ou o quadro).");
        if (command == "RSV_IEL" && !m_scene.findGroup(Detailing::kSheet))
            return refuse("RSV_IEL: insira o formato antes (RSV_DFM).");
        // Only views are rebuilt and get the new scale recorded; the other groups are only placed
        // again.
        if (Detailing::IsView(m_selected)) {
            if (auto why = readBasics())
                return refuse(command + ": " + *why);
            Detailing::RebuildView(m_scene, m_selected, *m_data, *m_settings, m_content,
                                   *scale.value, drawingOptions());
            m_scales[m_selected] = *scale.value;
        }
        // Inserted, or grown past its neighbours by a new scale: it takes free space.
        Detailing::PlaceGroup(m_scene, m_selected, 0);
        return done(command + ": \"" + m_selected
                    + "\" na escala 1:" + QString::number(*scale.value).toStdString() + ".");
    }
    if (command == "RSV_EAS") {
        const auto request = ExchangeFiles::ReadPositionRequest(m_appFolder);
        if (!request.ok())
            return refuse("RSV_EAS: " + request.error.message());
        // The settings are read only when no earlier command has read them; the detailing data are
        // not needed to draw the position.
        if (!m_settings) {
            auto settings = ExchangeFiles::ReadSettings(m_appFolder);
            if (!settings.ok())
                return refuse("RSV_EAS: " + settings.error.message());
            m_settings = std::move(settings.value);
        }
        std::string view = Detailing::IsView(m_selected) ? m_selected : std::string();
        if (view.empty())
            return refuse("RSV_EAS: selecione na lista a vista onde a posição será desenhada.");
        if (m_scene.layers.empty())
            m_scene = Detailing::NewDrawing(*m_settings);
        // The view's recorded scale is used when there is one, else the current scale; e.g.
        // section A drawn at 25 gives 25.
        const double scale = scaleOf(view) > 0 ? scaleOf(view) : currentScale();
        const ExchangeFiles::PositionBars drawn =
                Detailing::AddPositionRequest(m_scene, view, *request.value, *m_settings, scale);
        // Without detailing data (no drawing read yet) the position is drawn but not added to the
        // bar data.
        if (request.value->addToDatabase && m_data) {
            // The drawing's bar data take the position: the schedule lists it (one of a number
            // replaces the earlier one) and weighs it.
            auto &added = m_data->added;
            // Positions are matched by N: drawing N3 twice leaves only the later one.
            std::erase_if(added, [&](const auto &p) { return p.N == drawn.N; });
            added.push_back(drawn);
            // The schedule is rebuilt only when it is already in the drawing; none is created
            // here.
            if (m_scene.findGroup(Detailing::kSchedule)) {
                Detailing::Options options;
                options.scale = currentScale();
                Detailing::AddSchedule(m_scene, *m_data, *m_settings, options);
            }
        }
        return done("RSV_EAS: posição N" + request.value->number + " em \"" + view + "\".");
    }
    // The message quotes the command as typed, not uppercased.
    return refuse("Comando desconhecido: " + typed + ".");
}

ErrorPair PlatformSession::save(const std::string &path) const
{
    const QString file = QString::fromStdString(path);
    // The extension is compared in lower case, so "PDF" also works; any other extension, or none,
    // is written as DXF.
    const QString kind = QFileInfo(file).suffix().toLower();
    if (kind == "pdf")
        return SheetExport::WritePdf(m_scene, file, plotColour);
    if (kind == "svg")
        return SheetExport::WriteSvg(m_scene, file, plotColour);
    // Model space in centimetres of the tank at the scale of the plans; the sheet and the
    // schedule around them grow by the same factor.
    const double scale =
            scaleOf(Detailing::kLidPlan) > 0 ? scaleOf(Detailing::kLidPlan) : currentScale();
    return DxfWriter::Write(m_scene, path, scale / 10.0);
}
