// Channel window: its tabs, one signal frame each: making, showing, naming, closing, and deferring their controls.

#include "channel/ui/FrmCanal.h"

#include "frame/IPrincipal.h"
#include "frame/ThreadGrafico.h"
#include "frame/ui/FrameSinalWidget.h"
#include "platform/Messages.h"
#include "platform/Translate.h"
#include "platform/ui/ListaImagens.h"
#include "platform/ui/Traducao.h"

#include <QTabBar>
#include <QTabWidget>

namespace koru {

TFrameSinalWidget* TFrmCanal::Frame(int j) const { return qobject_cast<TFrameSinalWidget*>(PageControlCanal->widget(j)); }

void TFrmCanal::porFrame(const std::function<void(TFrameSinalWidget&)>& f) const
{
    for (int j = 0; j < NumeroAbas(); ++j)
        if (TFrameSinalWidget* fr = Frame(j))
            f(*fr);
}

void TFrmCanal::SetMyIndex(int indice)
{
    m_myIndex = indice;
    porFrame([indice](TFrameSinalWidget& f) { f.MyForm = uint8_t(indice); });
}

int TFrmCanal::NumeroAbas() const { return PageControlCanal->count(); }

TAbaCanal TFrmCanal::Aba(int j) const
{
    TAbaCanal a;
    const TFrameSinalWidget* f = Frame(j);
    if (!f)
        return a;
    a.temFrame = true;
    a.imagemNorma = f->BtnNormaImagem;
    a.normaIndex = f->Norma.Index;
    a.filtro = f->ComboBoxFiltroItens.value(f->ComboBoxFiltro);
    a.linhas = f->ComboBoxLinhasItens.value(f->ComboBoxLinhas);
    return a;
}

void TFrmCanal::SetCaptionAba(int j, int imagem, const QString& caption)
{
    // Only a change is set: each one lays out the whole tab bar again.
    if (PageControlCanal->tabText(j) != caption)
        PageControlCanal->setTabText(j, caption);
    SetImagemAba(j, imagem);
}

void TFrmCanal::SetImagemAba(int aba, int imagem)
{
    if (aba < 0 || aba >= NumeroAbas())
        return;
    const QIcon icone = ImagemPequena(imagem);
    if (PageControlCanal->tabIcon(aba).cacheKey() != icone.cacheKey())
        PageControlCanal->setTabIcon(aba, icone);
}

void TFrmCanal::MostraAba(int aba)
{
    if (aba >= 0 && aba < NumeroAbas())
        PageControlCanal->setCurrentIndex(aba);
}

int TFrmCanal::NovaAba()
{
    // The tabs a channel object makes get their controls when they are first shown; any other
    // tab has them at once.
    auto* f = new TFrameSinalWidget(this, &m_principal, m_arquivos, nullptr, !m_abrindoAbas);
    f->MyForm = uint8_t(m_myIndex);
    const int j = PageControlCanal->addTab(f, ImagemPequena(6), QString());
    // The close button's hint, ours so that it follows the language switch.
    for (QTabBar::ButtonPosition lado : {QTabBar::LeftSide, QTabBar::RightSide})
        if (QWidget* b = PageControlCanal->tabBar()->tabButton(j, lado))
            defineDica(b, "Fechar aba");
    f->MyIndex = uint8_t(j);
    f->FrameCreate();
    PageControlCanal->setCurrentIndex(j);
    mostraBotaoFechar();
    return j;
}

void TFrmCanal::BtnNovaAbaClick()
{
    NovaAba();
    alterou();
    m_principal.Gera_Menu_Canais();
}

void TFrmCanal::abaMudou(int j)
{
    mostraBotaoFechar();
    TFrameSinalWidget* f = Frame(j);
    if (!f)
        return;
    // The tab on show has its history read (while a channel object is read, once it is all read).
    if (!m_abrindoAbas)
        f->GaranteHistorico();
    m_principalCanal.SetAbaAtiva(f->MyForm, f->MyIndex);
}

void TFrmCanal::mostraBotaoFechar()
{
    // Only the active tab shows its close button.
    QTabBar* barra = PageControlCanal->tabBar();
    for (int j = 0; j < barra->count(); ++j)
        for (QTabBar::ButtonPosition lado : {QTabBar::LeftSide, QTabBar::RightSide})
            if (QWidget* b = barra->tabButton(j, lado))
                b->setVisible(j == barra->currentIndex());
}

bool TFrmCanal::FechaAba(int j)
{
    TFrameSinalWidget* f = Frame(j);
    if (!f || (NumeroAbas() == 1 && !FecharTodosTabs))
        return false;
    if (ConfirmaFechaAba && messages().question(tr_("Fechar Janela")) != Resposta::Sim)
        return false;
    if (m_principalCanal.Adquirindo() || Ocupada()) {
        My_Message(tr_("O KORU está Adquirindo"));
        return false;
    }
    if (!FrameClose(*f))
        return false;
    PageControlCanal->removeTab(j);
    for (int k = j; k < NumeroAbas(); ++k)
        if (TFrameSinalWidget* g = Frame(k))
            g->MyIndex = uint8_t(k);
    delete f;
    mostraBotaoFechar();
    alterou();
    m_principal.Gera_Menu_Canais();
    return true;
}

bool TFrmCanal::FrameClose(TFrameSinal& frame)
{
    if (frame.TabelaDesatualizada) {
        switch (messages().question(tr_("A tabela de dados está desatualizada, deseja atualizá-la agora?"), true)) {
        case Resposta::Sim:
            frame.TabelaDesatualizada = false;
            // "Atualiza Tendencia": the rows recomputed from their files, then written.
            frame.BtnRefazTendenciaClick();
            frame.BtnSalvaTendenciaClick();
            break;
        case Resposta::Nao: break;
        default: return false;
        }
    }
    // A history that waited goes unread.
    frame.DescartaHistoricoPendente();
    frame.ThreadGrafico.reset();
    frame.ListaArquivoPilha.clear();
    return true;
}

bool TFrmCanal::Ocupada() const
{
    if (m_ocupada > 0)
        return true;
    for (int j = 0; j < NumeroAbas(); ++j)
        if (const TFrameSinalWidget* f = Frame(j); f && !f->FimThreadGrafico)
            return true;
    return false;
}

void TFrmCanal::AdiaAbas()
{
    m_abrindoAbas = true;
    m_mostraAposLer = true;
}

void TFrmCanal::mostraAbas()
{
    // The tab on show gets its controls now, the others when they are first shown.
    m_abrindoAbas = false;
    porFrame([](TFrameSinalWidget& f) { f.AdiaMontagem = false; });
    if (TFrameSinalWidget* f = Frame(PageControlCanal->currentIndex()))
        f->Monta();
    if (m_mostraAposLer) {
        m_mostraAposLer = false;
        show();
    }
}

} // namespace koru
