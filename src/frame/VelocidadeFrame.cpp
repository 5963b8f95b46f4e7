// The speed of a measurement set by the user (from a located peak, an order, the channel window
// or the trend table): the 1X..5X values, the selected trend and Bode rows, the speed marks, the
// measurement file's "RPM" and the trend document.
#include "frame/FrameSinal.h"

#include "core/Geral.h"
#include "frame/ICanal.h"
#include "platform/FormatSettings.h"
#include "platform/IniFile.h"
#include "platform/Messages.h"
#include "platform/Translate.h"

#include <QFileInfo>

namespace koru {

void TFrameSinal::DefineRPM(float Valor)
{
    Dados.RPM = Valor;
    m_canal->SetEditRPM(Valor);
    CalculaBode();
    // The selected measurement of the trend and Bode tables takes the speed and its 1X..5X.
    const int r = TabTendencia.Row;
    if (r >= LinhaDadosTendencia && r < LinhaDadosTendencia + LinhasDadosTendencia()
        && !TabTendencia.Cells(0, r).isEmpty()) {
        const QString rpm = FormataValor(Valor);
        const int rb = r - (LinhaDadosTendencia - LinhaDadosBode);
        TabTendencia.SetCells(2, r, rpm);
        TabBode.SetCells(2, rb, rpm);
        for (int h = 0; h < NumeroBode; ++h)
            TabBode.SetCells(3 + h, rb, FormataValor(Dados.Bode[size_t(h)]));
        // The Bode view plots the rows against their speed: redrawn with the new one.
        if (BtnBode)
            BtnBodeClick();
    }
    MarcaK0();
    if (NomeArquivoSinal.isEmpty() || !QFileInfo(NomeArquivoSinal).isFile())
        return;
    // The measurement file and the trend document keep the new speed.
    BtnSalvaTendencia.Enabled = true;
    QString erro;
    IniFile ini;
    bool gravou = ini.load(NomeArquivoSinal, &erro);
    if (gravou) {
        ini.WriteFloat(QStringLiteral("Geral"), QStringLiteral("RPM"), Valor, FormatSettings::current().decimalSeparator());
        gravou = ini.save(&erro);
    }
    if (!gravou)
        My_Message(tr_("Erro ao salvar arquivo") + QLatin1Char(' ') + NomeArquivoSinal
                   + (erro.isEmpty() ? QString() : QLatin1Char('\n') + erro));
    BtnSalvaTendenciaClick();
}

void TFrameSinal::Def_RPMClick()
{
    DefineRPM(VarLocate.MaxFreq * (m_canal->BtnCPM() ? 1000.0f : 60.0f));
}

} // namespace koru
