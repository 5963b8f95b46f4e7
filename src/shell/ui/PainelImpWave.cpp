/*
 * Builds the wave import bar: a top row with file, point name and buttons, three axis groups made
 * by one helper, and a status pane whose text can blink. Each axis keeps its choices in button
 * groups whose ids are the enum value or the list index, so reading and setting an axis is a plain
 * conversion. Text edits are passed on as one signal, and the import itself is left to whoever
 * listens. The blink timer's running state doubles as the "is blinking" flag. The outer axis
 * groups get a fixed width at each resize, which the preferred-size calculation has to lift before
 * it can measure.
 */
#include "shell/ui/PainelImpWave.h"

#include "platform/Translate.h"
#include "platform/ui/PainelStatus.h"
#include "platform/ui/Traducao.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QResizeEvent>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace koru {

namespace {

QGroupBox* grupo(QWidget* pai, const char* titulo)
{
    auto* g = new QGroupBox(pai);
    defineTexto(g, titulo);
    return g;
}

} // namespace

// checkedId() is -1 while no button is checked; the max turns that into 0, the first direction.
SentidoEixo PainelImpWave::Eixo::sentido() const { return SentidoEixo(std::max(Sentido->checkedId(), 0)); }

// The enum value is the button id, so the value must be one of the three ids given out in
// montaEixo: the button found is used without a null check.
void PainelImpWave::Eixo::setSentido(SentidoEixo s) { Sentido->button(int(s))->setChecked(true); }

int PainelImpWave::Eixo::itemPontos() const { return std::max(Pontos->checkedId(), 0); }

// An item with no button, such as -1 or 5 in a list of five, leaves the present choice as it is.
void PainelImpWave::Eixo::setItemPontos(int item)
{
    if (QAbstractButton* b = Pontos->button(item))
        b->setChecked(true);
}

PainelImpWave::PainelImpWave(QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("PanelImpWave"));
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setLineWidth(2);
    setAutoFillBackground(true);
    // The axes row spans the whole width, so that each third is the panel's.
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(2);

    PnlTopWave = new QWidget(this);
    {
        auto* t = new QHBoxLayout(PnlTopWave);
        t->setContentsMargins(8, 8, 8, 2);
        auto* rotuloArquivo = new QLabel(PnlTopWave);
        defineTexto(rotuloArquivo, "Arquivo Wave");
        FileNameEditWave = new QLineEdit(PnlTopWave);
        FileNameEditWave->setPlaceholderText(QStringLiteral("*.wave"));
        FileNameEditWave->setMinimumWidth(260);
        BtnProcuraWave = new QToolButton(PnlTopWave);
        BtnProcuraWave->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
        auto* rotuloPonto = new QLabel(PnlTopWave);
        defineTexto(rotuloPonto, "Nome do Ponto");
        LbldEditPonto = new QLineEdit(PnlTopWave);
        LbldEditPonto->setMinimumWidth(120);
        rotuloArquivo->setBuddy(FileNameEditWave);
        rotuloPonto->setBuddy(LbldEditPonto);
        BtnImpWave = new QPushButton(PnlTopWave);
        defineTexto(BtnImpWave, "OK");
        // Starts disabled, and no code in this class enables it: the user of the panel decides
        // when an import may start.
        BtnImpWave->setEnabled(false);
        BtnFechaWave = new QToolButton(PnlTopWave);
        BtnFechaWave->setIcon(style()->standardIcon(QStyle::SP_TitleBarCloseButton));
        BtnFechaWave->setAutoRaise(true);
        defineDica(BtnFechaWave, "Fechar");
        t->addWidget(rotuloArquivo);
        t->addWidget(FileNameEditWave, 1);
        t->addWidget(BtnProcuraWave);
        t->addSpacing(8);
        t->addWidget(rotuloPonto);
        t->addWidget(LbldEditPonto);
        t->addWidget(BtnImpWave);
        t->addWidget(BtnFechaWave);
    }
    l->addWidget(PnlTopWave);

    auto* eixos = new QHBoxLayout;
    eixos->setSpacing(0);
    X = montaEixo("Eixo X", SentidoEixo::Axial, false);
    Y = montaEixo("Eixo Y", SentidoEixo::Vertical, false);
    // Z starts with both units checked, X and Y with "Velocidade" alone.
    Z = montaEixo("Eixo Z", SentidoEixo::Horizontal, true);
    eixos->addWidget(X.GrpBox);
    eixos->addWidget(Y.GrpBox, 1);
    eixos->addWidget(Z.GrpBox);
    l->addLayout(eixos);

    StatusBarWave = new QStatusBar(this);
    StatusBarWave->setContentsMargins(4, 0, 4, 4);
    StatusBarWave->setSizeGripEnabled(false);
    StatusWaveErro = PainelStatus(StatusBarWave);
    StatusBarWave->addWidget(StatusWaveErro, 1);
    StatusWaveErro->setText(tr_("Defina a Pasta de dados"));
    l->addWidget(StatusBarWave);

    m_pisca = new QTimer(this);
    m_pisca->setInterval(500);
    connect(m_pisca, &QTimer::timeout, this, [this] {
        m_aceso = !m_aceso;
        // The text is made transparent, not removed, so the pane keeps its message and its size
        // between blinks.
        StatusWaveErro->setStyleSheet(m_aceso ? QStringLiteral("color: #c00000;") : QStringLiteral("color: transparent;"));
    });
    // textChanged also comes from setText(), so a name filled in by code is announced like a typed
    // one.
    connect(FileNameEditWave, &QLineEdit::textChanged, this, &PainelImpWave::mudou);
    connect(LbldEditPonto, &QLineEdit::textChanged, this, &PainelImpWave::mudou);
    connect(BtnFechaWave, &QToolButton::clicked, this, &QWidget::hide);
    hide();
}

