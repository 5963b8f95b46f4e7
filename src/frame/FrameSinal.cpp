// The signal frame's set-up: creation defaults, measurement kind, sample count, acquisition
// start, acquisition-time panes and the frequency axis.
#include "frame/FrameSinal.h"

#include "core/Geral.h"
#include "frame/Ferramentas.h"
#include "frame/IArquivos.h"
#include "frame/ICanal.h"
#include "frame/IMaquinaVirtual.h"
#include "frame/IPrincipal.h"
#include "frame/ThreadGrafico.h"
#include "platform/FormatSettings.h"
#include "platform/Translate.h"

#include <algorithm>
#include <cmath>

namespace koru {

namespace {

int arredonda(double x) { return int(std::nearbyint(x)); }

template <typename T>
void ajustaTamanho(std::vector<T>& v, int n, int capacidade = 0)
{
    v.reserve(size_t(std::max(capacidade, 0)));
    if (int(v.size()) != n)
        v.resize(size_t(n));
}

QStringList itensDe(const auto& captions)
{
    QStringList l;
    for (const char* c : captions)
        l << QString::fromLatin1(c);
    return l;
}

// A number typed in a field, read with either decimal separator; ok false when it is none.
float StrParaSingleSeguro(const QString& texto, bool* ok)
{
    float v = 0.0f;
    *ok = TryStrParaSingle(texto.trimmed(), v);
    return *ok ? v : 0.0f;
}

} // namespace

float RotacaoDosPulsos(const std::vector<int>& k0, float taqu)
{
    const size_t c = k0.size();
    if (c <= 3 || taqu <= 0.0f)
        return 0.0f;
    // The intervals between the second and the second-to-last pulse.
    const double m = double(k0[c - 2] - k0[1]) / double(c - 3);
    return m > 0 ? float(60000.0 / (m * double(taqu))) : 0.0f;
}

float TCanalDados::NumIOSensi() const
{
    bool ok = false;
    const float v = StrParaSingleSeguro(sensiTexto, &ok);
    return ok ? v : 0.0f;
}

TFrameSinal::TFrameSinal(ICanal* canal, IPrincipal* principal, IArquivos* arquivos, IGraficoFrame* graficos)
    : m_canal(canal), m_principal(principal), m_arquivos(arquivos), m_graficos(graficos ? graficos : &m_nulos)
{
    ComboBoxFiltroItens = itensDe(CaptionsFreq);
    ComboBoxLinhasItens = itensDe(CaptionsPontos);
    MarcasLblFreq.resize(1);
    Ala_CPB.resize(1);
    for (int i = 0; i < int(GridNotas.size()); ++i)
        GridNotas[size_t(i)].Y = 40 * (i + 1);
    LigaTabelaTendencia();
}

TFrameSinal::~TFrameSinal()
{
    DescartaHistoricoPendente();
    // A worker still waiting to hand its average over is finished first (it runs GeraGrafico).
    ThreadGrafico.reset();
}

void TFrameSinal::SetGraficos(IGraficoFrame* g) { m_graficos = g ? g : &m_nulos; }

float TFrameSinal::ValorFreqIntegral() const
{
    bool ok = false;
    const float v = StrParaSingleSeguro(NumFreqIntegral, &ok);
    return ok ? v : 0.0f;
}

void TFrameSinal::FrameCreate()
{
    const TPreferenciasFrame& prefs = m_principal->Preferencias();
    ArquivosActive = false;
    MarcasLblFreq.assign(1, TMarca{});
    ComboBoxFiltroItens = itensDe(CaptionsFreq);
    ComboBoxLinhasItens = itensDe(CaptionsPontos);
    ComboBoxFiltro = prefs.RdGroupFreqVelIni == 0 ? 4 : 5;
    ComboBoxLinhas = prefs.CmbBoxPrefLinhas;
    NumFreqIntegral = prefs.NumFreqIntegralPreferencial;
    Tabela_K0.clear();
    isCPM = m_canal->BtnCPM();
    FreqPrinc.assign(size_t(std::clamp(prefs.SpinEditFreqPrinc, 1, 100)), TFreqPrinc{});
    ContaEscalaF = ContaEscalaT = ContaEscalaTendencia = 13;
    CrossT = CrossF = 1;
    BtnNormaImagem = 39;
    BtnNormaHint = tr_("Velocidade");
    ListaArquivoPilha.clear();
    FimThreadGrafico = true;
    for (int i = 0; i < int(GridNotas.size()); ++i)
        GridNotas[size_t(i)] = TNotaFrame{false, QString(), 500, 40 * (i + 1)};
    MudouParametro = false;
    FlagAlarme.fill(0);
    SetaNrPontos();
    Alarme.Nome[0] = QStringLiteral("RMS");
    Alarme.Nome[1] = QStringLiteral("Pico Max.");
    Alarme.Nome[2] = QStringLiteral("F. Crista");
    // The trend table of 12 rows and the Bode table of 3, with their captions.
    for (TGrade* t : {&TabTendencia, &TabBode})
        t->SetRowCount(0);
    TabTendencia.SetRowCount(LinhaDadosTendencia + 1);
    TabBode.SetRowCount(LinhaDadosBode + 1);
    EscreveCabecalhosTendencia();
    ScrollBarTendencia = ScrollBarExtraIni = ScrollBarExtraFim = TBarra{1, 1, 1};
    StatusPaneTendencia = QStringLiteral("0/0");
    AtualizaCPM();
    SalvouSinal = true;
    TabelaDesatualizada = false;
    // The frame offers "50Hz" to "10kHz"; "32k" and "64k" only when the collector measures them.
    auto removeItem = [](QStringList& itens, int& indice, int i) {
        if (i >= itens.size())
            return;
        itens.removeAt(i);
        if (indice == i)
            indice = -1;
        else if (indice > i)
            --indice;
    };
    removeItem(ComboBoxFiltroItens, ComboBoxFiltro, 8);
    if (!m_principal->Mede64kLinhas()) {
        removeItem(ComboBoxLinhasItens, ComboBoxLinhas, 5);
        removeItem(ComboBoxLinhasItens, ComboBoxLinhas, 4);
    }
    MostraTempoAquisicao();
}

void TFrameSinal::SetNorma()
{
    GaranteHistorico();
    switch (BtnNormaImagem) {
    case 37: Norma.Index = 0; break;
    case 38: Norma.Index = 1; break;
    case 39: Norma.Index = 2; break;
    case 40: Norma.Index = 3; break;
    default: break;
    }
    switch (Norma.Index) {
    case 0:
        Norma.Unidade = QStringLiteral("g");
        Norma.Caption = QStringLiteral("E");
        Norma.PicoNome = QStringLiteral("Pico-Pico");
        // The envelope is measured up to 1 kHz.
        if (ComboBoxFiltro > MaxIndexFreqEnvelope) {
            ComboBoxFiltro = MaxIndexFreqEnvelope;
            ComboBoxLinhasChange();
        }
        break;
    case 1:
        Norma.Unidade = QStringLiteral("m/s2");
        Norma.Caption = QStringLiteral("A");
        Norma.PicoNome = QStringLiteral("Pico Max.");
        break;
    case 2:
        Norma.Unidade = QStringLiteral("mm/s");
        Norma.Caption = QStringLiteral("V");
        Norma.PicoNome = QStringLiteral("Pico Max.");
        break;
    default:
        Norma.Unidade = m_canal->EditUnidade();
        Norma.Caption = QStringLiteral("X");
        Norma.PicoNome = QStringLiteral("Pico-Pico");
        BtnNormaHint = tr_("O Sensor") + QLatin1Char(' ') + m_canal->BtnNrCanal() + QLatin1Char(' ')
                       + tr_("não é um acelerômetro");
        break;
    }
    Norma.IndexPontos = uint8_t(std::max(ComboBoxLinhas, 0));
    Norma.IndexFreq = uint8_t(std::max(ComboBoxFiltro, 0));
    Norma.Nome = Norma.Caption + QLatin1Char(' ') + ComboBoxFiltroItens.value(ComboBoxFiltro) + QLatin1Char(' ')
                 + ComboBoxLinhasItens.value(ComboBoxLinhas);
    // The set-up in the trend table's header: kind (its image and letter), unit, maximum
    // frequency and lines.
    TabTendencia.SetCells(3, 2, ComboBoxFiltroItens.value(ComboBoxFiltro));
    TabTendencia.SetCells(4, 2, ComboBoxLinhasItens.value(ComboBoxLinhas));
    TabTendencia.SetCells(1, 2, Norma.Caption);
    TabTendencia.SetIcone(1, 2, Norma.Index + 4);
    TabTendencia.SetCells(2, 2, Norma.Unidade);
    m_principal->Set_Caption(MyForm, MyIndex);
}

void TFrameSinal::SetaNrPontos()
{
    if (ComboBoxLinhas < 0 || ComboBoxLinhas >= ComboBoxLinhasItens.size())
        ComboBoxLinhas = 2;
    // A maximum frequency outside the list has no sample interval: no selection takes "1kHz",
    // an index beyond the list its last item.
    if (ComboBoxFiltro < 0)
        ComboBoxFiltro = 4;
    if (ComboBoxFiltro >= ComboBoxFiltroItens.size())
        ComboBoxFiltro = int(ComboBoxFiltroItens.size()) - 1;
    Norma.IndexPontos = uint8_t(ComboBoxLinhas);
    const int np = NumeroPontos(ComboBoxLinhas);
    Adquirido.NP = np;
    ajustaTamanho(Adquirido.Sinal, np);
    // The final step doubles these: they take room for it now, not a new array at each reading.
    ajustaTamanho(Adquirido.AmpF, np, 2 * np);
    ajustaTamanho(Adquirido.Spec, np, 2 * np);
    ajustaTamanho(Dados.Sinal, np);
    ajustaTamanho(Dados.AmpF, np, 2 * np);
    ajustaTamanho(MediaSpec.Soma, np);
    ajustaTamanho(MediaSpec.AmpF, np);
    ajustaTamanho(MediaSpec.Spec, np);
    ajustaTamanho(SinalFiltro.Sinal, np);
    ajustaTamanho(SinalFiltro.AmpF, 2 * np);
    ajustaTamanho(SinalFiltro.Spec, 2 * np);

    LimiteSinal = arredonda(0.15 * np);
    for (TBarra* b : {&ScrollBarT1, &ScrollBarT2}) {
        b->Min = 0;
        b->Max = np - LimiteSinal;
        b->Min = LimiteSinal;
        b->Position = std::clamp(b->Position, b->Min, b->Max);
    }
    Adquirido.Taqu = m_principal->ENABLE_Old_Wave() ? TaquOldWave : TabelaTaqu[size_t(ComboBoxFiltro)];
    StepHz = StepHzMedia(Adquirido.Taqu, np);
    // No cursor goes below the high-pass frequency (nor above the last line).
    const int maxF = 2 * np - 1;
    const int minF = std::min(arredonda(double(ValorFreqIntegral()) / StepHz), maxF);
    for (TBarra* b : {&ScrollBarF1, &ScrollBarF2}) {
        b->Max = maxF;
        b->Min = std::max(minF, 0);
        b->Position = std::clamp(b->Position, b->Min, b->Max);
    }
    m_principal->SetContaRecebeSerial(np);
    Max.Tempo = float(np) * Adquirido.Taqu;
    // Band limits, cursors and read-outs are lines of the final spectrum, also before the first
    // one: only the processing of an average works at the averages' spacing.
    StepHz = StepHz / 2;
}

void TFrameSinal::Inicia_Leitura()
{
    GaranteHistorico();
    // An average of an earlier, stopped acquisition that still waits for its processing is
    // handed over now: it must not count as the first average of this one.
    ThreadGrafico.reset();
    if (!m_principal->Preferencias().ChkBoxManterAba)
        m_canal->MostraAba(MyIndex);
    ContaMedia = 1;
    MediaCPM = 0;
    SetNorma();
    SetaNrPontos();
    m_principal->IniciaProgressoSinal(arredonda(Max.Tempo / 1000.0));
    std::fill(MediaSpec.Soma.begin(), MediaSpec.Soma.end(), 0.0f);
    BtnLocate = TBotao{false, false};
    // No alarm colour on the tab and the channel window until this acquisition is evaluated.
    m_canal->SetCorAlarme(MyIndex, 1);
    Sensi = m_canal->NumIOSensi();
    if (!m_principal->BtnRepeat()) {
        m_graficos->Limpa(TGrafico::Tempo);
        m_graficos->Limpa(TGrafico::Freq);
        m_graficos->DesligaRotulos(TGrafico::Tempo, 13, 15);
        m_graficos->DesligaRotulos(TGrafico::Freq, 13, 14);
    }
    m_graficos->Mostra(TGrafico::Tempo);
    m_graficos->Mostra(TGrafico::Freq);
    Dados.DataHora = agoraNumero();
    MontaNome();
    if (MudouParametro) {
        // The marks' line positions no longer fit the new set-up.
        LimpaMarcas();
        MudouParametro = false;
    }
}

void TFrameSinal::LimpaMarcas()
{
    for (size_t i = 0; i < MarcasLblFreq.size(); ++i) {
        TMarca& m = MarcasLblFreq[i];
        m_graficos->DesligaRotulos(TGrafico::Freq, SlotMarcaFreq + int(i), SlotMarcaFreq + int(i));
        m.Position = 0;
        m.Coment = QString();
    }
}

void TFrameSinal::MostraTempoAquisicao()
{
    const int linhas = (ComboBoxLinhas >= 0 && ComboBoxLinhas <= 5) ? ComboBoxLinhas : 2;
    const int filtro = (ComboBoxFiltro >= 0 && ComboBoxFiltro <= 8) ? ComboBoxFiltro : 4;
    const double np = NumeroPontos(linhas);
    const double taqu = TabelaTaqu[size_t(filtro)];
    const double f = 1000.0 / (2.5 * taqu);
    auto tempo = [](double ms) {
        return ms > 1000 ? FormataValor(float(ms / 1000)) + QStringLiteral(" s")
                         : FormataValor(float(ms)) + QStringLiteral(" ms");
    };
    const double a = np * taqu;
    StatusPaneTaqui = tr_("Aqu.= ") + tempo(a);
    StatusPaneTTotal = tr_("Total= ") + tempo(a * SpinEditMedia);
    StatusPaneStep = tr_("Step = ") + FloatToStrFixed(f / (2 * np), 4) + QStringLiteral(" Hz");
}

float TFrameSinal::Get_EixoX(bool cpm, int i) const { return EixoX(i, StepHz, cpm); }

void TFrameSinal::AtualizaCPM()
{
    isCPM = m_canal->BtnCPM();
    const QString unidade = isCPM ? QStringLiteral("kCPM") : QStringLiteral("Hz");
    GridPrincFreq.TituloFreq = unidade;
    // The limits of the bands with a level in the trend table's header, in the new unit.
    for (int i = 0; i < NumeroBandas; ++i) {
        if (Alarme.Nivel1[size_t(i)] == 0)
            continue;
        TabTendencia.SetCells(i + 4, 7, FormataValor(Get_EixoX(isCPM, Alarme.FreqInf[size_t(i)])));
        TabTendencia.SetCells(i + 4, 8, FormataValor(Get_EixoX(isCPM, Alarme.FreqSup[size_t(i)])));
    }
    TabTendencia.SetCells(1, 7, unidade);
    TabTendencia.SetCells(1, 8, unidade);
    ScrollBarF1Change();
}

void TFrameSinal::TraduzDicaNorma()
{
    switch (BtnNormaImagem) {
    case 37: BtnNormaHint = tr_("Envelope"); break;
    case 38: BtnNormaHint = tr_("Aceleração") + QStringLiteral("\r(shift)"); break;
    case 39: BtnNormaHint = tr_("Velocidade"); break;
    default:
        BtnNormaHint = tr_("O Sensor") + QLatin1Char(' ') + m_canal->BtnNrCanal() + QLatin1Char(' ')
                       + tr_("não é um acelerômetro");
        break;
    }
}

void TFrameSinal::BtnNormaClick()
{
    GaranteHistorico();
    MudouParametro = true;
    m_principal->SetMudouConfig(true);
    if (m_canal->RdBtnAcel()) {
        if (BtnNormaImagem == 37) {
            BtnNormaImagem = 38;
            BtnNormaHint = tr_("Aceleração") + QStringLiteral("\r(shift)");
        } else if (BtnNormaImagem == 39) {
            BtnNormaImagem = 37;
            BtnNormaHint = tr_("Envelope");
        } else {
            BtnNormaImagem = 39;
            BtnNormaHint = tr_("Velocidade");
        }
    } else if (BtnNormaImagem != 40) {
        BtnNormaImagem = 40;
        BtnNormaHint = tr_("O Sensor desse canal não é um acelerômetro");
    }
    // The tab shows the kind: images 37..40 of the button go with tab images 4..7.
    m_canal->SetImagemAba(MyIndex, BtnNormaImagem - 33);
    m_principal->Gera_Menu_Canais();
}

void TFrameSinal::ComboBoxLinhasChange()
{
    GaranteHistorico();
    MudouParametro = true;
    m_principal->SetMudouConfig(true);
    m_principal->Gera_Menu_Canais();
    MostraTempoAquisicao();
}

void TFrameSinal::SpinEditMediaChange()
{
    m_principal->SetMudouConfig(true);
    MostraTempoAquisicao();
}

void TFrameSinal::InitThreadGrafico(uint8_t index)
{
    // A worker of the previous average is finished first, so every average is processed
    // once and in order.
    ThreadGrafico.reset();
    ThreadGrafico = std::make_unique<TThreadGrafico>();
    ThreadGrafico->index = index;
    ThreadGrafico->Frame = this;
    FimThreadGrafico = false;
    ThreadGrafico->start(QThread::NormalPriority);
}

void TFrameSinal::GeraSinalVirtual(IMaquinaVirtual& maquina)
{
    ThreadGrafico.reset();
    const int g = std::clamp(m_canal->ComboBoxGanho(), 0, int(TabelaGanho.size()) - 1);
    maquina.GeraSeno(Norma, m_canal->NrCanal(), TabelaGanho[size_t(g)], UseK0, Tabela_K0, Adquirido.Sinal);
}

} // namespace koru
