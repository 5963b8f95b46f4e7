// The analysis panel's gear calculators: the gearbox ("Redutor", seven stages with the bearings
// of their input shafts and the ".bdred" exchange) and the planetary stages ("Red.  Planetário").
#include "channel/ui/PainelAnalise.h"

#include "channel/ListaRolamentos.h"
#include "channel/ui/ControlesAnalise.h"
#include "channel/ui/FrmCanal.h"
#include "core/Geral.h"
#include "frame/ui/ElementosFrame.h"
#include "platform/Translate.h"
#include "platform/ui/BarraGrupos.h"
#include "platform/ui/Traducao.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

namespace koru {

namespace {

// The range goes in before the value because setValue cuts to the current range, which is 0 to 99
// in a new QSpinBox; a larger start value would be lost in the other order.
QSpinBox* spin(QWidget* pai, int minimo, int maximo, int valor)
{
    auto* s = new QSpinBox(pai);
    s->setRange(minimo, maximo);
    s->setValue(valor);
    return s;
}

// The layout is created without a parent; the caller must hand it to addLayout, which takes
// ownership. The stretch at the end keeps the widgets to the left.
QHBoxLayout* linha(std::initializer_list<QWidget*> ws)
{
    auto* l = new QHBoxLayout;
    for (QWidget* w : ws)
        l->addWidget(w);
    l->addStretch(1);
    return l;
}

} // namespace

// Maps the stage number on screen, counted from 1, to the array, counted from 0: stage 3 is
// Redutor[2]. The result is a reference to the stored stage, so what the edit and bearing handlers
// write through it changes the window's data directly.
TEstagioRedutor& TPainelAnalise::estagioRedutor()
{
    return m_janela.Cinematica.Redutor[size_t(std::clamp(SpinEditEstagioRed->value() - 1, 0, NumeroEstagiosRedutor - 1))];
}

// Same mapping as estagioRedutor, for the planetary stages. Callers pass the reference on to
// SetDentesPlanetario, SetNrSatelites, EscolheMembro and ColocaRolamento, which work on the stored
// stage.
TEstagioPlanetario& TPainelAnalise::estagioPlanetario()
{
    return m_janela.Cinematica.RedPlanetario[size_t(
        std::clamp(SpinEditEstagioPlanetario->value() - 1, 0, NumeroEstagiosPlanetario - 1))];
}

// ---- Layout -------------------------------------------------------------------------------------

QWidget* TPainelAnalise::montaRedutor()
{
    auto* w = new QWidget;
    auto* l = new QVBoxLayout(w);
    l->setContentsMargins(2, 2, 2, 2);
    auto* entrada = new QGroupBox(w);
    defineTexto(entrada, "Entrada:");
    // The order of the texts matters: EntradaRedutorClick casts the button id straight to
    // TEntradaRedutor and also stores it as RedutorEntradaRPM.
    RadioGroupEntradaRedutor = GrupoRadio(entrada, {"RPM Principal", "Saída Planetário", "Saída Polia"});
    l->addWidget(entrada);
    SpinEditEstagioRed = spin(w, 1, NumeroEstagiosRedutor, 1);
    l->addLayout(linha({elementos::rotulo(w, "Estágio:"), SpinEditEstagioRed}));
    // Rows 0 to 4 hold input speed, mesh frequency, the two tooth counts and the output speed.
    // Bearings start at row 5, which leaves ten rows for them; the click, double click and delete
    // handlers all subtract this 5.
    GridRedutor = GradeAnalise(w, 15, 2);
    GridRedutor->setObjectName(QStringLiteral("GridRedutor"));
    GridRedutor->setColumnWidth(0, 120);
    l->addWidget(GridRedutor);
    auto* b = new QGridLayout;
    BtnExportaRed = elementos::botaoPush(w, "Exporta");
    BtnImportaRed = elementos::botaoPush(w, "Importa");
    BtnApagaRed = elementos::botaoPush(w, "Apaga");
    BtnSalvaConfigRed = elementos::botaoPush(w, "Salva Configurações");
    b->addWidget(BtnExportaRed, 0, 0);
    b->addWidget(BtnImportaRed, 0, 1);
    b->addWidget(BtnApagaRed, 1, 0);
    b->addWidget(BtnSalvaConfigRed, 1, 1);
    l->addLayout(b);
    return w;
}

QWidget* TPainelAnalise::montaPlanetario()
{
    auto* w = new QWidget;
    auto* l = new QVBoxLayout(w);
    l->setContentsMargins(2, 2, 2, 2);
    auto* entrada = new QGroupBox(w);
    defineTexto(entrada, "Entrada:");
    RadioGroupEntradaPlanetario = GrupoRadio(entrada, {"RPM Principal", "Saída Redutor", "Saída Polia"});
    l->addWidget(entrada);
    SpinEditEstagioPlanetario = spin(w, 1, NumeroEstagiosPlanetario, 1);
    // The minimum of 2 agrees with SpinEditEstagioPlanetarioChange, which shows 3 for a stored
    // count below 2.
    SpinEditSatelites = spin(w, 2, 255, 3);
    l->addLayout(linha({elementos::rotulo(w, "Estágio:"), SpinEditEstagioPlanetario, elementos::rotulo(w, "Satelites:"),
                        SpinEditSatelites}));
    auto* membros = new QHBoxLayout;
    BoxEstacionaria = new QGroupBox(w);
    BoxEntradaRot = new QGroupBox(w);
    for (auto [caixa, titulo] : {std::pair{BoxEstacionaria, "Estacionária"}, std::pair{BoxEntradaRot, "Entrada Rot."}}) {
        defineTexto(caixa, titulo);
        membros->addWidget(caixa);
    }
    // Both groups list the members in the same order. Button ids 0 to 2 stand for member values 1
    // to 3, so MembroClick adds one and the display code subtracts one.
    RadioGroupEstacionaria = GrupoRadio(BoxEstacionaria, {"Gaiola", "Central", "Circular"});
    RadioGroupEntradaRot = GrupoRadio(BoxEntradaRot, {"Gaiola", "Central", "Circular"});
    l->addLayout(membros);
    GridPlanetario = GradeAnalise(w, 6, 3);
    GridPlanetario->setObjectName(QStringLiteral("GridPlanetario"));
    GridPlanetario->setColumnWidth(0, 80);
    l->addWidget(GridPlanetario);
    // Row 0 has the member names, row 1 their speeds and bearings start at row 2. Column 0 has the
    // labels and columns 1 to 4 the members.
    GridRolPlanetario = GradeAnalise(w, 12, 5);
    GridRolPlanetario->setObjectName(QStringLiteral("GridRolPlanetario"));
    GridRolPlanetario->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GridRolPlanetario->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    GridRolPlanetario->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    // This must follow the call without a section number, which sets the mode of all columns and
    // would undo it.
    GridRolPlanetario->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    l->addWidget(GridRolPlanetario);
    return w;
}

// ---- Gearbox ------------------------------------------------------------------------------------

void TPainelAnalise::ligaRedutor()
{
    GridRedutor->installEventFilter(this);
    connect(RadioGroupEntradaRedutor, &QButtonGroup::idClicked, this, &TPainelAnalise::EntradaRedutorClick);
    connect(SpinEditEstagioRed, &QSpinBox::valueChanged, this, &TPainelAnalise::SpinEditEstagioRedChange);
    // itemChanged is also emitted when code writes a cell, so m_carregando masks the writes of
    // mostraEstagioRedutor. Only column 1 of rows 2 and 3, the tooth counts, is taken as an edit.
    connect(GridRedutor, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* i) {
        if (!m_carregando && i->column() == 1 && (i->row() == 2 || i->row() == 3))
            GridRedutorEditCellDone();
    });
    // currentCellChanged covers moves with the keyboard, and cellClicked a click on the cell that
    // is already current. A click on a new cell emits both, so GridRedutorClickCell must bear
    // being run twice in a row.
    connect(GridRedutor, &QTableWidget::currentCellChanged, this, [this](int r) { GridRedutorClickCell(r); });
    connect(GridRedutor, &QTableWidget::cellClicked, this, [this](int r) { GridRedutorClickCell(r); });
    connect(GridRedutor, &QTableWidget::cellDoubleClicked, this, [this](int r) { GridRedutorDblClickCell(r); });
    connect(BtnApagaRed, &QPushButton::clicked, this, &TPainelAnalise::BtnApagaRedClick);
    connect(BtnExportaRed, &QPushButton::clicked, this,
            [this] { dialogoExporta("Arquivos de Redutores KORU", "bdred", &TPainelAnalise::ExportaRedutor); });
    connect(BtnImportaRed, &QPushButton::clicked, this,
            [this] { dialogoImporta("Arquivos de Redutores KORU", "bdred", &TPainelAnalise::ImportaRedutor); });
    connect(BtnSalvaConfigRed, &QPushButton::clicked, this, [this] { m_janela.PrincipalCanal().MenuSalvaConfigClick(); });
}

