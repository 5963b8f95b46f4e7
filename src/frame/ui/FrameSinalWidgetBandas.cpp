// The band panels of the frame on screen: the automatic band alarms ("A.B.A.") with their table
// and the band editor ("Alarmes") with the excluded ranges.
#include "frame/ui/FrameSinalWidget.h"

#include "core/Geral.h"
#include "frame/ui/ElementosFrame.h"
#include "platform/Translate.h"
#include "platform/ui/ChartWidget.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QFileDialog>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace koru {

using namespace elementos;

namespace {

// The range goes in before the value because a fresh spin box accepts only 0 to 99: a starting
// value of 200 set first would be cut to 99 and stay there. A value outside min to max is clamped
// in the box alone, since nothing is connected to it yet.
QSpinBox* numeroInteiro(QWidget* pai, int min, int max, int valor)
{
    auto* s = new QSpinBox(pai);
    s->setRange(min, max);
    s->setValue(valor);
    return s;
}

QLineEdit* campo(QWidget* pai, int largura = 70)
{
    auto* e = new QLineEdit(pai);
    e->setMaximumWidth(largura);
    return e;
}

// A field's text from the frame, unless the user is typing in it.
void mostraCampo(QLineEdit* e, const QString& t)
{
    // Skipping an equal text spares the cursor position, the selection and the undo history, which
    // setText resets. setText does not emit textEdited, so showing the band's name this way never
    // runs its edit handler.
    if (!e->hasFocus() && e->text() != t)
        e->setText(t);
}

// setChecked emits toggled when the state changes. Blocked here, a state that comes from the frame
// is only displayed and does not run the handler again, as it would for the A.B.A. table button,
// which is connected to toggled.
void marcaSemSinal(QAbstractButton* b, bool marcado)
{
    const QSignalBlocker bl(b);
    b->setChecked(marcado);
}

// setValue emits valueChanged for changes made by the program too, so without the blocker a
// refresh would call the band number's handler, which itself ends in a refresh. A value outside
// the box's range is clamped on screen only; the frame's field keeps its own value.
void valorSemSinal(QSpinBox* s, int v)
{
    const QSignalBlocker bl(s);
    s->setValue(v);
}

} // namespace

// ---- A.B.A. -------------------------------------------------------------------------------------

