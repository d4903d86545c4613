/*
 * Holds the program's fixed table of setting parameters and gives read access to it. Each entry
 * carries two names (a key and a control name), a label, a unit, two short texts such as "2.5" and
 * "0.00", and a kind: text, list or option. ParameterTable hands out the whole table;
 * FindParameter picks one entry by either name. The table is a namespace-scope constant, so the
 * references and pointers returned stay valid for the whole run.
 */
#include "core/ParameterTable.h"

namespace {

using K = ParameterKind;

// The two load coefficients and the concrete's unit weight are kept with two decimals, as their
// fields take them and as the design state and the project file read them; one decimal would
// turn a saved 1.45 into 1.5, and 2.45 tf/m³ into 2.5.
const std::array<ParameterDef, kParameterCount> kTable = { {
        { "RSVCFGESPMULT", "RSVCFGESPMULT", "Espaçamento de  As Múltiplo de ", "cm", "2.5", "0.0",
          K::Text },
        { "RSVCFGESPMAXAS", "RSVCFGESPMAXAS", "Espaçamento Máximo de As", "cm", "30", "0.0",
          K::Text },
        { "RSVCFGESPMINAS", "RSVCFGESPMINAS", "Espaçamento Mínimo de As", "cm", "7.5", "0.0",
          K::Text },
        { "RSVMELESPAS", "RSVMELESPAS", "Melhor Espaçamento de As", "cm", "20", "0.0", K::Text },
        { "RSVESPMINPAR", "RSVESPMINPAR", "Espessura mínima da parede", "cm", "10", "0",
          K::Text },
        { "RSVCFGSECASMIN", "RSVCFGSECASMIN", "% da seção para cálculo do Asmin", "%", "0.15",
          "0.00", K::Text },
        { "RSVPORCTAMASEST", "RSVPORCTAMASEST", "% da Maior Dim para As de Canto", "%", "15", "0",
          K::Text },
        { "RSVCHAMFPAR", "RSVCHAMFPAR", "Chamfro na Parede da Caixa", "cm", "15", "0", K::Text },
        { "RSVCHAMFFUND", "RSVCHAMFFUND", "Chamfro no Fundo da Caixa", "cm", "25", "0", K::Text },
        { "RSVCFGTIPOACO", "RSVCFGTIPOACO", "Tipo do Aço utilizado", "", "0", "0", K::List },
        { "RSVCFGACOMIN", "RSVCFGACOMIN", "Coef. de Min. da Resistência do Aço", "", "1.15", "0.00",
          K::Text },
        { "RSVCFGBITOUNID", "RSVCFGBITOUNID", "Unidade Adotada", "", "0", "0", K::List },
        { "RSVFISSOK", "RSVFissOK", "Verifica Fissuracão", "", "1", "0", K::Option },
        { "RSVFISSNOK", "RSVFissNOK", "Não Verifica Fissuracão", "", "0", "0", K::Option },
        { "RSVABMAXFISS", "RSVABMAXFISS", "Abertura Máxima das Fissuras", "mm", "0.30", "0.00",
          K::Text },
        { "RSVBITADOTFISS", "RSVBITADOTFISS", "Bitola Adotada como Referência", "", "3", "0",
          K::List },
        { "RSVCFGCONCFCK", "RSVCFGCONCFCK", "fck", "kgf/cm²", "150", "0", K::Text },
        { "RSVCFGCONCPESESP", "RSVCFGCONCPESESP", "Peso Específico do Concreto", "tf/m³", "2.5",
          "0.00", K::Text },
        { "RSVCFGMAJCARGAS", "RSVCFGMAJCARGAS", "Coef. de Majoração das Cargas", "", "1.4", "0.00",
          K::Text },
        { "RSVCFGCONCMIN", "RSVCFGCONCMIN", "Coef. de Min. da Resist. do Concreto", "", "1.4",
          "0.00", K::Text },
        { "RSVCFGCOBMIN", "RSVCFGCOBMIN", "Cobertura Mínima", "cm", "1.5", "0.0", K::Text },
        { "RSVH20PESESP", "RSVH20PESESP", "Peso Específico da Água", "tf/m³", "1.0", "0.0",
          K::Text },
        { "RSVCLASSEAGR", "RSVCLASSEAGR", "Classe de agressividade ambiental", "", "1", "0",
          K::List, true },
        { "RSVAMBQUIMAGR", "RSVAMBQUIMAGR", "Ambiente quimicamente agressivo", "", "0", "0",
          K::List, true },
        { "RSVCOEFFLUT", "RSVCOEFFLUT", "Coeficiente de segurança à flutuação", "", "1.10", "0.00",
          K::Text, true },
} };

} // namespace

// Every call returns the same constant array, with its entries in the order written above.
const std::array<ParameterDef, kParameterCount> &ParameterTable()
{
    return kTable;
}

const ParameterDef *FindParameter(std::string_view keyOrControl)
{
    for (const ParameterDef &p : kTable) {
        // The comparison is exact, case included, against both names. For example, "RSVFissOK"
        // matches its entry through the control name and "RSVFISSOK" through the key, but
        // "rsvfissok" matches nothing. The scan is linear, and the first entry that matches wins.
        if (p.key == keyOrControl || p.control == keyOrControl)
            return &p;
    }
    // No entry has that name, so callers must test the result before using it.
    return nullptr;
}
