// The analysis panel's selected bearing ("Rol. Selecionado") and the point's bearing list
// ("Rolamentos") with its ".bdrol" exchange.
#include "channel/ui/PainelAnalise.h"

#include "channel/ListaRolamentos.h"
#include "channel/ui/ControlesAnalise.h"
#include "channel/ui/FrmCanal.h"
#include "frame/ui/ElementosFrame.h"
#include "platform/Translate.h"
#include "platform/ui/BarraGrupos.h"
#include "platform/ui/Traducao.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace koru {

QWidget* TPainelAnalise::montaRolSel()
{
    auto* w = new QWidget;
    auto* l = new QVBoxLayout(w);
    l->setContentsMargins(2, 2, 2, 2);
    RadioGroupRol = new QGroupBox(w);
    RadioGroupRol->setTitle(QStringLiteral("Freq.:"));
    auto* g = new QVBoxLayout(RadioGroupRol);
    g->setContentsMargins(4, 2, 4, 2);
    g->setSpacing(1);
    // Owned by the box and not kept in a member; Show_Rolamento reaches it again through
    // ItensRol[0]->group().
    auto* grupo = new QButtonGroup(RadioGroupRol);
    for (int i = 0; i < 5; ++i) {
        ItensRol[size_t(i)] = new QRadioButton(RadioGroupRol);
        grupo->addButton(ItensRol[size_t(i)], i);
        g->addWidget(ItensRol[size_t(i)]);
    }
    defineTexto(ItensRol[0], "Todos");
    ItensRol[0]->setChecked(true);
    l->addWidget(RadioGroupRol);
    connect(grupo, &QButtonGroup::idClicked, this, [this] { Show_Rolamento(); });
    return w;
}

QWidget* TPainelAnalise::montaRol()
{
    auto* w = new QWidget;
    auto* l = new QVBoxLayout(w);
    l->setContentsMargins(2, 2, 2, 2);
    // Two rows to begin with, the heading and one line; MostraTabelaRol sets the real number.
    GridRol = GradeAnalise(w, 2, 2);
    GridRol->setObjectName(QStringLiteral("GridRol"));
    GridRol->setColumnWidth(0, 40);
    GridRol->setColumnWidth(1, 150);
    GridRol->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dicaGridRol();
    l->addWidget(GridRol);
    auto* b = new QGridLayout;
    BtnExportaRol = elementos::botaoPush(w, "Exporta");
    BtnImportaRol = elementos::botaoPush(w, "Importa");
    BtnApagaRol = elementos::botaoPush(w, "Apaga");
    BtnSalvaConfigRol = elementos::botaoPush(w, "Salva Configurações");
    b->addWidget(BtnExportaRol, 0, 0);
    b->addWidget(BtnImportaRol, 0, 1);
    b->addWidget(BtnApagaRol, 1, 0);
    b->addWidget(BtnSalvaConfigRol, 1, 1);
    l->addLayout(b);
    return w;
}

void TPainelAnalise::ligaRol()
{
    GridRol->installEventFilter(this);
    connect(GridRol, &QTableWidget::currentCellChanged, this, [this](int r) { GridRolClickCell(r); });
    connect(GridRol, &QTableWidget::cellClicked, this, [this](int r) { GridRolClickCell(r); });
    connect(GridRol, &QTableWidget::cellDoubleClicked, this, [this](int r) { GridRolDblClickCell(r); });
    connect(BtnApagaRol, &QPushButton::clicked, this, &TPainelAnalise::BtnApagaRolClick);
    connect(BtnExportaRol, &QPushButton::clicked, this,
            [this] { dialogoExporta("Arquivos de Rolametos KORU", "bdrol", &TPainelAnalise::ExportaRol); });
    connect(BtnImportaRol, &QPushButton::clicked, this,
            [this] { dialogoImporta("Arquivos de Rolamentos KORU", "bdrol", &TPainelAnalise::ImportaRol); });
    connect(BtnSalvaConfigRol, &QPushButton::clicked, this, [this] { m_janela.PrincipalCanal().MenuSalvaConfigClick(); });
}

// Rewrites the whole list from TabelaRol. Row 0 is the heading, so row r shows entry r - 1 and
// three entries make four rows.
void TPainelAnalise::MostraTabelaRol()
{
    const std::vector<TRol>& t = m_janela.Cinematica.TabelaRol;
    // Holds back the grid's signals until the method returns, including the one from
    // setCurrentCell below. Otherwise the rebuild would run GridRolClickCell and redraw the marks.
    const QSignalBlocker bloqueio(GridRol);
    // Read before setRowCount, which can move the current cell when rows disappear.
    const int atual = GridRol->currentRow();
    GridRol->setRowCount(int(t.size()) + 1);
    Celula(GridRol, 0, 0, tr_("Rol."));
    Celula(GridRol, 0, 1, tr_("Marca / Modelo"));
    for (int r = 1; r <= int(t.size()); ++r) {
        Celula(GridRol, r, 0, QString::number(r));
        Celula(GridRol, r, 1, t[size_t(r - 1)].Marca.isEmpty() ? QString() : TextoRol(t[size_t(r - 1)]));
    }
    GridRol->resizeColumnToContents(1);
    // Keeps the earlier row where it still exists and stays off the heading. The limits need at
    // least one entry in TabelaRol: with one, rowCount is 2 and only row 1 is possible.
    GridRol->setCurrentCell(std::clamp(atual, 1, GridRol->rowCount() - 1), 1);
    AjustaAltura(GridRol);
}