void TFrameSinalWidget::garanteCPB()
{
    // The pointer doubles as the "already made" mark, so the panel is built and its signals
    // connected once, however often atualizaCPB calls this. Until then all the A.B.A. control
    // pointers are null and must not be used.
    if (PanelCPB)
        return;
    // One column right of the spectrum: the set-up of the bands and, below it, their table.
    PanelCPB = new QFrame(PanelEspectro);
    PanelCPB->setFrameShape(QFrame::StyledPanel);
    auto* coluna = new QVBoxLayout(PanelCPB);
    coluna->setContentsMargins(2, 2, 2, 2);
    coluna->setSpacing(2);
    auto* ala = new QGroupBox(PanelCPB);
    auto* g = new QGridLayout(ala);
    g->setContentsMargins(4, 2, 4, 2);
    g->setHorizontalSpacing(4);
    g->setVerticalSpacing(1);
    // Both boxes start from the frame's fields, and their valueChanged handlers are connected only
    // further down, so building the panel writes nothing back to the frame.
    SpinEditAlaCPBBox = numeroInteiro(ala, 1, 500, SpinEditAlaCPB);
    SpinEditFreqCPBBox = numeroInteiro(ala, 5, 100, SpinEditFreqCPB);
    NumAlaMinCPBEdit = campo(ala, 60);
    NumFreqIniCPBEdit = campo(ala, 60);
    LblCPBIni = new QLabel(ala);
    ChkBoxValCPBBox = caixa(ala, "RMS");
    ChkBoxAla1CPBBox = caixa(ala, "Alarme 1");
    ChkBoxAla2CPBBox = caixa(ala, "Alarme 2");
    // The grid has three columns: caption, field and unit. The rows that hold a long caption or a
    // nested layout span all three, so they do not widen the first column.
    g->addWidget(rotulo(ala, "Nível Alarme"), 0, 0);
    g->addWidget(SpinEditAlaCPBBox, 0, 1);
    g->addWidget(rotulo(ala, "%"), 0, 2);
    g->addWidget(rotulo(ala, "Banda Freq."), 1, 0);
    g->addWidget(SpinEditFreqCPBBox, 1, 1);
    g->addWidget(rotulo(ala, "%"), 1, 2);
    g->addWidget(rotulo(ala, "Banda Freq. Inicial"), 2, 0, 1, 3);
    auto* inicial = new QHBoxLayout;
    inicial->addWidget(LblCPBIni);
    inicial->addWidget(NumFreqIniCPBEdit);
    inicial->addWidget(rotulo(ala, "Hz"));
    inicial->addStretch(1);
    g->addLayout(inicial, 3, 0, 1, 3);
    g->addWidget(rotulo(ala, "Alar. Mín."), 4, 0);
    g->addWidget(NumAlaMinCPBEdit, 4, 1, 1, 2);
    auto* caixas = new QHBoxLayout;
    for (QCheckBox* c : {ChkBoxValCPBBox, ChkBoxAla1CPBBox, ChkBoxAla2CPBBox})
        caixas->addWidget(c);
    g->addLayout(caixas, 5, 0, 1, 3);
    coluna->addWidget(ala);
    auto* def = new QHBoxLayout;
    BtnDefCPBBotao = botaoPush(PanelCPB, "Define ", "Define Alarmes");
    BtnTabelaCPBBotao = new QToolButton(PanelCPB);
    texto(BtnTabelaCPBBotao, "Tabela ");
    dica(BtnTabelaCPBBotao, "Mostra Tabela de Valores");
    // Without this the button would ignore setChecked and never emit toggled, the signal that
    // opens and closes the table.
    BtnTabelaCPBBotao->setCheckable(true);
    def->addWidget(BtnDefCPBBotao);
    def->addWidget(BtnTabelaCPBBotao);
    coluna->addLayout(def);

    // The table and the adjustment row share this inner frame, so one setVisible call shows or
    // hides both while the set-up above them stays.
    PanelGridCPB = new QFrame(PanelCPB);
    auto* t = new QVBoxLayout(PanelGridCPB);
    t->setContentsMargins(0, 0, 0, 0);
    t->setSpacing(2);
    GridCPBView = gradeTextos(PanelGridCPB, 4);
    t->addWidget(GridCPBView, 1);
    auto* ajuste = new QHBoxLayout;
    BtnCPB_UPBotao = new QToolButton(PanelGridCPB);
    BtnCPB_UPBotao->setArrowType(Qt::UpArrow);
    BtnCPB_DownBotao = new QToolButton(PanelGridCPB);
    BtnCPB_DownBotao->setArrowType(Qt::DownArrow);
    // The arrows repeat while held.
    for (QToolButton* b : {BtnCPB_UPBotao, BtnCPB_DownBotao}) {
        // While an arrow is held, Qt emits clicked at each repeat, so the frame's handler and the
        // refresh connected below run once per repeat, not once per press.
        b->setAutoRepeat(true);
        ajuste->addWidget(b);
    }
    LabelAjuste_CPBLabel = rotulo(PanelGridCPB, "Ajuste:");
    NumIOAjuste_CPBEdit = campo(PanelGridCPB);
    Btn_Ajuste_CPB_OKBotao = botaoPush(PanelGridCPB, "OK");
    ajuste->addWidget(LabelAjuste_CPBLabel);
    ajuste->addWidget(NumIOAjuste_CPBEdit);
    ajuste->addWidget(Btn_Ajuste_CPB_OKBotao);
    ajuste->addStretch(1);
    t->addLayout(ajuste);
    // A child that is not hidden explicitly appears together with its parent. This keeps the table
    // closed when the panel is shown, until atualizaCPB finds both the A.B.A. button and the table
    // button down.
    PanelGridCPB->setVisible(false);
    coluna->addWidget(PanelGridCPB, 1);
    // With the table shown, its stretch of 1 takes the spare height. With it hidden, this spacer
    // takes that height instead and keeps the set-up at the top of the column.
    coluna->addStretch(0);
    PanelCPB->setVisible(false);
    colocaPainel(PanelCPB);

    // The frame's operations work on its fields, so each handler is followed by AtualizaControles
    // to bring the results to the screen.
    connect(BtnDefCPBBotao, &QPushButton::clicked, this, [this] {
        BtnDefCPBClick();
        AtualizaControles();
    });
    // The field must hold the new state before the frame's handler runs. The refresh then sets the
    // button from that same field with its signals blocked, so toggled is not emitted a second
    // time.
    connect(BtnTabelaCPBBotao, &QToolButton::toggled, this, [this](bool on) {
        BtnTabelaCPB = on;
        BtnTabelaCPBClick();
        AtualizaControles();
    });
    // The two percentages are only stored: turning these boxes calls no operation of the frame and
    // no refresh.
    connect(SpinEditAlaCPBBox, &QSpinBox::valueChanged, this, [this](int v) { SpinEditAlaCPB = v; });
    connect(SpinEditFreqCPBBox, &QSpinBox::valueChanged, this, [this](int v) { SpinEditFreqCPB = v; });
    // The first two fields are numbers in the frame, so their text goes through ValorCampo. The
    // adjustment is kept as text, exactly as it stands in the field.
    ligaCampoNumerico(NumFreqIniCPBEdit, this, [this](const QString& t) { NumFreqIniCPB = ValorCampo(t); });
    ligaCampoNumerico(NumAlaMinCPBEdit, this, [this](const QString& t) { NumAlaMinCPB = ValorCampo(t); });
    ligaCampoNumerico(NumIOAjuste_CPBEdit, this, [this](const QString& t) { NumIOAjuste_CPB = t; });
    // Each box is paired with the address of its field, so that the handler can write to it. The
    // capture "v = v" copies the pointer out of the structured binding, whose names end with each
    // turn of the loop.
    for (auto [c, v] : {std::pair{ChkBoxValCPBBox, &ChkBoxValCPB}, {ChkBoxAla1CPBBox, &ChkBoxAla1CPB},
                        {ChkBoxAla2CPBBox, &ChkBoxAla2CPB}})
        connect(c, &QCheckBox::clicked, this, [this, v = v](bool on) {
            *v = on;
            // All three boxes share this one handler. It takes no argument, so the changed field
            // has to be written before the call.
            ChkBoxAla1CPBClick();
        });
    connect(GridCPBView, &QTableWidget::currentCellChanged, this, [this](int r, int c) {
        // Qt reports -1 for row and column when the table is left without a current cell, for
        // example after its rows are removed; there is no cell to pass on then.
        if (r < 0 || c < 0)
            return;
        // The frame takes the column first and counts the data rows from 1, while the widget
        // counts from 0: a click on the first row, third column arrives here as r = 0, c = 2 and
        // is passed on as (2, 1).
        GridCPBCellChanging(c, r + 1);
        AtualizaControles();
    });
    // The cast fixes the pair's type as QAbstractButton, which lets the tool buttons and the push
    // button stand in one list.
    for (auto [b, f] : {std::pair{static_cast<QAbstractButton*>(BtnCPB_UPBotao), &TFrameSinalFerramentas::BtnCPB_UPClick},
                        {BtnCPB_DownBotao, &TFrameSinalFerramentas::BtnCPB_DownClick},
                        {Btn_Ajuste_CPB_OKBotao, &TFrameSinalFerramentas::Btn_Ajuste_CPB_OKClick}})
        connect(b, &QAbstractButton::clicked, this, [this, f = f] {
            (this->*f)();
            AtualizaControles();
        });
}

