// The speed of a measurement set by the user (from a located peak, an order, the channel window
// or the trend table): the 1X..5X values, the speed marks, and for a saved measurement its
// file's "RPM", its trend and Bode rows and the trend document.
#include "frame/FrameSinal.h"

#include "core/Geral.h"
#include "frame/ICanal.h"
#include "platform/FormatSettings.h"
#include "platform/IniFile.h"
#include "platform/Messages.h"
#include "platform/Translate.h"

#include <QFileInfo>

#include <cmath>

namespace koru {

int TFrameSinal::LinhaDaMedidaNaTela() const
{
    // The file shown is the one saved under the measurement's date.
    const QFileInfo arquivo(NomeArquivoSinal);
    if (NomeArquivoSinal.isEmpty() || !arquivo.isFile()
        || arquivo.fileName().compare(NomeArquivoDaData(Dados.DataHora) + QStringLiteral(".KORU8"), Qt::CaseInsensitive) != 0)
        return -1;
    // Its row is the one of the same date, the selected one first.
    const auto mesma = [this](int r) { return std::fabs(Get_Data_Tend(r) - Dados.DataHora) < 1e-8; };
    const int fim = LinhaDadosTendencia + LinhasDadosTendencia();
    if (TabTendencia.Row >= LinhaDadosTendencia && TabTendencia.Row < fim && mesma(TabTendencia.Row))
        return TabTendencia.Row;
    for (int r = LinhaDadosTendencia; r < fim; ++r)
        if (mesma(r))
            return r;
    return 0;
}

void TFrameSinal::DefineRPM(float Valor)
{
    GaranteHistorico();
    Dados.RPM = Valor;
    m_canal->SetEditRPM(Valor);
    CalculaBode();
    // An unsaved reading keeps the speed for itself: the stored rows and files belong to other
    // measurements.
    const int r = LinhaDaMedidaNaTela();
    if (r > 0) {
        const QString rpm = FormataValor(Valor);
        const int rb = r - (LinhaDadosTendencia - LinhaDadosBode);
        TabTendencia.SetCells(2, r, rpm);
        TabTendencia.AlongaElementos(r, 3);
        TabBode.SetCells(2, rb, rpm);
        for (int h = 0; h < NumeroBode; ++h)
            TabBode.SetCells(3 + h, rb, FormataValor(Dados.Bode[size_t(h)]));
        TabBode.SetElementos(rb, -1);
        // The Bode view plots the rows against their speed: redrawn with the new one.
        if (BtnBode)
            BtnBodeClick();
    }
    MarcaK0();
    if (r < 0)
        return;
    // The measurement file and the trend document keep the new speed.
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
    if (r > 0 && !BtnSalvaTendenciaClick()) {
        TabelaDesatualizada = true;
        BtnSalvaTendencia.Enabled = true;
    }
}

void TFrameSinal::Def_RPMClick()
{
    GaranteHistorico();
    DefineRPM(VarLocate.MaxFreq * (m_canal->BtnCPM() ? 1000.0f : 60.0f));
}

} // namespace koru
