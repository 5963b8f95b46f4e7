#pragma once
// The small builders of the signal frame's controls, shared by the files that lay out its
// panels: status panes, bars, tool buttons and menu items whose texts keep their Portuguese
// source (platform/ui/Traducao.h, so that the frame translates itself again), the texts of a
// table for the clipboard, and the dots that stand for the main window's small images.
#include "frame/Alarmes.h"
#include "frame/GradeTabela.h"
#include "platform/FormatSettings.h"
#include "platform/Translate.h"
#include "platform/ui/BotaoTexto.h"
#include "platform/ui/PainelStatus.h"
#include "platform/ui/Traducao.h"

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QAction>
#include <QCheckBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QTableWidget>
#include <QToolBar>
#include <QToolButton>

namespace koru::controles {

inline QLabel* painel(QWidget* pai, int largura = 0) { return PainelStatus(pai, largura); }

inline QFrame* barraStatus(QWidget* pai)
{
    auto* f = new QFrame(pai);
    auto* l = new QHBoxLayout(f);
    l->setContentsMargins(1, 1, 1, 1);
    l->setSpacing(2);
    return f;
}

inline void texto(QObject* o, const char* fonte) { defineTexto(o, fonte); }
inline void dica(QWidget* w, const char* fonte) { defineDica(w, fonte); }

inline QToolButton* botao(QToolBar* barra, const char* txt, const char* dc, bool marcavel = false)
{
    return BotaoTexto(barra, txt, dc, marcavel);
}

template <class F>
QAction* acao(QMenu* menu, QObject* contexto, const char* fonte, F f)
{
    QAction* a = menu->addAction(QString(), contexto, f);
    texto(a, fonte);
    return a;
}

inline QMenu* submenu(QMenu* menu, const char* fonte)
{
    QMenu* m = menu->addMenu(QString());
    texto(m, fonte);
    return m;
}

inline QString textoTabela(const QAbstractItemModel* m)
{
    QString t;
    for (int r = 0; r < m->rowCount(); ++r) {
        QStringList campos;
        for (int c = 0; c < m->columnCount(); ++c)
            campos << m->index(r, c).data().toString();
        t += campos.join(QLatin1Char('\t')) + QLatin1Char('\n');
    }
    return t;
}

inline QPushButton* botaoPush(QWidget* pai, const char* txt, const char* dc = nullptr, bool marcavel = false)
{
    auto* b = new QPushButton(pai);
    texto(b, txt);
    if (dc)
        dica(b, dc);
    b->setCheckable(marcavel);
    return b;
}

// A compact button of a status bar.
inline QToolButton* botaoBarra(QWidget* pai, const char* txt, bool marcavel = false)
{
    auto* b = new QToolButton(pai);
    texto(b, txt);
    b->setCheckable(marcavel);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    return b;
}

inline QCheckBox* caixa(QWidget* pai, const char* txt)
{
    auto* c = new QCheckBox(pai);
    texto(c, txt);
    return c;
}

// A table of texts the user reads and selects but does not edit.
inline QTableWidget* gradeTextos(QWidget* pai, int colunas)
{
    auto* t = new QTableWidget(0, colunas, pai);
    t->verticalHeader()->setVisible(false);
    t->verticalHeader()->setDefaultSectionSize(20);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->setSelectionMode(QAbstractItemView::SingleSelection);
    return t;
}

// The text of a cell, its item made when missing.
inline QTableWidgetItem* celulaTexto(QTableWidget* t, int linha, int coluna, const QString& texto)
{
    QTableWidgetItem* it = t->item(linha, coluna);
    if (!it) {
        it = new QTableWidgetItem;
        t->setItem(linha, coluna, it);
    }
    if (it->text() != texto)
        it->setText(texto);
    return it;
}

// A numeric field: a typed "," or "." becomes the system's decimal separator as the key is
// pressed; f receives the text after each edit by the user.
template <class F>
void ligaCampoNumerico(QLineEdit* e, QObject* contexto, F f)
{
    QObject::connect(e, &QLineEdit::textEdited, contexto, [e, f](const QString& t) {
        QString s = t;
        const QChar sep = FormatSettings::current().decimalSeparator();
        for (QChar& c : s)
            if (c == QLatin1Char(',') || c == QLatin1Char('.'))
                c = sep;
        if (s != t) {
            const int pos = e->cursorPosition();
            e->setText(s);
            e->setCursorPosition(pos);
        }
        f(s);
    });
}

// Images of the main window's small image list as coloured dots: the active band, no alarm,
// level 1 and level 2; a null picture for any other image.
inline QPixmap imagemPequena(int imagem)
{
    unsigned rgb = 0;
    switch (imagem) {
    case IconeBandaAtiva:
    case IconeSemAlarme: rgb = 0x00A000; break;
    case IconeNivel1: rgb = CorAlarmeNivel1; break;
    case IconeNivel2: rgb = CorAlarmeNivel2; break;
    default: return {};
    }
    QPixmap p(10, 10);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(Qt::NoPen);
    g.setBrush(QColor::fromRgb(QRgb(rgb)));
    g.drawEllipse(QRectF(1, 1, 8, 8));
    return p;
}

} // namespace koru::controles
