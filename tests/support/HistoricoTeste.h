#pragma once
// A set-up's trend document as its measurements leave it, written by a frame with its set-up.
#include "frame/FrameSinal.h"
#include "platform/JsonDoc.h"

#include <initializer_list>

namespace koru::teste {

// The overall band (band 0) made active with levels nivel1 and nivel2, the band set written into
// the document, then one row per day with the overall value 1. The document's name, or empty
// when it could not be written.
inline QString escreveHistorico(TFrameSinal& f, float nivel1, float nivel2, std::initializer_list<double> dias)
{
    f.Alarme.Ativo[0] = true;
    f.Alarme.Nivel1[0] = nivel1;
    f.Alarme.Nivel2[0] = nivel2;
    f.MontaNome();
    Json obj = Json::object();
    if (!f.SalvaConfigFrame(obj))
        return {};
    for (double dia : dias) {
        f.Dados.DataHora = dia;
        f.Dados.Bandas[0] = 1.0f;
        if (!f.SalvaLinhaHistorico())
            return {};
    }
    return f.NomeHistorico;
}

} // namespace koru::teste