// The returned struct holds only pointers; the widgets belong to their Qt parents. Copying it into
// X, Y or Z is therefore enough, and the lambdas below capture the check boxes instead of the
// local struct, which is gone when they run.
PainelImpWave::Eixo PainelImpWave::montaEixo(const char* titulo, SentidoEixo sentido, bool aceleracao)
{
    Eixo e;
    e.GrpBox = grupo(this, titulo);
    auto* l = new QHBoxLayout(e.GrpBox);

    e.RadioGroupSentido = grupo(e.GrpBox, "Sentido");
    e.Sentido = new QButtonGroup(e.RadioGroupSentido);
    {
        auto* v = new QVBoxLayout(e.RadioGroupSentido);
        const char* itens[] = {"Horizontal", "Vertical", "Axial"};
        for (int i = 0; i < 3; ++i) {
            auto* r = new QRadioButton(e.RadioGroupSentido);
            defineTexto(r, itens[i]);
            // The index becomes the SentidoEixo value read back by sentido(), so the order of the
            // labels must follow the enum.
            e.Sentido->addButton(r, i);
            v->addWidget(r);
        }
        v->addStretch();
    }
    e.setSentido(sentido);

    e.GrpUnidade = grupo(e.GrpBox, "Unidade");
    {
        auto* v = new QVBoxLayout(e.GrpUnidade);
        e.Aceleracao = new QCheckBox(e.GrpUnidade);
        defineTexto(e.Aceleracao, "Aceleração");
        e.Velocidade = new QCheckBox(e.GrpUnidade);
        defineTexto(e.Velocidade, "Velocidade");
        v->addWidget(e.Aceleracao);
        v->addWidget(e.Velocidade);
        v->addStretch();
        // The initial checks are set before the connections exist, so the rule below does not act
        // on a half-built state.
        e.Aceleracao->setChecked(aceleracao);
        e.Velocidade->setChecked(true);
        // One unit at least: with neither, "Velocidade" is checked again.
        QCheckBox* vel = e.Velocidade;
        QCheckBox* acel = e.Aceleracao;
        for (QCheckBox* c : {acel, vel})
            connect(c, &QCheckBox::toggled, this, [acel, vel] {
                // Unchecking the last unit lands here: with "Aceleração" off, a click that clears
                // "Velocidade" checks it again at once. That setChecked() fires toggled a second
                // time, but the condition is then false and it ends.
                if (!acel->isChecked() && !vel->isChecked())
                    vel->setChecked(true);
            });
    }

    e.GrpPontos = grupo(e.GrpBox, "Nr. Pontos");
    e.Pontos = new QButtonGroup(e.GrpPontos);
    {
        auto* v = new QVBoxLayout(e.GrpPontos);
        v->setSpacing(2);
        const QStringList itens = ItensPontosWave();
        for (int i = 0; i < itens.size(); ++i) {
            auto* r = new QRadioButton(itens[i], e.GrpPontos);
            e.Pontos->addButton(r, i);
            v->addWidget(r);
        }
    }
    // Item 4 is the last of the five, "32k".
    e.setItemPontos(4);

    l->addWidget(e.RadioGroupSentido);
    l->addWidget(e.GrpUnidade);
    l->addWidget(e.GrpPontos);
    return e;
}

void PainelImpWave::resizeEvent(QResizeEvent* e)
{
    QFrame::resizeEvent(e);
    // The X and Z axes take a third of the width each; Y takes the rest.
    const int terco = contentsRect().width() / 3;
    // Widths are set only when they differ, so a resize that keeps the third causes no new layout
    // pass. X stands for both groups, as they are set together. For a content width of 1000, X and
    // Z get 333 each and Y the remaining 334.
    if (X.GrpBox->minimumWidth() != terco || X.GrpBox->maximumWidth() != terco) {
        for (QGroupBox* g : {X.GrpBox, Z.GrpBox})
            g->setFixedWidth(terco);
    }
}

// Takes the widest axis three times, because resizeEvent gives each outer axis exactly a third.
// With axes of 200, a top bar of 500 and a frame of 2, the width is max(500, 600) + 4 = 604;
// contentsRect() takes the frame off again and each third is 200. The resize that follows fixes
// the widths anew.
void PainelImpWave::AjustaTamanho()
{
    int eixo = 0;
    for (const Eixo* e : {&X, &Y, &Z}) {
        // A fixed width of an earlier size does not count.
        e->GrpBox->setMinimumWidth(0);
        e->GrpBox->setMaximumWidth(QWIDGETSIZE_MAX);
        eixo = std::max(eixo, e->GrpBox->minimumSizeHint().width());
    }
    resize(std::max(PnlTopWave->sizeHint().width(), 3 * eixo) + 2 * frameWidth(), sizeHint().height());
}

void PainelImpWave::Pisca(bool pisca)
{
    // Repeating the present state does nothing, so frequent calls do not restart the timer and
    // freeze the blink in one phase.
    if (pisca == m_pisca->isActive())
        return;
    // The text starts lit, so the first timeout, half a second later, is the one that blanks it.
    m_aceso = true;
    if (pisca) {
        StatusWaveErro->setStyleSheet(QStringLiteral("color: #c00000;"));
        m_pisca->start();
    } else {
        m_pisca->stop();
        // The timer may stop while the text is transparent; clearing the style sheet makes it
        // readable again in the normal colour.
        StatusWaveErro->setStyleSheet(QString());
    }
}

bool PainelImpWave::Piscando() const { return m_pisca->isActive(); }

} // namespace koru
