/*
 * Runs a bearing search by model text and maker, and shows the coefficients of the row chosen.
 * BuscaRol reads the edit and the combo, queries m_base, fills the grid and selects its first row.
 * SelecionaRolamento then rebuilds the bearing from the grid's own cell texts, not from the result
 * list, so the hidden columns carry data that RolSelected and the four panes depend on. The
 * constructor leaves the maker list empty: CarregaMarcasRol has to be called to fill it, after
 * connecting to baseEncontrada if that signal matters.
 */
#include "channel/ui/PainelBuscaRol.h"

#include "platform/Translate.h"
#include "platform/ui/PainelStatus.h"
#include "platform/ui/Traducao.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace koru {

namespace {

constexpr int ColunasBusca = 7;  // maker, model, elements, FTF, BSF, BPFO, BPFI

// Builds a cell that can be selected but not edited, since ItemIsEditable is left out. The grid
// takes ownership when setItem receives it.
QTableWidgetItem* celula(const QString& texto)
{
    auto* c = new QTableWidgetItem(texto);
    c->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    return c;
}

} // namespace

TPainelBuscaRol::TPainelBuscaRol(const QString& caminhoBase, QWidget* pai) : QFrame(pai), m_base(caminhoBase)
{
    setObjectName(QStringLiteral("PanelBaseRol"));
    setFrameShape(QFrame::StyledPanel);
    setAutoFillBackground(true);
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(4, 4, 4, 4);
    l->setSpacing(3);

    auto* busca = new QHBoxLayout;
    LabelBuscarol = new QLabel(this);
    defineTexto(LabelBuscarol, "Busca por");
    btnEditBuscaRol = new QLineEdit(this);
    btnEditBuscaRol->setObjectName(QStringLiteral("btnEditBuscaRol"));
    defineDica(btnEditBuscaRol, "Modelo do rolamento");
    BtnBuscaRol = new QToolButton(this);
    BtnBuscaRol->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    defineDica(BtnBuscaRol, "Buscar");
    busca->addWidget(LabelBuscarol);
    busca->addWidget(btnEditBuscaRol, 1);
    busca->addWidget(BtnBuscaRol);
    l->addLayout(busca);

    auto* filtro = new QHBoxLayout;
    ComboBoxRol = new QComboBox(this);
    defineDica(ComboBoxRol, "Fabricante");
    ComboBoxRol->setMinimumWidth(110);
    LabelRolFound = new QLabel(this);
    filtro->addWidget(ComboBoxRol);
    filtro->addWidget(LabelRolFound, 1);
    l->addLayout(filtro);

    GridBuscaRol = new QTableWidget(1, ColunasBusca, this);
    GridBuscaRol->setObjectName(QStringLiteral("GridBuscaRol"));
    GridBuscaRol->setSelectionBehavior(QAbstractItemView::SelectRows);
    GridBuscaRol->setSelectionMode(QAbstractItemView::SingleSelection);
    GridBuscaRol->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GridBuscaRol->verticalHeader()->setDefaultSectionSize(20);
    GridBuscaRol->verticalHeader()->hide();
    GridBuscaRol->horizontalHeader()->setStretchLastSection(false);
    GridBuscaRol->setMinimumHeight(160);
    l->addWidget(GridBuscaRol, 1);

    auto* panes = new QGridLayout;
    StatusPaneFTF = PainelStatus(this, 90);
    StatusPaneBSF = PainelStatus(this, 90);
    StatusPaneBPFO = PainelStatus(this, 90);
    StatusPaneBPFI = PainelStatus(this, 90);
    panes->addWidget(StatusPaneFTF, 0, 0);
    panes->addWidget(StatusPaneBSF, 0, 1);
    panes->addWidget(StatusPaneBPFO, 1, 0);
    panes->addWidget(StatusPaneBPFI, 1, 1);
    l->addLayout(panes);

    // These two calls write into the grid and the count label, so both widgets must exist by now.
    escreveCabecalhos();
    mostraContagem(0);
    resize(330, 330);

    connect(btnEditBuscaRol, &QLineEdit::returnPressed, this, &TPainelBuscaRol::BuscaRol);
    connect(BtnBuscaRol, &QToolButton::clicked, this, &TPainelBuscaRol::BuscaRol);
    // activated comes only from a choice made by the user, so the clear and setCurrentIndex in
    // CarregaMarcasRol start no search. With no search text a new maker waits for the next search.
    connect(ComboBoxRol, &QComboBox::activated, this, [this] {
        if (!btnEditBuscaRol->text().isEmpty())
            BuscaRol();
    });
    // Both signals are needed: currentCellChanged covers the keyboard, and cellClicked covers a
    // click on the cell that is already current, which changes nothing. A click on another row
    // runs the slot twice with the same result.
    connect(GridBuscaRol, &QTableWidget::currentCellChanged, this, &TPainelBuscaRol::SelecionaRolamento);
    connect(GridBuscaRol, &QTableWidget::cellClicked, this, &TPainelBuscaRol::SelecionaRolamento);
}

// Runs at construction, at each load of the makers and at each translation. Columns 3 to 6 are
// hidden again each time, and their order FTF, BSF, BPFO, BPFI must match the order in which
// BuscaRol writes Codigos.
void TPainelBuscaRol::escreveCabecalhos()
{
    GridBuscaRol->setHorizontalHeaderLabels({tr_("Fabricante"), tr_("Modelo"), tr_("Elem Nr."), QStringLiteral("FTF"),
                                              QStringLiteral("BSF"), QStringLiteral("BPFO"), QStringLiteral("BPFI")});
    for (int c = 3; c < ColunasBusca; ++c)
        GridBuscaRol->setColumnHidden(c, true);
}