// Both gear displays are rewritten together because either one can take its input speed from the
// output of the other.
void TPainelAnalise::mostraCadeias()
{
    mostraEstagioRedutor();
    SpinEditEstagioPlanetarioChange();
    mostraTextosCorreia();
}

void TPainelAnalise::mostraEstagioRedutor()
{
    const int n = SpinEditEstagioRed->value();
    const TEstagioRedutor& e = estagioRedutor();
    const bool k = kcpm();
    // The earlier value is kept and put back at the end, not simply set to false, so a call made
    // during a wider load does not end the masking too soon.
    const bool carregando = m_carregando;
    m_carregando = true;
    const QString s = QString::number(n);
    Celula(GridRedutor, 0, 0, QStringLiteral("RPM"));
    Celula(GridRedutor, 0, 1, FormataValor(e.RotEntrada));
    Celula(GridRedutor, 1, 0, k ? QStringLiteral("kCPM") : QStringLiteral("Hz"));
    Celula(GridRedutor, 1, 1, FormataValor(CPMnoGrafico(e.FreqEngrenamento, k)));
    Celula(GridRedutor, 2, 0, QStringLiteral("ND.1"));
    Celula(GridRedutor, 2, 1, QString::number(e.ND1), true);
    Celula(GridRedutor, 3, 0, QStringLiteral("ND.2"));
    Celula(GridRedutor, 3, 1, QString::number(e.ND2), true);
    Celula(GridRedutor, 4, 0, TextoRelacao(e.ND1, e.ND2));
    Celula(GridRedutor, 4, 1, FormataValor(e.RotSaida));
    for (int j = 0; j < RolamentosPorEixo; ++j) {
        Celula(GridRedutor, 5 + j, 0,
               tr_("Rol.") + QLatin1Char(' ') + QString::number(j + 1) + QLatin1Char('-') + tr_("Eixo") + QLatin1Char(' ') + s);
        const TRol& r = e.Rol[size_t(j)];
        // An empty Marca means a free bearing slot and gives a blank cell.
        Celula(GridRedutor, 5 + j, 1, r.Marca.isEmpty() ? QString() : TextoRol(r));
    }
    m_carregando = carregando;
}

