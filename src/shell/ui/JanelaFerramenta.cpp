#include "shell/ui/JanelaFerramenta.h"

#include "platform/ui/Traducao.h"

#include <QLabel>
#include <QVBoxLayout>

namespace koru {

void TJanelaFerramenta::Mostra()
{
    if (!m_janela)
        return;
    if (m_janela->isMinimized())
        m_janela->showNormal();
    else
        m_janela->show();
    m_janela->raise();
    m_janela->activateWindow();
}

void TJanelaFerramenta::Esconde()
{
    if (m_janela)
        m_janela->hide();
}

bool TJanelaFerramenta::Visivel() const { return m_janela && m_janela->isVisible(); }

void TJanelaFerramenta::retraduzJanela()
{
    if (Retraduz)
        Retraduz();
    else if (m_janela)
        retraduz(m_janela);
}

QWidget* CriaJanelaVazia(QWidget* dono, const char* caption)
{
    auto* w = new QWidget(dono, Qt::Window);
    defineTexto(w, caption);
    auto* l = new QVBoxLayout(w);
    auto* aviso = new QLabel(w);
    defineTexto(aviso, "Esta janela ainda não está disponível nesta versão do KORU.");
    aviso->setAlignment(Qt::AlignCenter);
    aviso->setWordWrap(true);
    l->addWidget(aviso);
    w->resize(420, 160);
    w->hide();
    return w;
}

} // namespace koru
