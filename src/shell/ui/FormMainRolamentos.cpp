// The main window's bearing search panel and motor catalogue, and the note on the unit of
// frequency: the panels float under the tool bar; the search panel docks over the channel window
// that asks for it.
#include "shell/ui/FormMain.h"

#include "channel/ui/FrmCanal.h"
#include "channel/ui/PainelBuscaRol.h"
#include "channel/ui/PainelMotores.h"
#include "platform/Translate.h"
#include "platform/ui/Traducao.h"

#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QResizeEvent>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace koru {

namespace {

// A picture for the note: a few cycles of a wave with their period marked.
QPixmap figuraOnda()
{
    QPixmap p(180, 70);
    p.fill(Qt::white);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(QPen(QColor(0x80, 0x80, 0x80), 1));
    g.drawLine(5, 35, 175, 35);
    QPainterPath onda;
    for (int x = 5; x <= 175; ++x) {
        // One period is 56 pixels. At x = 19 the angle is 14/56 of a turn, the sine is 1 and y =
        // 35 - 25 = 10, a crest; x = 75 is the next crest. The dashed lines below stand at these
        // two places, so the distance marked 1/f is exactly one period. Changing 56 or the start
        // at 5 means moving them too.
        const double y = 35 - 25 * std::sin((x - 5) * 2 * M_PI / 56.0);
        // The first point only places the pen; without it the path would start with a line from
        // the origin.
        x == 5 ? onda.moveTo(x, y) : onda.lineTo(x, y);
    }
    g.setPen(QPen(QColor(0x20, 0x60, 0xd0), 2));
    g.drawPath(onda);
    g.setPen(QPen(QColor(0xd0, 0x20, 0x20), 1, Qt::DashLine));
    g.drawLine(19, 5, 19, 65);
    g.drawLine(75, 5, 75, 65);
    g.drawText(QRect(19, 52, 56, 16), Qt::AlignCenter, QStringLiteral("1/f"));
    return p;
}

} // namespace

void TFormMain::montaRolamentos()
{
    btnbuscarol = new QToolButton(ToolbarMain);
    defineTexto(btnbuscarol, "Dados de Rolamentos");
    btnbuscarol->setCheckable(true);
    btnbuscarol->setAutoRaise(true);
    btnbuscarol->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    btnbuscarol->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    ToolbarMain->addWidget(btnbuscarol);
    ControlDropDownMotores = new QToolButton(ToolbarMain);
    defineTexto(ControlDropDownMotores, "Dados de Motores");
    ControlDropDownMotores->setCheckable(true);
    ControlDropDownMotores->setAutoRaise(true);
    ControlDropDownMotores->setArrowType(Qt::DownArrow);
    ControlDropDownMotores->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    ToolbarMain->addWidget(ControlDropDownMotores);

    // The search panel starts as a child of the main window but can be docked in a channel window
    // later. Its current parent tells which of the two holds it, and the handlers below test that
    // before they move, show or hide it.
    PanelBaseRol = new TPainelBuscaRol(QString(), this);
    PanelBaseRol->hide();
    PanelMotores = new TPainelMotores(this);
    PanelMotores->setFrameShape(QFrame::StyledPanel);
    PanelMotores->setAutoFillBackground(true);
    PanelMotores->adjustSize();
    PanelMotores->hide();

    auto* citacao = new QFrame(this);
    citacao->setObjectName(QStringLiteral("PainelCitacaoFrequencia"));
    citacao->setFrameShape(QFrame::StyledPanel);
    citacao->setAutoFillBackground(true);
    auto* lc = new QVBoxLayout(citacao);
    auto* figura = new QLabel(citacao);
    figura->setPixmap(figuraOnda());
    figura->setAlignment(Qt::AlignCenter);
    auto* texto = new QLabel(citacao);
    defineTexto(texto, "Heinrich Rudolf Hertz (1857-1894), físico alemão, demonstrou em 1887 as ondas "
                       "eletromagnéticas previstas por Maxwell. A unidade de frequência, um ciclo por segundo, "
                       "leva o seu nome: 1 Hz = 60 CPM.");
    texto->setWordWrap(true);
    texto->setFixedWidth(260);
    lc->addWidget(figura);
    lc->addWidget(texto);
    // The size is settled before hiding, because posicionaPaineis uses the width to place the note
    // from the right edge.
    citacao->adjustSize();
    citacao->hide();
    PainelCitacaoFrequencia = citacao;

    connect(btnbuscarol, &QToolButton::toggled, this, [this](bool d) {
        if (!d) {
            // A panel docked in a channel window stays visible when the button is released.
            if (PanelBaseRol->parentWidget() == this)
                PanelBaseRol->hide();
            return;
        }
        if (PanelBaseRol->parentWidget() == this) {
            posicionaPaineis();
            PanelBaseRol->show();
            PanelBaseRol->raise();
        }
        // The search runs wherever the panel is; only the placing and showing above depend on the
        // parent.
        PanelBaseRol->BuscaRol();
    });
    connect(ControlDropDownMotores, &QToolButton::toggled, this, [this](bool d) {
        if (d) {
            // The catalogue is prepared before it is placed and shown.
            PanelMotores->ControlDropDownMotoresDropDown();
            posicionaPaineis();
            PanelMotores->show();
            PanelMotores->raise();
            return;
        }
        PanelMotores->hide();
        // Closing the catalogue hides a search panel that belongs to the main window.
        if (PanelBaseRol->parentWidget() == this) {
            PanelBaseRol->hide();
            btnbuscarol->setChecked(false);
        }
    });
    connect(PanelMotores, &TPainelMotores::buscaRolamento, this, [this](const QString& modelo) {
        // The button shows the panel and searches the text.
        const QSignalBlocker b(btnbuscarol);
        // With the signals blocked, the toggled handler does not run, so its BuscaRol does not
        // start beside the search for the given text below. The placing and showing it would have
        // done is therefore repeated here.
        btnbuscarol->setChecked(true);
        if (PanelBaseRol->parentWidget() == this) {
            posicionaPaineis();
            PanelBaseRol->show();
            PanelBaseRol->raise();
        }
        PanelBaseRol->BuscaTexto(modelo);
    });
    // The button follows the search panel's report on whether its database was found.
    connect(PanelBaseRol, &TPainelBuscaRol::baseEncontrada, btnbuscarol, &QToolButton::setEnabled);
}