void TPainelBuscaRol::mostraContagem(int n)
{
    m_encontrados = n;
    LabelRolFound->setText(QString::number(n) + QLatin1Char(' ') + tr_("Rol Encontrados"));
}

bool TPainelBuscaRol::CarregaMarcasRol()
{
    escreveCabecalhos();
    const bool existe = m_base.Existe();
    BtnBuscaRol->setEnabled(existe);
    // Without a file only element 0 stays.
    m_base.CarregaMarcas();
    ComboBoxRol->clear();
    ComboBoxRol->addItems(m_base.TextosMarcas());
    ComboBoxRol->setCurrentIndex(0);
    emit baseEncontrada(existe);
    return existe;
}

// Brings the grid back to its starting state of one blank row. clearContents deletes the items but
// keeps the headers.
void TPainelBuscaRol::limpaGrade()
{
    GridBuscaRol->clearContents();
    GridBuscaRol->setRowCount(1);
    for (QLabel* p : {StatusPaneFTF, StatusPaneBSF, StatusPaneBPFO, StatusPaneBPFI})
        p->clear();
    mostraContagem(0);
}

void TPainelBuscaRol::BuscaRol()
{
    const QString texto = btnEditBuscaRol->text();
    // The test is on the normalized key, not on the raw text, and it comes before limpaGrade: a
    // text that normalizes to nothing leaves the earlier results on screen.
    if (NormalizaBuscaRol(texto).isEmpty())
        return;
    limpaGrade();
    if (m_base.Existe()) {
        btnEditBuscaRol->setEnabled(false);
        defineTexto(LabelBuscarol, "Buscando");
        // The search runs in this same call, so the event loop cannot paint until it ends. repaint
        // draws the new label at once.
        LabelBuscarol->repaint();
    }
    const QString marca = TBaseRolamentos::FiltroDoTexto(ComboBoxRol->currentText(), ComboBoxRol->currentIndex());
    const std::vector<TLinhaRol> achados = m_base.Busca(texto, marca);
    GridBuscaRol->setUpdatesEnabled(false);
    // One row stays even with nothing found: 0 results give max(1, 0) = 1 blank row, 12 results
    // give 12 rows. The count shown comes from r, so the blank row is not counted.
    GridBuscaRol->setRowCount(std::max<int>(1, int(achados.size())));
    int r = 0;
    for (const TLinhaRol& a : achados) {
        GridBuscaRol->setItem(r, 0, celula(a.Marca));
        GridBuscaRol->setItem(r, 1, celula(a.Modelo));
        GridBuscaRol->setItem(r, 2, celula(a.ElementosTexto()));
        for (int i = 0; i < 4; ++i)
            GridBuscaRol->setItem(r, 3 + i, celula(a.Codigos[size_t(i)]));
        ++r;
    }
    GridBuscaRol->setUpdatesEnabled(true);
    btnEditBuscaRol->setEnabled(true);
    defineTexto(LabelBuscarol, "Busca por");
    mostraContagem(r);
    for (int c = 0; c < 3; ++c)
        GridBuscaRol->resizeColumnToContents(c);
    GridBuscaRol->setCurrentCell(0, 0);
    // setCurrentCell emits currentCellChanged only when the current cell really changes. If it was
    // already at 0, 0, this direct call is what loads the first result.
    SelecionaRolamento();
}

void TPainelBuscaRol::BuscaTexto(const QString& texto)
{
    btnEditBuscaRol->setText(texto);
    BuscaRol();
}

void TPainelBuscaRol::SelecionaRolamento()
{
    const int r = GridBuscaRol->currentRow();
    // currentRow is -1 without a current cell, and the blank row of an empty result has no item.
    // In both cases RolSelected and the panes are left as they are.
    const QTableWidgetItem* marca = r >= 0 ? GridBuscaRol->item(r, 0) : nullptr;
    if (!marca || marca->text().isEmpty())
        return;
    TLinhaRol linha;
    linha.Marca = marca->text();
    auto texto = [&](int c) {
        const QTableWidgetItem* i = GridBuscaRol->item(r, c);
        return i ? i->text() : QString();
    };
    linha.Modelo = texto(1);
    // The grid shows unknown elements as "?": they read as 0.
    linha.Elementos = texto(2);
    for (int i = 0; i < 4; ++i)
        linha.Codigos[size_t(i)] = texto(3 + i);
    RolSelected = linha.Rol();
    StatusPaneFTF->setText(QStringLiteral("FTF = ") + TextoCoeficienteRol(RolSelected.FTF));
    StatusPaneBSF->setText(QStringLiteral("BSF = ") + TextoCoeficienteRol(RolSelected.BSF));
    StatusPaneBPFO->setText(QStringLiteral("BPFO = ") + TextoCoeficienteRol(RolSelected.BPFO));
    StatusPaneBPFI->setText(QStringLiteral("BPFI = ") + TextoCoeficienteRol(RolSelected.BPFI));
}

void TPainelBuscaRol::Traduz()
{
    retraduz(this);
    escreveCabecalhos();
    // The count is rebuilt from m_encontrados because its text mixes the number with a translated
    // phrase.
    mostraContagem(m_encontrados);
    const int i = ComboBoxRol->currentIndex();
    // Only entry 0 is rewritten, with its text in the new language; the other entries and the
    // current choice stay. An empty list, before CarregaMarcasRol, is skipped.
    if (ComboBoxRol->count() > 0)
        ComboBoxRol->setItemText(0, m_base.TextosMarcas().value(0));
    ComboBoxRol->setCurrentIndex(i);
}

} // namespace koru
