#include "platform/ui/BarraGrupos.h"

#include "platform/ui/Traducao.h"

#include <QToolButton>
#include <QVBoxLayout>

namespace koru {

TGrupoBarra::TGrupoBarra(const char* caption, QWidget* conteudo, QWidget* pai)
    : QWidget(pai), m_cabecalho(new QToolButton(this)), m_conteudo(conteudo)
{
    // A group is as tall as its header and open content, never taller.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 2);
    l->setSpacing(0);
    m_cabecalho->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_cabecalho->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_cabecalho->setAutoRaise(false);
    QFont f = m_cabecalho->font();
    f.setBold(true);
    m_cabecalho->setFont(f);
    defineTexto(m_cabecalho, caption);
    l->addWidget(m_cabecalho);
    m_conteudo->setParent(this);
    l->addWidget(m_conteudo);
    connect(m_cabecalho, &QToolButton::clicked, this, [this] { SetAberto(!m_aberto); });
    mostraEstado();
}

void TGrupoBarra::mostraEstado()
{
    m_cabecalho->setArrowType(m_aberto ? Qt::DownArrow : Qt::RightArrow);
    m_conteudo->setVisible(m_aberto);
}

void TGrupoBarra::SetAberto(bool aberto)
{
    if (aberto == m_aberto)
        return;
    m_aberto = aberto;
    mostraEstado();
    aberto ? emit abriu() : emit fechou();
}

void TGrupoBarra::SetCaption(const QString& texto) { m_cabecalho->setText(texto); }

QString TGrupoBarra::Caption() const { return m_cabecalho->text(); }

TBarraGrupos::TBarraGrupos(QWidget* pai) : QScrollArea(pai)
{
    auto* corpo = new QWidget(this);
    m_lista = new QVBoxLayout(corpo);
    m_lista->setContentsMargins(2, 2, 2, 2);
    m_lista->setSpacing(2);
    m_lista->addStretch(1);
    setWidget(corpo);
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFrameShape(QFrame::NoFrame);
}

void TBarraGrupos::AdicionaTopo(QWidget* w) { m_lista->insertWidget(m_lista->count() - 1, w); }

TGrupoBarra* TBarraGrupos::AdicionaGrupo(const char* caption, QWidget* conteudo)
{
    auto* g = new TGrupoBarra(caption, conteudo, widget());
    m_lista->insertWidget(m_lista->count() - 1, g);
    return g;
}

void TBarraGrupos::FechaTodos()
{
    for (TGrupoBarra* g : widget()->findChildren<TGrupoBarra*>(Qt::FindDirectChildrenOnly))
        g->Fecha();
}

} // namespace koru