void TFrameSinalWidget::atualizaCPB()
{
    // The tool bar button exists apart from the panel, so its picture and state are refreshed even
    // while the panel has not been made.
    BtnCPBBotao->setIcon(QIcon(imagemPequena(BtnCPBImagem)));
    BtnCPBBotao->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    marcaSemSinal(BtnCPBBotao, BtnCPB.Down);
    // The panel is made the first time the button is found down. If that has never happened there
    // is nothing further to refresh and the method ends below; once made, the panel is only hidden
    // and shown.
    if (BtnCPB.Down)
        garanteCPB();
    if (!PanelCPB)
        return;
    marcaSemSinal(BtnTabelaCPBBotao, BtnTabelaCPB);
    PanelCPB->setVisible(BtnCPB.Down);
    PanelGridCPB->setVisible(BtnCPB.Down && BtnTabelaCPB);
    // The caption gives the lower end of the first band, taken from the integration frequency's
    // text: "2" shows as "2 Hz a", followed by the editable upper end.
    LblCPBIni->setText(NumFreqIntegral + QStringLiteral(" Hz a"));
    valorSemSinal(SpinEditAlaCPBBox, SpinEditAlaCPB);
    valorSemSinal(SpinEditFreqCPBBox, SpinEditFreqCPB);
    // The comparison is between numbers, not texts: whatever ValorCampo reads as the frame's value
    // stays as it was typed, even if FormataValor would write it differently. Only a different
    // number replaces the text, and not while the field has the focus.
    if (ValorCampo(NumFreqIniCPBEdit->text()) != NumFreqIniCPB)
        mostraCampo(NumFreqIniCPBEdit, FormataValor(NumFreqIniCPB));
    if (ValorCampo(NumAlaMinCPBEdit->text()) != NumAlaMinCPB)
        mostraCampo(NumAlaMinCPBEdit, FormataValor(NumAlaMinCPB));
    for (auto [c, v] : {std::pair{ChkBoxValCPBBox, ChkBoxValCPB}, {ChkBoxAla1CPBBox, ChkBoxAla1CPB},
                        {ChkBoxAla2CPBBox, ChkBoxAla2CPB}})
        marcaSemSinal(c, v);
    // An empty caption in the frame falls back on the translated default, so the label is never
    // blank.
    LabelAjuste_CPBLabel->setText(LabelAjuste_CPB.isEmpty() ? tr_("Ajuste:") : LabelAjuste_CPB);
    LabelAjuste_CPBLabel->setVisible(AjusteCPBVisivel);
    NumIOAjuste_CPBEdit->setVisible(AjusteCPBVisivel);
    mostraCampo(NumIOAjuste_CPBEdit, NumIOAjuste_CPB);
    // isVisibleTo asks whether the panel would show if this tab were shown. The table is therefore
    // filled in a tab that is itself hidden, where isVisible would answer false, and the work is
    // skipped while the table is closed.
    if (!PanelGridCPB->isVisibleTo(this))
        return;

    // The blocker lasts to the end of the method. Changing the row count or the current cell below
    // can emit currentCellChanged, whose handler reports a cell change to the frame and calls
    // AtualizaControles, leading back into this method.
    const QSignalBlocker bl(GridCPBView);
    const TGridCPB& t = GridCPB;
    GridCPBView->setHorizontalHeaderLabels({t.Cabecalho[0], t.Cabecalho[1], t.Cabecalho[2], t.Cabecalho[3]});
    GridCPBView->setRowCount(int(t.Linhas.size()));
    const QColor info = palette().color(QPalette::ToolTipBase);
    // Info leaves the switch by break and gets the palette's tool tip background, so those cells
    // follow the desktop's colours while yellow and red are fixed.
    auto cor = [&info](TCorCelulaCPB c) {
        switch (c) {
        case TCorCelulaCPB::Amarelo: return QColor(255, 255, 0);
        case TCorCelulaCPB::Vermelho: return QColor(255, 0, 0);
        case TCorCelulaCPB::Info: break;
        }
        return info;
    };
    for (int r = 0; r < int(t.Linhas.size()); ++r) {
        const TGridCPB::Linha& l = t.Linhas[size_t(r)];
        for (int c = 0; c < 4; ++c)
            celulaTexto(GridCPBView, r, c, l.Texto[size_t(c)]);
        // item() returns null for a cell that has no item, so the colouring must come after the
        // loop that fills the row. Only the last two columns are coloured, each with its own
        // colour.
        GridCPBView->item(r, 2)->setBackground(cor(l.Cor1));
        GridCPBView->item(r, 3)->setBackground(cor(l.Cor2));
    }
    // LinhaSel counts from 1, as in GridCPBCellChanging. With three rows, 3 selects widget row 2,
    // while 0 or 4 leaves the current cell as it is.
    if (t.LinhaSel >= 1 && t.LinhaSel <= int(t.Linhas.size()))
        GridCPBView->setCurrentCell(t.LinhaSel - 1, t.ColunaSel);
    // The columns must be fitted before they are measured. Widths of 60, 50, 70 and 70 add up to
    // 250 and give a table 290 pixels wide, so the width changes with the texts at each refresh.
    GridCPBView->resizeColumnsToContents();
    int largura = 0;
    for (int c = 0; c < 4; ++c)
        largura += GridCPBView->columnWidth(c);
    // The table is as wide as its columns plus 40 pixels.
    GridCPBView->setFixedWidth(largura + 40);
}