void TFormMain::posicionaPaineis()
{
    // The panels are not in a layout, so their place is worked out by hand: just below the tool
    // bar, each under its own button. It is done again before showing and at each resize.
    const int y = ToolbarMain->geometry().bottom() + 1;
    // A docked panel is left alone, since these coordinates belong to the main window.
    if (PanelBaseRol->parentWidget() == this)
        PanelBaseRol->move(btnbuscarol->mapTo(this, QPoint(0, 0)).x(), y);
    PanelMotores->move(ControlDropDownMotores->mapTo(this, QPoint(0, 0)).x(), y);
    // Kept 100 pixels from the right edge: a window of 1200 and a note of 284 give x = 816. In a
    // window too narrow for that, the note starts at 0 instead of off the left side.
    PainelCitacaoFrequencia->move(std::max(0, width() - PainelCitacaoFrequencia->width() - 100), y);
}

void TFormMain::resizeEvent(QResizeEvent* e)
{
    // The base class goes first so that the panels are placed after it has handled the new size.
    QMainWindow::resizeEvent(e);
    posicionaPaineis();
}

void TFormMain::CarregaMarcasRol()
{
    // A missing database is told in the status bar: a box would hold an unattended start (a
    // command file, a scheduled run) until someone answered it.
    if (!PanelBaseRol->CarregaMarcasRol()) {
        const QString aviso = tr_("Arquivo de Rolamentos não encontrado!");
        StatusPaneComunica->setText(aviso);
        StatusPaneComunica->setToolTip(aviso);
    }
}

TRol TFormMain::RolSelected() const { return PanelBaseRol->RolSelected; }

void TFormMain::Set_Panel_Busca_Rol(int indice)
{
    // When the index gives a channel window, that window takes the panel in. Otherwise the panel
    // comes back to the main window and is hidden.
    if (TFrmCanal* j = Janela(indice)) {
        j->AcomodaPainelBuscaRol(PanelBaseRol);
        return;
    }
    // Reparented only when it is elsewhere; from here on the parent tests in the handlers treat it
    // as floating again.
    if (PanelBaseRol->parentWidget() != this)
        PanelBaseRol->setParent(this);
    PanelBaseRol->hide();
    // The panel is already hidden, so the button is released without running its handler.
    const QSignalBlocker b(btnbuscarol);
    btnbuscarol->setChecked(false);
}

void TFormMain::MostraPainelCitacao(TPainelCitacao painel, bool mostra)
{
    // Only the frequency note exists here; a request for another is ignored.
    if (painel != TPainelCitacao::Frequencia)
        return;
    if (mostra) {
        // Placed again before showing, as the tool bar may have changed height since the last
        // resize.
        posicionaPaineis();
        PainelCitacaoFrequencia->show();
        PainelCitacaoFrequencia->raise();
    } else {
        PainelCitacaoFrequencia->hide();
    }
}

} // namespace koru