void TPainelAnalise::SpinEditEstagioRedChange()
{
    mostraEstagioRedutor();
    // The click on the current row is repeated so that the marks follow the new stage. With no
    // current row the index is -1, which GridRedutorClickCell ignores.
    if (GroupRedutor->Aberto())
        GridRedutorClickCell(GridRedutor->currentRow());
}

// Reads both tooth counts, whichever cell was edited. Only a real difference is stored and
// reported through alterou, but the recalculation always runs; it rewrites the cells, so the typed
// text is replaced by the stored number.
void TPainelAnalise::GridRedutorEditCellDone()
{
    TEstagioRedutor& e = estagioRedutor();
    const int nd1 = DentesDoTexto(TextoCelula(GridRedutor, 2, 1));
    const int nd2 = DentesDoTexto(TextoCelula(GridRedutor, 3, 1));
    if (nd1 != e.ND1 || nd2 != e.ND2) {
        e.ND1 = nd1;
        e.ND2 = nd2;
        alterou();
    }
    recalculaRedutor();
}

// Takes the current speed into Cadeia before the calculation, since the stages are worked out from
// it. The display comes next, and the repeated click last, so that the marks use the new results.
void TPainelAnalise::recalculaRedutor()
{
    Cadeia.RPM = rpm();
    Cadeia.Recalcula(TCadeiaCinematica::TCalculo::Redutor);
    mostraCadeias();
    if (GroupRedutor->Aberto())
        GridRedutorClickCell(GridRedutor->currentRow());
}

