#include "core/ProjectImage.h"

#include "core/CalcContext.h"

namespace {

bool isButton(const std::string &control)
{
    return control.rfind("but", 0) == 0;
}

} // namespace

ProjectImage::ProjectImage(const CalcContext &ctx)
    : thicknessEt(ctx.state.thicknessEt),
      thicknessEp(ctx.state.thicknessEp),
      thicknessEf(ctx.state.thicknessEf),
      positions(ctx.rebarPositions)
{
    const FormModels &f = ctx.forms;
    for (const FormModel *form :
         { &f.FormTipoElev, &f.FormDadosGeometricos, &f.FormPosTampa, &f.FormDadosEnterrada,
           &f.FormPosicaoAs, &f.FormCFG, &f.FormLegenda }) {
        for (const auto &[name, field] : form->values()) {
            // The image buttons' pictures follow the limit checks; they are not the project's.
            if (isButton(name))
                continue;
            // The soil is saved by its name; its place in the list is the catalogue's.
            const bool byName = name == "ComboSolo";
            controls[form->formName() + "." + name] = { field.text, byName ? 0 : field.state };
        }
    }
}

std::map<std::string, std::pair<std::string, int>> SettingsImage(const CalcContext &ctx)
{
    std::map<std::string, std::pair<std::string, int>> image;
    for (const auto &[name, field] : ctx.forms.FormCFG.values()) {
        if (!isButton(name))
            image[name] = { field.text, field.state };
    }
    return image;
}