// ---- Band editor ----------------------------------------------------------------------------------

void TFrameSinalWidget::garanteEditorBandas()
{
    // Built once, like the A.B.A. panel, but as a child of the whole signal area instead of the
    // spectrum's panel. Its texts that depend on the frame are left empty here and written by
    // atualizaEditorBandas.
    if (PanelBaseAlarmes)
        return;
    PanelBaseAlarmes = new QFrame(PanelBaseSinal);
    PanelBaseAlarmes->setFrameShape(QFrame::StyledPanel);
    auto* l = new QVBoxLayout(PanelBaseAlarmes);
    l->setContentsMargins(3, 3, 3, 3);
    l->setSpacing(3);

    auto* bandas = new QGroupBox(PanelBaseAlarmes);
    texto(bandas, "Bandas");
    auto* g = new QGridLayout(bandas);
    g->setVerticalSpacing(2);
    // Bands are numbered from 1 to NumeroBandas. The starting 1 is a placeholder: no signal is
    // connected yet, so it does not reach the frame, and atualizaEditorBandas puts the frame's
    // current number in its place.
    SpinEditContaBandaBox = numeroInteiro(bandas, 1, NumeroBandas, 1);
    BtnEliminaBandaBotao = botaoPush(bandas, "X");
    BtnEliminaBandaBotao->setMaximumWidth(30);
    EditNomeBandaEdit = new QLineEdit(bandas);
    // The limit also cuts texts set by the program. A longer name in the frame shows only its
    // first 24 characters, and once the user edits it the shortened text is what goes back to the
    // frame.
    EditNomeBandaEdit->setMaxLength(24);
    CheckBoxBandaBox = caixa(bandas, "Ativa");
    CheckBoxReleBox = caixa(bandas, "Relê");
    dica(CheckBoxReleBox, "Associa o Alarme 2 com o Rele do Monitor");
    NumIOBandaNivel1Edit = campo(bandas, 90);
    NumIOBandaNivel2Edit = campo(bandas, 90);
    NumIOFreqInfEdit = campo(bandas, 90);
    NumIOFreqSupEdit = campo(bandas, 90);
    LabelFreqInf = new QLabel(bandas);
    LabelFreqSup = new QLabel(bandas);
    BtnAjustaFiltroBotao = botaoPush(bandas, "Define %Atual");
    BtnAjustaPelaMediaBotao = botaoPush(bandas, "Define %Média");
    CheckBoxVerBandasBox = caixa(bandas, "Visualizar Bandas no Gráfico");
    BtnExBDS = botaoPush(bandas, "Exportar");
    BtnIpBDS = botaoPush(bandas, "Importar");
    auto* linhaBanda = new QHBoxLayout;
    linhaBanda->addWidget(rotulo(bandas, "Banda"));
    linhaBanda->addWidget(SpinEditContaBandaBox);
    linhaBanda->addStretch(1);
    linhaBanda->addWidget(BtnEliminaBandaBotao);
    g->addLayout(linhaBanda, 0, 0, 1, 2);
    g->addWidget(rotulo(bandas, "Nome"), 1, 0);
    g->addWidget(EditNomeBandaEdit, 1, 1);
    g->addWidget(CheckBoxBandaBox, 2, 0);
    g->addWidget(CheckBoxReleBox, 2, 1);
    LabelAla1 = new QLabel(bandas);
    LabelAla2 = new QLabel(bandas);
    g->addWidget(LabelAla1, 3, 0);
    g->addWidget(NumIOBandaNivel1Edit, 3, 1);
    g->addWidget(LabelAla2, 4, 0);
    g->addWidget(NumIOBandaNivel2Edit, 4, 1);
    g->addWidget(LabelFreqInf, 5, 0);
    g->addWidget(NumIOFreqInfEdit, 5, 1);
    g->addWidget(LabelFreqSup, 6, 0);
    g->addWidget(NumIOFreqSupEdit, 6, 1);
    g->addWidget(BtnAjustaFiltroBotao, 7, 0);
    g->addWidget(BtnAjustaPelaMediaBotao, 7, 1);
    g->addWidget(CheckBoxVerBandasBox, 8, 0, 1, 2);
    g->addWidget(BtnExBDS, 9, 0);
    g->addWidget(BtnIpBDS, 9, 1);
    // The band-set buttons are on the panel but not shown.
    BtnExBDS->setVisible(false);
    BtnIpBDS->setVisible(false);
    // Disabled until atualizaEditorBandas applies the frame's CheckBoxReleHabilitado.
    CheckBoxReleBox->setEnabled(false);
    l->addWidget(bandas);

    auto* excl = new QGroupBox(PanelBaseAlarmes);
    // Kept as a member so that the refresh can hide the whole group of excluded ranges with one
    // call.
    GrBoxBandaExcluidas = excl;
    texto(excl, "Bandas Excluidas:");
    auto* e = new QGridLayout(excl);
    e->setVerticalSpacing(2);
    CkBxBandaExclAtivaBox = caixa(excl, "Ativa");
    SpinEditBandaExclBox = numeroInteiro(excl, 1, NumeroBandas, 1);
    BtnDefFreqExclBotao = botaoPush(excl, "Define");
    LabelFreqInfExc = new QLabel(excl);
    LabelFreqSupExc = new QLabel(excl);
    NumIOExclInfEdit = campo(excl, 90);
    NumIOExclSupEdit = campo(excl, 90);
    CkBxFiltraBandasBox = caixa(excl, "Exclui Bandas");
    auto* linhaExcl = new QHBoxLayout;
    linhaExcl->addWidget(CkBxBandaExclAtivaBox);
    linhaExcl->addWidget(SpinEditBandaExclBox);
    linhaExcl->addWidget(BtnDefFreqExclBotao);
    e->addLayout(linhaExcl, 0, 0, 1, 2);
    e->addWidget(LabelFreqInfExc, 1, 0);
    e->addWidget(NumIOExclInfEdit, 1, 1);
    e->addWidget(LabelFreqSupExc, 2, 0);
    e->addWidget(NumIOExclSupEdit, 2, 1);
    e->addWidget(CkBxFiltraBandasBox, 3, 0, 1, 2);
    l->addWidget(excl);
    l->addStretch(1);

    PanelBaseAlarmes->setFixedWidth(230);
    PanelBaseAlarmes->setVisible(false);
    colocaPainel(PanelBaseAlarmes);

    // Each handler is followed by the controls' refresh.
    const auto liga = [this](QAbstractButton* b, void (TFrameSinalFerramentas::*f)()) {
        connect(b, &QAbstractButton::clicked, this, [this, f] {
            (this->*f)();
            AtualizaControles();
        });
    };
    // The number is stored before the frame's handler runs, and the refresh then shows the fields
    // as that handler left them. valueChanged also comes while typing, so entering a two-digit
    // number runs all this for the first digit as well.
    connect(SpinEditContaBandaBox, &QSpinBox::valueChanged, this, [this](int v) {
        SpinEditContaBanda = v;
        SpinEditContaBandaChange();
        AtualizaControles();
    });
    connect(SpinEditBandaExclBox, &QSpinBox::valueChanged, this, [this](int v) {
        SpinEditBandaExcl = v;
        SpinEditBandaExclChange();
        AtualizaControles();
    });
    // textEdited reports the user's changes only, so the refresh cannot trigger it. No refresh
    // follows here, unlike the other handlers of this panel.
    connect(EditNomeBandaEdit, &QLineEdit::textEdited, this, [this](const QString& t) {
        EditNomeBanda = t;
        EditNomeBandaChange();
    });
    // Each entry joins a box, the address of its field and the frame's handler. The field is
    // written first because the handler takes no argument and can learn the new state only from
    // there.
    for (auto [c, v, f] : {std::tuple{CheckBoxBandaBox, &CheckBoxBanda, &TFrameSinalFerramentas::CheckBoxBandaClick},
                           {CheckBoxReleBox, &CheckBoxRele, &TFrameSinalFerramentas::CheckBoxReleClick},
                           {CkBxBandaExclAtivaBox, &CkBxBandaExclAtiva, &TFrameSinalFerramentas::CkBxBandaExclAtivaClick},
                           {CheckBoxVerBandasBox, &CheckBoxVerBandas, &TFrameSinalFerramentas::CheckBoxVerBandasClick}})
        connect(c, &QCheckBox::clicked, this, [this, v = v, f = f](bool on) {
            *v = on;
            (this->*f)();
            AtualizaControles();
        });
    connect(CkBxFiltraBandasBox, &QCheckBox::clicked, this, [this](bool on) {
        CkBxFiltraBandas = on;
        CkBxFiltraBandasClick();
        AtualizaControles();
    });
    // The same pattern for the text fields: store, call the handler, refresh. If the refresh comes
    // while the field still has the focus, mostraCampo leaves its text alone and updates only the
    // others.
    for (auto [e, t, f] : {std::tuple{NumIOBandaNivel1Edit, &NumIOBandaNivel1, &TFrameSinalFerramentas::NumIOBandaNivel1Change},
                           {NumIOBandaNivel2Edit, &NumIOBandaNivel2, &TFrameSinalFerramentas::NumIOBandaNivel2Change},
                           {NumIOFreqInfEdit, &NumIOFreqInf, &TFrameSinalFerramentas::NumIOFreqInfChange},
                           {NumIOFreqSupEdit, &NumIOFreqSup, &TFrameSinalFerramentas::NumIOFreqSupChange},
                           {NumIOExclInfEdit, &NumIOExclInf, &TFrameSinalFerramentas::NumIOExclInfChange},
                           {NumIOExclSupEdit, &NumIOExclSup, &TFrameSinalFerramentas::NumIOExclSupChange}})
        ligaCampoNumerico(e, this, [this, t = t, f = f](const QString& s) {
            *t = s;
            (this->*f)();
            AtualizaControles();
        });
    liga(BtnEliminaBandaBotao, &TFrameSinalFerramentas::BtnEliminaBandaClick);
    liga(BtnAjustaFiltroBotao, &TFrameSinalFerramentas::BtnAjustaFiltroClick);
    liga(BtnAjustaPelaMediaBotao, &TFrameSinalFerramentas::BtnAjustaPelaMediaClick);
    liga(BtnDefFreqExclBotao, &TFrameSinalFerramentas::BtnDefFreqExclClick);
    const QString filtro = tr_("Arquivos de Bandas") + QStringLiteral(" (*.bds)");
    // The filter is captured by value because the local string is gone by the time the button is
    // clicked.
    connect(BtnExBDS, &QPushButton::clicked, this, [this, filtro] {
        QString nome = QFileDialog::getSaveFileName(this, QString(), QString(), filtro);
        // The dialog returns an empty name when the user cancels.
        if (nome.isEmpty())
            return;
        // The extension is added only to a name without one: "motor" becomes "motor.bds", while
        // "motor.txt" is kept as chosen.
        if (QFileInfo(nome).suffix().isEmpty())
            nome += QStringLiteral(".bds");
        ExportaBandas(nome);
    });
    connect(BtnIpBDS, &QPushButton::clicked, this, [this, filtro] {
        const QString nome = QFileDialog::getOpenFileName(this, QString(), QString(), filtro);
        if (!nome.isEmpty() && QFileInfo::exists(nome))
            ImportaBandas(nome);
        AtualizaControles();
    });
}