// Rows 0 to 4 draw the marks of the stage itself; rows from 5 on show a bearing of its input
// shaft, so row 7 is slot 2.
void TPainelAnalise::GridRedutorClickCell(int r)
{
    if (r < 0)
        return;
    // Opened before anything is drawn, because Show_Rolamento returns at once while this group is
    // closed.
    GroupRolSel->Abre();
    const int n = SpinEditEstagioRed->value();
    const TEstagioRedutor& e = estagioRedutor();
    const bool k = kcpm();
    dockBusca(r >= 5 && ChkBxBuscaRol->isChecked());
    if (r <= 4) {
        aplicaMarcaCelula([&](double xMax) { return MarcasRedutor(e, n, r, k, xMax); });
        return;
    }
    // The bearing is paired with the input speed of the stage, as these bearings sit on the input
    // shaft. A row past the last slot is held to the last one.
    Rolamento_ToShow = {e.Rol[size_t(std::min(r - 5, RolamentosPorEixo - 1))], e.RotEntrada};
    mostraFiltro(FiltroRolamento(Rolamento_ToShow.Rol, e.RotEntrada));
    Show_Rolamento();
}

// Puts the bearing selected in the main window into the slot of the row. With the search box
// unchecked nothing is stored and the double click acts as a single one.
void TPainelAnalise::GridRedutorDblClickCell(int r)
{
    if (r < 5)
        return;
    const TRol sel = m_janela.PrincipalCanal().RolSelected();
    if (AvisaSemSelecao(sel))
        return;
    if (!ChkBxBuscaRol->isChecked()) {
        GridRedutorClickCell(r);
        return;
    }
    const TColocaRol c = ColocaRolamento(estagioRedutor().Rol, r - 5, sel);
    // Other results leave the stage as it was, so the change is not reported and the grid is not
    // rewritten.
    if (c != TColocaRol::Colocado && c != TColocaRol::Substituido)
        return;
    alterou();
    mostraEstagioRedutor();
    // Repeated after the placement so that Rolamento_ToShow receives the new bearing and not the
    // earlier content of the slot.
    GridRedutorClickCell(r);
    GridRedutor->resizeColumnToContents(1);
}

void TPainelAnalise::GridRedutorDelete(int r)
{
    // The row test comes first, so a negative slot never reaches RemoveRolEixo. Nothing is
    // reported as changed when the removal returns false.
    if (r < 5 || !RemoveRolEixo(estagioRedutor().Rol, r - 5))
        return;
    alterou();
    mostraEstagioRedutor();
}

void TPainelAnalise::BtnApagaRedClick()
{
    // Receives the whole array of stages, not just the one on screen.
    ApagaRedutor(m_janela.Cinematica.Redutor);
    alterou();
    recalculaRedutor();
}

bool TPainelAnalise::ExportaRedutor(const QString& arquivo)
{
    QString erro;
    // The koru:: prefix is needed: inside the class the plain name finds this member, which hides
    // the free function.
    return avisaFalha(koru::ExportaRedutor(arquivo, m_janela.Cinematica.Redutor, &erro), erro);
}

bool TPainelAnalise::ImportaRedutor(const QString& arquivo)
{
    QString erro;
    // On failure the method leaves before alterou and the recalculation. On success the speeds
    // must be worked out again from the imported stages.
    if (!avisaFalha(koru::ImportaRedutor(arquivo, m_janela.Cinematica.Redutor, &erro), erro))
        return false;
    alterou();
    recalculaRedutor();
    return true;
}

