// The channel window's analysis panel and its markers on the tabs: the panel shown and hidden,
// the kinematic marks (item class 4) on every tab's spectrum and waveform, the cursors that the
// calculators place, the unit toggle and the frames' questions about the panel.
#include "channel/ui/FrmCanal.h"

#include "channel/MotorGaiola.h"
#include "channel/ui/PainelAnalise.h"
#include "frame/ui/FrameSinalWidget.h"
#include "platform/ui/BarraGrupos.h"

#include <QApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QPlainTextEdit>
#include <QResizeEvent>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>

#include <cmath>

namespace koru {

namespace {

// The abscissa of a marker text: where the calculator puts it, moved left when the text would
// run past the plot's right edge (never left of the plot).
double abscissaTexto(const IGraficoFrame& g, const TFaixa& faixa, const TTextoMarca& t)
{
    const double x = t.FracaoX * faixa.XMax;
    const TAreaGrafico a = g.Area(TGrafico::Freq);
    const int largura = a.W - a.LRim - a.RRim;
    if (largura <= 0 || !(faixa.XMax > faixa.XMin))
        return x;
    QFont fonte = QApplication::font();
    fonte.setPixelSize(std::max(1, int(std::lround(t.Tamanho * 96.0 / 72.0))));
    const double texto = QFontMetrics(fonte).horizontalAdvance(t.Texto) * (faixa.XMax - faixa.XMin) / largura;
    return std::max(faixa.XMin, std::min(x, faixa.XMax - 1.05 * texto));
}

} // namespace

void TFrmCanal::BtnAnaliseClick()
{
    PainelAnalise()->Mostra(BtnAnaliseBotao->isChecked());
    abaMudou(PageControlCanal->currentIndex());
}

void TFrmCanal::SetStatusPaneFiltro(const QString& texto) { StatusPaneFiltro->setText(texto); }

// ---- Markers ------------------------------------------------------------------------------------

void TFrmCanal::DesenhaMarcas(const std::function<TMarcasFreq(double xMax)>& marcas)
{
    porFrame([&](TFrameSinalWidget& f) {
        try {
            IGraficoFrame& g = f.Graficos();
            g.RemoveClasse(TGrafico::Freq, ClasseMarcasCinematica);
            g.RemoveClasse(TGrafico::Tempo, ClasseMarcasCinematica);
            const TFaixa faixa = g.Faixa(TGrafico::Freq);
            const TMarcasFreq m = marcas(faixa.XMax);
            // Without marks the waveform has no period to show either.
            f.EspacoNoTempo = m.Desenha ? m.EspacoNoTempo : 0.0f;
            if (m.Desenha) {
                g.CorDados(TGrafico::Freq, TCorGrafico::Cursor3);
                f.Harmonicas_no_Tempo();
                for (const double x : m.Linhas)
                    g.Linha(TGrafico::Freq, ClasseMarcasCinematica, x, 0.0, x, AlturaLinhaMarca);
                g.CorDados(TGrafico::Freq, TCorGrafico::Linha);
                for (const TTextoMarca& t : m.Textos)
                    g.TextoClasse(TGrafico::Freq, ClasseMarcasCinematica, abscissaTexto(g, faixa, t),
                                  t.FracaoY * faixa.YMax, t.Texto, t.Tamanho);
            }
            g.Mostra(TGrafico::Freq);
            g.Mostra(TGrafico::Tempo);
        } catch (...) {
            // A tab that cannot be drawn on keeps what it had; the others follow.
        }
    });
}

void TFrmCanal::PosRol(const QString& S1, const QString& S2, bool ShowAll, float Rot, float Val)
{
    const bool kcpm = BtnCPM();
    DesenhaMarcas([&](double xMax) { return MarcasPosRol(S1, S2, ShowAll, Rot, Val, kcpm, xMax); });
}

void TFrmCanal::LimpaHarmonicas()
{
    DesenhaMarcas([](double) { return TMarcasFreq{}; });
}

void TFrmCanal::PutAllRol(const TRol& Rol, float Rot)
{
    porFrame([&](TFrameSinalWidget& f) {
        try {
            // Four frequencies have no one period to mark on the waveform.
            f.EspacoNoTempo = 0;
            f.PutAllRol(Rol, int(Rot));
        } catch (...) {
        }
    });
}

// ---- Cursors ------------------------------------------------------------------------------------

namespace {

// The spectral line of a frequency in the chart's unit, held within the spectrum.
int linhaDoGrafico(const TFrameSinalWidget& f, float x)
{
    const float passo = f.Get_EixoX(f.isCPM, 1);
    const int n = int(f.EspectroCursor().size());
    if (!(passo > 0.0f) || n == 0)
        return -1;
    return std::clamp(int(std::nearbyint(x / passo)), 0, n - 1);
}

} // namespace

void TFrmCanal::CursoresBandas(float cursor1, float cursor2)
{
    porFrame([&](TFrameSinalWidget& f) {
        if (!f.CheckCursorBandas)
            return;
        const int l1 = linhaDoGrafico(f, cursor1), l2 = linhaDoGrafico(f, cursor2);
        if (l1 < 0 || l2 < 0)
            return;
        f.MoveCursoresFreq(l1, l2);
        f.AtualizaControles();
    });
}

std::optional<TPicosBarras> TFrmCanal::LocalizaPicosBarras(float F, int P, float rpm)
{
    TFrameSinalWidget* f = Frame(PageControlCanal->currentIndex());
    if (!f)
        return std::nullopt;
    const TCursoresBarras c = CursoresBarras(F, P, rpm, f->StepHz, int(f->EspectroCursor().size()));
    if (!c.Ok)
        return std::nullopt;
    if (!f->MenuCursorRelativoFreq) {
        f->MenuCursorRelativoFreq = true;
        f->MenuCursorRelativoFreqClick();
    }
    f->MoveCursoresFreq(c.LinhaRede, c.LinhaLateral);
    f->BtnLocate.Down = true;
    f->BtnLocateR.Down = true;
    f->BtnLocateClick();
    f->BtnLocateRClick();
    f->Graficos().Mostra(TGrafico::Freq);
    f->AtualizaControles();
    return TPicosBarras{c.FreqLateral, f->VarLocate.MaxAmp, f->VarLocateR.MaxAmp};
}

// ---- Diagnosis ----------------------------------------------------------------------------------

void TFrmCanal::DiagnosticoTodasAbas()
{
    porFrame([this](TFrameSinalWidget& f) { Calcula_Diag_IA(f); });
}

// ---- The frames' questions ------------------------------------------------------------------------

bool TFrmCanal::BtnAnalise() const { return BtnAnaliseBotao->isChecked(); }

bool TFrmCanal::GroupAberto(TGrupoAnalise g) const
{
    // Before the panel is made every calculator is closed.
    const TPainelAnalise* p = m_painelAnalise;
    switch (g) {
    case TGrupoAnalise::RolSel: return p && p->GroupRolSel->Aberto();
    case TGrupoAnalise::Redutor: return p && p->GroupRedutor->Aberto();
    case TGrupoAnalise::Planetario: return p && p->GroupPlanetario->Aberto();
    case TGrupoAnalise::FF: return p && p->GroupFF->Aberto();
    case TGrupoAnalise::FreqCorreias: return p && p->GroupFreqCorreias->Aberto();
    }
    return false;
}

void TFrmCanal::SetFreqCursor(float hz)
{
    m_freqCursor = hz;
    if (m_painelAnalise)
        m_painelAnalise->FreqCursor = hz;
}

void TFrmCanal::CalculaCorreia()
{
    if (m_painelAnalise)
        m_painelAnalise->CalculaCorreia();
}

void TFrmCanal::LimpaDiagnostico()
{
    if (m_painelAnalise)
        m_painelAnalise->MemoDiagCorrente->clear();
}

// ---- Unit --------------------------------------------------------------------------------------------

void TFrmCanal::BtnCPMClick()
{
    if (m_painelAnalise)
        m_painelAnalise->AtualizaUnidade();
    porFrame([](TFrameSinalWidget& f) {
        f.AtualizaCPM();
        f.Graficos().Limpa(TGrafico::Freq);
        f.GraficoFreq();
        f.MarcaK0();
        f.LegendaFreq();
        f.BtnAutoEscFreqClick();
        f.ScrollBarF1Change();
        f.CheckBoxVerBandasClick();
        f.BtnLocateRClick();
        f.BtnLocateClick();
        f.BtnCPBClick();
        f.GeraTab_CPB();
        f.AtualizaControles();
    });
    if (m_painelAnalise && m_painelAnalise->isVisible())
        BtnAnaliseClick();
}

// ---- The search panel beside the analysis panel --------------------------------------------------

void TFrmCanal::posicionaBuscaRol(QWidget* painel)
{
    const int analise = m_painelAnalise && m_painelAnalise->isVisible() ? m_painelAnalise->width() : 0;
    painel->move(std::max(0, m_corpo->width() - painel->width() - analise - 20), ToolbarCanal->height());
}

void TFrmCanal::AcomodaPainelBuscaRol(QWidget* painel)
{
    painel->setParent(m_corpo);
    posicionaBuscaRol(painel);
    painel->show();
    painel->raise();
}

void TFrmCanal::resizeEvent(QResizeEvent* e)
{
    QMdiSubWindow::resizeEvent(e);
    // The search panel docked here keeps its place at the right.
    if (auto* busca = m_corpo->findChild<QWidget*>(QStringLiteral("PanelBaseRol"), Qt::FindDirectChildrenOnly);
        busca && busca->isVisible())
        posicionaBuscaRol(busca);
}

} // namespace koru