void TPainelAnalise::GridRolClickCell(int r)
{
    if (r <= 0)
        return;
    const std::vector<TRol>& t = m_janela.Cinematica.TabelaRol;
    Rolamento_ToShow.Rot = rpm();
    // The last row is not shown as a bearing: with three entries there are four rows, and only
    // rows 1 and 2 pass. For row 3 the speed is updated and the drawing stays as it was.
    if (r < GridRol->rowCount() - 1 && r - 1 < int(t.size())) {
        Rolamento_ToShow.Rol = t[size_t(r - 1)];
        mostraFiltro(FiltroRolamento(Rolamento_ToShow.Rol, rpm()));
        Show_Rolamento();
    }
}

// Puts the selected bearing in the list at this row. An empty selection ends the method without
// going through AvisaSemSelecao, unlike in the gear grids.
void TPainelAnalise::GridRolDblClickCell(int r)
{
    const TRol sel = m_janela.PrincipalCanal().RolSelected();
    if (r <= 0 || sel.Marca.isEmpty())
        return;
    if (!ChkBxBuscaRol->isChecked()) {
        GridRolClickCell(r);
        return;
    }
    const TColocaRol c = ColocaRolTabela(m_janela.Cinematica.TabelaRol, r, sel);
    if (c != TColocaRol::Colocado && c != TColocaRol::Substituido)
        return;
    // The grid is rebuilt first because the placement may have changed the number of rows, and r
    // must exist before it becomes current. The explicit click covers the case where r already was
    // the current row and no signal comes.
    MostraTabelaRol();
    GridRol->setCurrentCell(r, 1);
    GridRolClickCell(r);
    alterou();
}

void TPainelAnalise::GridRolDelete(int r)
{
    // The row is passed as it is, counted from 1, not turned into a slot index as in the gear
    // grids.
    if (r <= 0 || !RemoveRolTabela(m_janela.Cinematica.TabelaRol, r))
        return;
    MostraTabelaRol();
    alterou();
}

void TPainelAnalise::BtnApagaRolClick()
{
    ApagaTabelaRol(m_janela.Cinematica.TabelaRol);
    MostraTabelaRol();
    alterou();
}

bool TPainelAnalise::ExportaRol(const QString& arquivo)
{
    QString erro;
    return avisaFalha(koru::ExportaRol(arquivo, m_janela.Cinematica.TabelaRol, &erro), erro);
}

bool TPainelAnalise::ImportaRol(const QString& arquivo)
{
    QString erro;
    // A failed import returns before the grid is rewritten or a change is reported.
    if (!avisaFalha(koru::ImportaRol(arquivo, m_janela.Cinematica.TabelaRol, &erro), erro))
        return false;
    MostraTabelaRol();
    alterou();
    return true;
}

// GridRol must already exist, so montaRol calls this after creating it.
void TPainelAnalise::dicaGridRol()
{
    GridRol->setToolTip(tr_("Dois clicks para adicionar") + QLatin1Char('\n') + tr_("DEL para Remover"));
}

TTextosRolamento TPainelAnalise::mostraTextosRol()
{
    const TTextosRolamento t = TextosRolamento(Rolamento_ToShow, kcpm());
    for (int i = 1; i < 5; ++i)
        ItensRol[size_t(i)]->setText(t.Itens[size_t(i)]);
    RadioGroupRol->setTitle(t.Freq);
    return t;
}

// Draws what Rolamento_ToShow holds, so callers must fill its bearing and speed first. While the
// group is closed nothing happens, not even to the button texts.
void TPainelAnalise::Show_Rolamento()
{
    if (!GroupRolSel->Aberto())
        return;
    const bool k = kcpm();
    const TTextosRolamento t = mostraTextosRol();
    GroupRolSel->SetCaption(t.Grupo);
    const int item = ItensRol[0]->group()->checkedId();
    // An empty slot removes the harmonics, so those of the bearing shown before do not stay on the
    // chart.
    if (Rolamento_ToShow.Rol.Marca.isEmpty()) {
        m_janela.LimpaHarmonicas();
        return;
    }
    if (item <= 0) {
        m_janela.PutAllRol(Rolamento_ToShow.Rol, Rolamento_ToShow.Rot);
        return;
    }
    m_janela.DesenhaMarcas([&](double xMax) { return MarcasRolamento(Rolamento_ToShow, item, t.Grupo, k, xMax); });
}

} // namespace koru