// Changes where the gearbox takes its speed from. Item 1 here is the planetary output and item 1
// of the other group is the gearbox output, so both on 1 would make each chain depend on the
// other.
void TPainelAnalise::EntradaRedutorClick(int item)
{
    const bool volta = Cadeia.SetEntradaRedutor(TEntradaRedutor(item));
    m_janela.Cinematica.RedutorEntradaRPM = item;
    // When the call returns true, the planetary input goes back to item 0, the main speed. Button
    // and stored value are changed together, or the screen and the saved settings would disagree.
    if (volta) {
        MarcaItem(RadioGroupEntradaPlanetario, 0);
        m_janela.Cinematica.PlanetarioEntradaRPM = 0;
    }
    alterou();
    mostraCadeias();
    if (GroupRedutor->Aberto())
        GridRedutorClickCell(GridRedutor->currentRow());
}

// ---- Planetary ----------------------------------------------------------------------------------

void TPainelAnalise::ligaPlanetario()
{
    connect(RadioGroupEntradaPlanetario, &QButtonGroup::idClicked, this, &TPainelAnalise::EntradaPlanetarioClick);
    connect(SpinEditEstagioPlanetario, &QSpinBox::valueChanged, this, [this] {
        dockBusca(false);
        SpinEditEstagioPlanetarioChange();
    });
    // The spin box also emits valueChanged when SpinEditEstagioPlanetarioChange fills it. Without
    // the test, just moving to another stage would write the displayed count, perhaps the default
    // 3, into it and report a change.
    connect(SpinEditSatelites, &QSpinBox::valueChanged, this, [this] {
        if (!m_carregando)
            SpinEditSatelitesChange();
    });
    connect(RadioGroupEstacionaria, &QButtonGroup::idClicked, this, [this](int id) { MembroClick(true, id); });
    connect(RadioGroupEntradaRot, &QButtonGroup::idClicked, this, [this](int id) { MembroClick(false, id); });
    // Column 2 has tooth counts only in rows 2 to 4 (central, circular and satellite); rows 1 and
    // 5 stay blank there.
    connect(GridPlanetario, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* i) {
        if (!m_carregando && i->column() == 2 && i->row() >= 2 && i->row() <= 4)
            GridPlanetarioEditCellDone(i->row());
    });
    connect(GridPlanetario, &QTableWidget::currentCellChanged, this, [this](int r) { GridPlanetarioClickCell(r); });
    connect(GridPlanetario, &QTableWidget::cellClicked, this, [this](int r) { GridPlanetarioClickCell(r); });
    // The column is passed on too, because in this grid it chooses the member and the row only the
    // bearing slot.
    connect(GridRolPlanetario, &QTableWidget::currentCellChanged, this,
            [this](int r, int c) { GridRolPlanetarioClickCell(r, c); });
    connect(GridRolPlanetario, &QTableWidget::cellClicked, this, [this](int r, int c) { GridRolPlanetarioClickCell(r, c); });
    connect(GridRolPlanetario, &QTableWidget::cellDoubleClicked, this,
            [this](int r, int c) { GridRolPlanetarioDblClickCell(r, c); });
}

// The planetary counterpart of recalculaRedutor. It does not repeat the click on the current cell,
// so the marks are not redrawn from here.
void TPainelAnalise::Calc_Planetario()
{
    Cadeia.RPM = rpm();
    Cadeia.Recalcula(TCadeiaCinematica::TCalculo::Planetario);
    mostraCadeias();
}