void TFrameSinalWidget::atualizaEditorBandas()
{
    // Same order as in atualizaCPB: first the tool bar button, then the panel if it is wanted,
    // then an early end if it was never made.
    marcaSemSinal(BtnAlarmeBotao, BtnAlarme.Down);
    if (BtnAlarme.Down)
        garanteEditorBandas();
    if (!PanelBaseAlarmes)
        return;
    PanelBaseAlarmes->setVisible(BtnAlarme.Down);
    LabelAla1->setText(tr_("Nível") + QStringLiteral(" 1"));
    LabelAla2->setText(tr_("Nível") + QStringLiteral(" 2"));
    LabelFreqInf->setText(TituloFreqX + QStringLiteral(" Inf."));
    LabelFreqSup->setText(TituloFreqX + QStringLiteral(" Sup."));
    LabelFreqInfExc->setText(TituloFreqX + QStringLiteral(" Inf."));
    LabelFreqSupExc->setText(TituloFreqX + QStringLiteral(" Sup."));
    valorSemSinal(SpinEditContaBandaBox, SpinEditContaBanda);
    valorSemSinal(SpinEditBandaExclBox, SpinEditBandaExcl);
    marcaSemSinal(CheckBoxBandaBox, CheckBoxBanda);
    marcaSemSinal(CheckBoxReleBox, CheckBoxRele);
    marcaSemSinal(CheckBoxVerBandasBox, CheckBoxVerBandas);
    marcaSemSinal(CkBxBandaExclAtivaBox, CkBxBandaExclAtiva);
    marcaSemSinal(CkBxFiltraBandasBox, CkBxFiltraBandas);
    CheckBoxReleBox->setEnabled(CheckBoxReleHabilitado);
    EditNomeBandaEdit->setEnabled(EditNomeBandaHabilitado);
    // The delete button shares the name field's flag, so a band whose name cannot be edited cannot
    // be removed from here either.
    BtnEliminaBandaBotao->setEnabled(EditNomeBandaHabilitado);
    GrBoxBandaExcluidas->setVisible(GrBoxBandaExcluidasVisivel);
    mostraCampo(EditNomeBandaEdit, EditNomeBanda);
    // These values are texts in the frame, so they are compared character by character, not as
    // numbers like the A.B.A. fields.
    for (auto [e, t] : {std::pair{NumIOBandaNivel1Edit, &NumIOBandaNivel1}, {NumIOBandaNivel2Edit, &NumIOBandaNivel2},
                        {NumIOFreqInfEdit, &NumIOFreqInf}, {NumIOFreqSupEdit, &NumIOFreqSup},
                        {NumIOExclInfEdit, &NumIOExclInf}, {NumIOExclSupEdit, &NumIOExclSup}})
        mostraCampo(e, *t);
    // A level field turns red while the band shown is above that level.
    for (auto [e, vermelho] : {std::pair{NumIOBandaNivel1Edit, NumIOBandaNivel1Vermelho},
                               {NumIOBandaNivel2Edit, NumIOBandaNivel2Vermelho}}) {
        // The field's palette is copied so that only the text colour changes. Taking the normal
        // colour from the tab's own palette, not from the field, is what turns the text back from
        // red once the flag is cleared.
        QPalette p = e->palette();
        p.setColor(QPalette::Text, vermelho ? QColor(255, 0, 0) : palette().color(QPalette::Text));
        e->setPalette(p);
    }
}

} // namespace koru
