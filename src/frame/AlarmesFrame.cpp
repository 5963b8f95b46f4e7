// The alarm bands of a signal frame: the values of the user bands, the evaluation of all fifteen
// with its colours, relay and scheduler entries, the rescaling of the limits after a set-up
// change, the header columns of the trend table, the levels from the trend mean and the
// band-set file.
#include "frame/FrameSinal.h"

#include "core/Geral.h"
#include "frame/Alarmes.h"
#include "frame/Ferramentas.h"
#include "frame/ICanal.h"
#include "frame/IPrincipal.h"
#include "platform/FormatSettings.h"
#include "platform/Messages.h"
#include "platform/Translate.h"

#include <algorithm>

namespace koru {

namespace {

QString textoPositivo(float v) { return v > 0 ? FormataValor(v) : QString(); }

} // namespace

void TFrameSinal::GetAlarme()
{
    // The user bands over the spectrum the evaluation reads.
    const std::vector<float>& amp = CkBxFiltraBandas ? SinalExclBandas.AmpF : Dados.AmpF;
    const int ultimaLinha = int(Adquirido.Spec.size()) - 1;
    for (size_t i = 3; i < size_t(NumeroBandas); ++i)
        Dados.Bandas[i] =
            Alarme.Ativo[i] ? ValorBanda(amp, Alarme.FreqInf[i], Alarme.FreqSup[i], ultimaLinha) : 0.0f;

    bool rele = false;
    AlarmeFrame = 1;
    for (size_t i = 0; i < size_t(NumeroBandas); ++i) {
        FlagAlarme[i] = EstadoBanda(Alarme.Ativo[i], Dados.Bandas[i], Alarme.Nivel1[i], Alarme.Nivel2[i]);
        rele = rele || (FlagAlarme[i] == 2 && Alarme.Rele[i]);
        AlarmeFrame = std::max<uint8_t>(AlarmeFrame, uint8_t(FlagAlarme[i] + 1));
    }
    // The relay is switched on at every evaluation while the alarm lasts, never off here.
    if (rele)
        m_principal->BtnReleLiga();

    if (QStringList* lista = m_principal->LStatusAgendador()) {
        for (size_t i = 0; i < size_t(NumeroBandas); ++i) {
            if (FlagAlarme[i] == 0)
                continue;
            *lista << m_canal->EditNomeCanal() << NomeBandaMostrado(int(i)) << FormataValor(Dados.Bandas[i])
                   << FormataValor(Alarme.Nivel1[i]) << FormataValor(Alarme.Nivel2[i])
                   // The state is the same word in every language (the e-mails carry it).
                   << (FlagAlarme[i] == 2 ? QStringLiteral("Alarme 2") : QStringLiteral("Alarme 1"));
        }
    }

    m_canal->SetCorAlarme(MyIndex, AlarmeFrame);
    const unsigned fundo = CorDoAlarme(AlarmeFrame).value_or(m_principal->Preferencias().ColorEditFundoGrafico);
    m_graficos->CorFundo(TGrafico::Freq, fundo);
    m_graficos->CorFundo(TGrafico::Tempo, fundo);

    CoresNiveisBanda();

    m_graficos->Mostra(TGrafico::Tendencia);
    m_graficos->Mostra(TGrafico::Tempo);
    m_graficos->Mostra(TGrafico::Freq);
}

void TFrameSinal::CoresNiveisBanda()
{
    const int b = SpinEditContaBanda - 1;
    const bool mostrada = b >= 0 && b < NumeroBandas && Alarme.Ativo[size_t(b)];
    NumIOBandaNivel1Vermelho = mostrada && Dados.Bandas[size_t(b)] > Alarme.Nivel1[size_t(b)];
    NumIOBandaNivel2Vermelho = mostrada && Dados.Bandas[size_t(b)] > Alarme.Nivel2[size_t(b)];
}

void TFrameSinal::AjustaBandas()
{
    GaranteHistorico();
    for (auto* limites : {&Alarme.FreqInf, &Alarme.FreqSup, &Alarme.ExclInf, &Alarme.ExclSup})
        for (int32_t& l : *limites)
            l = ReescalaLimite(l, IndexPontosAnt, IndexFreqAnt, Norma.IndexPontos, Norma.IndexFreq);
    IndexPontosAnt = Norma.IndexPontos;
    IndexFreqAnt = Norma.IndexFreq;
}

void TFrameSinal::SetAlarme()
{
    GaranteHistorico();
    for (int i = 0; i < NumeroBandas; ++i) {
        const size_t k = size_t(i);
        const int c = i + 4;
        const QString nome = NomeBandaMostrado(i);
        TabTendencia.SetCells(c, LinhaNome, nome);
        TabTendencia.SetCells(c, LinhaNome2, nome);
        // A band that is off shows neither marker, levels nor limits, so nothing of a band set
        // replaced by an import stays in the header.
        const bool ativa = Alarme.Ativo[k];
        TabTendencia.SetIcone(c, LinhaMarcador, ativa ? IconeBandaAtiva : -1);
        TabTendencia.SetCells(c, LinhaNivel1, ativa && Alarme.Nivel1[k] != 0 ? FormataValor(Alarme.Nivel1[k]) : QString());
        TabTendencia.SetCells(c, LinhaNivel2, ativa && Alarme.Nivel2[k] != 0 ? FormataValor(Alarme.Nivel2[k]) : QString());
        TabTendencia.SetCells(c, LinhaInf, ativa ? textoPositivo(Get_EixoX(isCPM, Alarme.FreqInf[k])) : QString());
        TabTendencia.SetCells(c, LinhaSup, ativa ? textoPositivo(Get_EixoX(isCPM, Alarme.FreqSup[k])) : QString());
    }
}

bool TFrameSinal::NiveisPelaMedia(int b, float& nivel1, float& nivel2) const
{
    const int n = LinhasDadosTendencia();
    if (b < 0 || b >= NumeroBandas || n <= 0)
        return false;
    double soma = 0;
    for (int r = LinhaDadosTendencia; r < LinhaDadosTendencia + n; ++r)
        soma += TabTendencia.Numero(b + 4, r);
    const float media = float(soma / n);
    const float f = 1.0f + float(std::clamp(m_principal->Preferencias().SpinEditAlarPadrao, 10, 200)) / 100.0f;
    nivel1 = media * f;
    nivel2 = media * f * f;
    return true;
}

bool TFrameSinal::ExportaBandas(const QString& nome)
{
    QString erro;
    if (SalvaArquivoBandas(nome, Alarme, &erro))
        return true;
    My_Message(erro);
    return false;
}

bool TFrameSinal::ImportaBandas(const QString& nome)
{
    GaranteHistorico();
    QString erro;
    if (!LeArquivoBandas(nome, Alarme, &erro)) {
        My_Message(erro);
        return false;
    }
    m_principal->SetMudouConfig(true);
    SetAlarme();
    ListaNomesBandas();
    ComboBoxTendenciaChange();
    SpinEditContaBandaChange();
    return true;
}

void TFrameSinal::SetMark(int linha) { SetMark(linha, linha); }

TFrameSinal::TNiveisMarca TFrameSinal::NiveisMarca() const
{
    TNiveisMarca n;
    for (int j = 0; j < NumeroBandas; ++j) {
        const size_t k = size_t(j);
        n.ativa[k] = Alarme.Ativo[k];
        if (!n.ativa[k])
            continue;
        n.nivel1[k] = float(TabTendencia.Numero(j + 4, LinhaNivel1));
        n.nivel2[k] = float(TabTendencia.Numero(j + 4, LinhaNivel2));
    }
    return n;
}

void TFrameSinal::SetMark(int de, int ate)
{
    de = std::max(de, LinhaDadosTendencia);
    ate = std::min(ate, TabTendencia.RowCount() - 1);
    const TNiveisMarca niveis = NiveisMarca();
    for (int r = de; r <= ate; ++r)
        for (int j = 0; j < NumeroBandas; ++j) {
            const int c = j + 4;
            TabTendencia.SetIcone(c, r, niveis.ativa[size_t(j)] ? niveis.Icone(j, float(TabTendencia.Numero(c, r))) : -1);
        }
}

} // namespace koru