// Fills the buttons, the satellite count and both grids from the stored stage. Besides a change of
// stage, it serves after each calculation and after a refused edit, so it must not write to the
// stage.
void TPainelAnalise::SpinEditEstagioPlanetarioChange()
{
    const TEstagioPlanetario& e = estagioPlanetario();
    const bool k = kcpm();
    const bool carregando = m_carregando;
    m_carregando = true;
    // Member values count from 1 and button ids from 0: value 2 checks button 1, "Central". A
    // value of 0 gives -1, the same item MembroClick uses to clear a group.
    MarcaItem(RadioGroupEstacionaria, int(e.Estacionario) - 1);
    MarcaItem(RadioGroupEntradaRot, int(e.Entrada) - 1);
    // A stage whose planets were never counted shows the default of three.
    SpinEditSatelites->setValue(e.Nr_Satelites >= 2 ? e.Nr_Satelites : 3);

    // One list serves both grids: all five names label rows 1 to 5 of the first, and the first
    // four head columns 1 to 4 of the bearing grid.
    static const char* const membros[] = {"Gaiola", "Central", "Circular", "Satelite", "Engr."};
    Celula(GridPlanetario, 0, 0, QString());
    Celula(GridPlanetario, 0, 1, k ? QStringLiteral("kCPM") : QStringLiteral("Hz"));
    Celula(GridPlanetario, 0, 2, tr_("Nr.Dentes"));
    for (int r = 1; r <= 5; ++r) {
        Celula(GridPlanetario, r, 0, tr_(membros[r - 1]));
        Celula(GridPlanetario, r, 1, FormataValor(CPMnoGrafico(ValorLinhaPlanetario(e, r), k)));
    }
    Celula(GridPlanetario, 1, 2, QString());
    Celula(GridPlanetario, 2, 2, QString::number(e.ND_Central), true);
    Celula(GridPlanetario, 3, 2, QString::number(e.ND_Circular), true);
    Celula(GridPlanetario, 4, 2, QString::number(e.ND_Satelites), true);
    Celula(GridPlanetario, 5, 2, QString());

    Celula(GridRolPlanetario, 0, 0, QString());
    Celula(GridRolPlanetario, 1, 0, QStringLiteral("RPM"));
    for (int c = 1; c <= 4; ++c) {
        Celula(GridRolPlanetario, 0, c, tr_(membros[c - 1]));
        // Written without CPMnoGrafico, so this row stays in RPM while the other grid switches
        // between Hz and kCPM.
        Celula(GridRolPlanetario, 1, c, FormataValor(RotLinhaRolPlanetario(e, c)));
        const TRolEixo& eixo = RolPlanetario(e, c);
        for (int j = 0; j < RolamentosPorEixo; ++j) {
            const TRol& r = eixo[size_t(j)];
            Celula(GridRolPlanetario, 2 + j, c, r.Marca.isEmpty() ? QString() : TextoRol(r));
        }
    }
    for (int j = 0; j < RolamentosPorEixo; ++j)
        Celula(GridRolPlanetario, 2 + j, 0, tr_("Rol.") + QString::number(j + 1));
    m_carregando = carregando;
}

void TPainelAnalise::GridPlanetarioEditCellDone(int r)
{
    TEstagioPlanetario& e = estagioPlanetario();
    if (SetDentesPlanetario(e, r, TextoCelula(GridPlanetario, r, 2))) {
        // The spin box may be showing the default 3 while the stage holds less than 2. Storing the
        // displayed count makes both agree before the calculation.
        SetNrSatelites(e, SpinEditSatelites->value());
        alterou();
        Calc_Planetario();
    } else {
        SpinEditEstagioPlanetarioChange();  // a refused count shows the stored one again
    }
}

void TPainelAnalise::SpinEditSatelitesChange()
{
    SetNrSatelites(estagioPlanetario(), SpinEditSatelites->value());
    alterou();
    Calc_Planetario();
}

// Handles both member groups; fixo tells the stationary one from the rotating input. The id goes
// up by one to give the member value, so "Circular", id 2, is passed as 3.
void TPainelAnalise::MembroClick(bool fixo, int item)
{
    dockBusca(false);
    if (!EscolheMembro(estagioPlanetario(), fixo, uint8_t(item + 1))) {
        // The member of the other group: the choice is cleared and nothing else changes.
        MarcaItem(fixo ? RadioGroupEstacionaria : RadioGroupEntradaRot, -1);
        return;
    }
    alterou();
    Calc_Planetario();
}

// Mirror of EntradaRedutorClick: here a true result sends the gearbox input back to the main
// speed, in the button and in the stored value.
void TPainelAnalise::EntradaPlanetarioClick(int item)
{
    const bool volta = Cadeia.SetEntradaPlanetario(TEntradaPlanetario(item));
    m_janela.Cinematica.PlanetarioEntradaRPM = item;
    if (volta) {
        MarcaItem(RadioGroupEntradaRedutor, 0);
        m_janela.Cinematica.RedutorEntradaRPM = 0;
    }
    alterou();
    mostraCadeias();
}

void TPainelAnalise::GridPlanetarioClickCell(int r)
{
    dockBusca(false);
    // Row 0 is the heading: the filter text is emptied and the marks are not redrawn.
    if (r < 1 || r > 5) {
        mostraFiltro(QString());
        return;
    }
    const int n = SpinEditEstagioPlanetario->value();
    const TEstagioPlanetario& e = estagioPlanetario();
    const bool k = kcpm();
    aplicaMarcaCelula([&](double xMax) { return MarcasPlanetario(e, n, r, k, xMax); });
}

// Row 1 marks the speed of the member in column c, and rows from 2 on show one of its bearings.
void TPainelAnalise::GridRolPlanetarioClickCell(int r, int c)
{
    if (r < 1)
        return;
    GroupRolSel->Abre();
    const int n = SpinEditEstagioPlanetario->value();
    const TEstagioPlanetario& e = estagioPlanetario();
    const bool k = kcpm();
    if (r == 1) {
        dockBusca(false);
        aplicaMarcaCelula([&](double xMax) { return MarcasRotPlanetario(e, n, c, k, xMax); });
        return;
    }
    dockBusca(ChkBxBuscaRol->isChecked());
    // Outside columns 1 to 4 there is no member to look up. An empty bearing with speed 0 is used
    // instead, and Show_Rolamento answers an empty one by clearing the harmonics.
    const bool membro = c >= 1 && c <= 4;
    Rolamento_ToShow.Rol = membro ? RolPlanetario(e, c)[size_t(std::min(r - 2, RolamentosPorEixo - 1))] : TRol{};
    Rolamento_ToShow.Rot = membro ? RotRolPlanetario(e, c) : 0.0f;
    Show_Rolamento();
    mostraFiltro(FiltroRolamento(Rolamento_ToShow.Rol, Rolamento_ToShow.Rot));
}

void TPainelAnalise::GridRolPlanetarioDblClickCell(int r, int c)
{
    if (r < 2)
        return;
    const TRol sel = m_janela.PrincipalCanal().RolSelected();
    if (AvisaSemSelecao(sel))
        return;
    if (!ChkBxBuscaRol->isChecked()) {
        GridRolPlanetarioClickCell(r, c);
        return;
    }
    // Bearings start at row 2, so row 4 is slot 2; the column picks the member whose slots are
    // changed.
    const TColocaRol resultado = ColocaRolamento(RolPlanetario(estagioPlanetario(), c), r - 2, sel);
    if (resultado != TColocaRol::Colocado && resultado != TColocaRol::Substituido)
        return;
    alterou();
    // Rewrites the grids from the stored stage. The click that follows selects the placed bearing
    // for display.
    SpinEditEstagioPlanetarioChange();
    GridRolPlanetarioClickCell(r, c);
}

// ---- Marks of a cell ------------------------------------------------------------------------------

void TPainelAnalise::aplicaMarcaCelula(const std::function<TMarcaCelula(double xMax)>& celula)
{
    // This first call, with a limit of 0, serves only for the filter text and the cursors; its
    // marks are not used.
    const TMarcaCelula m = celula(0.0);
    mostraFiltro(m.Filtro);
    // The marks are computed again here with the xMax that DesenhaMarcas supplies, so celula must
    // give a valid result for more than one limit.
    m_janela.DesenhaMarcas([&](double xMax) { return celula(xMax).Marcas; });
    if (m.Cursores)
        m_janela.CursoresBandas(m.Cursor1, m.Cursor2);
}

} // namespace koru
